#pragma once

#include "app/model/Scene.h"
#include "app/model/SingleControl.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace morvane
{

/** One XY control: its outputs, their Control Change addresses and its scenes. */
struct Layer
{
    Layer();

    AbstractUI::AtomicFloatValue outputX;
    AbstractUI::AtomicFloatValue outputY;
    AbstractUI::AtomicFloatValue outputHit;
    AbstractUI::AtomicFloatValue motionX;
    AbstractUI::AtomicFloatValue motionY;
    AbstractUI::AtomicFloatValue hue;
    AbstractUI::AtomicBoolValue override_hue;
    SingleControl x;
    SingleControl y;
    SingleControl hit;
    AbstractUI::AtomicBoolValue commonChannel;
    AbstractUI::AtomicBoolValue override_commonChannel;
    /** Run-time, never stored: what X, Y and hit send now, packed as LayerMIDIOutput::SentValue;
        written by the layer's output, read by the pad's value text.
    */
    std::array<std::atomic<std::uint32_t>, 3> sentNow {};

    std::vector<std::shared_ptr<Scene>> scenes;  // guarded by scenesLock
    AbstractUI::Action scenesAction;
    mutable std::mutex scenesLock;

    std::vector<std::shared_ptr<Scene>> activeScenes;  // guarded by activeScenesLock
    AbstractUI::Action activeScenesAction;
    mutable std::mutex activeScenesLock;
};

} // namespace morvane
