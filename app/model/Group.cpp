#include "app/model/Group.h"

namespace morvane
{

Group::Group()
{
    layers.push_back (std::make_shared<Layer>());
}

Group::~Group()
{
    // Wait for whoever still holds the list before it goes.
    const std::lock_guard<std::mutex> guard (lock);
}

} // namespace morvane
