/*
 * Collects an animation's frame callable, completion and duration through chained Build setters,
 * then hands them to the shared AnimationController, keeping the returned token so stop and the
 * destructor cancel that animation.
 */
#include "abstract_ui/AnimationBuilder.h"

#include "abstract_ui/AnimationController.h"

namespace AbstractUI
{

AnimationBuilder::Build& AnimationBuilder::Build::onFrame (std::function<void (const double&)> f)
{
    result.fnOnFrame = std::move (f);
    return *this;
}

AnimationBuilder::Build& AnimationBuilder::Build::onDone (std::function<void()> f)
{
    result.fnOnDone = std::move (f);
    return *this;
}

AnimationBuilder::Build& AnimationBuilder::Build::withDuration (float seconds)
{
    result.duration = seconds;
    return *this;
}

AnimationBuilder::AnimationBuilder (const Build::Result& built)
    : result (built)
{
}

AnimationBuilder::~AnimationBuilder()
{
    stop();
}

void AnimationBuilder::start()
{
    // The wrapper adapts the const double& callable to the controller's double signature; seconds
    // are passed on as given.
    token = AnimationController::instance()->start ([frame = result.fnOnFrame] (double progress) { frame (progress); },
                                                    static_cast<double> (result.duration),
                                                    result.fnOnDone);
}

void AnimationBuilder::stop()
{
    // A builder never started holds token 0, which matches no animation, so stopping it changes
    // nothing.
    AnimationController::instance()->stop (token);
}

void AnimationBuilder::jump()
{
    result.fnOnDone();
}

} // namespace AbstractUI
