#pragma once

#include "app/model/Layer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane
{

/** The list of layers; a new group holds one new layer. */
struct Group
{
    Group();
    ~Group();

    Group (const Group&) = delete;
    Group& operator= (const Group&) = delete;

    std::vector<std::shared_ptr<Layer>> layers;  // guarded by lock
    AbstractUI::Action action;                   // the list changed
    AbstractUI::Action contentsRewritten;        // a document rewrote the layers in place (undo, a restore)
    mutable std::mutex lock;
    std::atomic<bool> visualisationDirty { false };  // raised by the layer player, cleared by the visualisation
};

} // namespace morvane
