/*
 * A new layer gets X, Y and hit on channel 1, numbered 21, 22 and 23, one scene, and commonChannel
 * set.
 */
#include "app/model/Layer.h"

namespace morvane
{

Layer::Layer()
{
    x.channel = 1;
    x.cc = 21;
    y.channel = 1;
    y.cc = 22;
    hit.channel = 1;
    hit.cc = 23;
    x.parameter = 21;
    y.parameter = 22;
    hit.parameter = 23;

    scenes.push_back (std::make_shared<Scene>());

    commonChannel.set (true);
}

} // namespace morvane
