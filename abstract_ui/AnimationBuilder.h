#pragma once

#include <cstdint>
#include <functional>

namespace AbstractUI
{

/** One animation of a view, which it can start, stop or jump to its end. Destroying the
    builder stops its animation.
*/
class AnimationBuilder
{
public:
    struct Build
    {
        struct Result
        {
            std::function<void (const double&)> fnOnFrame = [] (const double&) {};
            std::function<void()> fnOnDone = [] {};
            float duration = 0.0f;  // seconds
        };

        Build& onFrame (std::function<void (const double&)> f);
        Build& onDone (std::function<void()> f);
        Build& withDuration (float seconds);

        Result result;
    };

    explicit AnimationBuilder (const Build::Result& built);
    ~AnimationBuilder();

    AnimationBuilder (const AnimationBuilder&) = delete;
    AnimationBuilder& operator= (const AnimationBuilder&) = delete;

    void start();
    void stop();
    /** Calls the completion at once; the animation itself keeps running. */
    void jump();

    std::uint64_t token = 0;
    Build::Result result;
};

} // namespace AbstractUI
