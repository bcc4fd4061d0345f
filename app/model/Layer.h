#pragma once

#include "app/model/Scene.h"
#include "app/model/SingleControl.h"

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

    std::vector<std::shared_ptr<Scene>> scenes;  // guarded by scenesLock
    AbstractUI::Action scenesAction;
    mutable std::mutex scenesLock;

    std::vector<std::shared_ptr<Scene>> activeScenes;  // guarded by activeScenesLock
    AbstractUI::Action activeScenesAction;
    mutable std::mutex activeScenesLock;
};

} // namespace morvane
