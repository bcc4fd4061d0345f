/*
 * Turns the move, rotate, scale and flip controls into one 2×3 affine matrix kept under a mutex,
 * recomputes it when any of those controls' actions is performed, and maps pad points through it
 * around the centre. The constructor computes the matrix itself, so it is valid before any control
 * changes.
 */
#include "app/model/Transform.h"

#include <algorithm>
#include <cmath>

namespace morvane
{

namespace
{
    float scaleFactor (float scale)
    {
        if (scale < 0.0f)
            return std::min (std::max (0.0f, scale + 1.0f), 1.0f);

        // Positive scale grows three times as fast and stops at 4: 0.5 gives 2.5, and 1 or more
        // gives 4.
        return std::min (std::max (1.0f, 3.0f * scale + 1.0f), 4.0f);
    }

    float mirrorFactor (float flip)
    {
        // A flip of 1 gives 1, 0.5 gives 0 (the axis collapses), and 0 or below gives -1
        // (mirrored).
        return std::clamp (flip + flip - 1.0f, -1.0f, 1.0f);
    }
} // namespace

Transform::Transform() : update_matrix ([this] { computeMatrix(); })
{
    flipX.value = 1.0f;
    flipY.value = 1.0f;
    centerX.value = 0.5f;
    centerY.value = 0.5f;

    computeMatrix();

    for (auto* control : { &moveX, &moveY, &rotate, &scale, &flipX, &flipY })
        update_matrix.subscribeWithoutUpdateTo (control->action);
}

void Transform::computeMatrix()
{
    const auto s = scaleFactor (scale.value.load());
    const auto kx = static_cast<double> (s * mirrorFactor (flipX.value.load()));
    const auto ky = static_cast<double> (s * mirrorFactor (flipY.value.load()));
    // rotate is in turns, so 0.25 is a quarter turn, θ = π/2.
    const auto theta = static_cast<double> (rotate.value.load()) * 3.141592653589793 * 2.0;

    const std::lock_guard<std::mutex> guard (lock);
    const auto sine = std::sin (theta);
    const auto cosine = std::cos (theta);
    matrix = { cosine * kx, -sine * ky, static_cast<double> (moveX.value.load()),
               sine * kx,   cosine * ky, static_cast<double> (moveY.value.load()) };
}

Transform::Matrix Transform::currentMatrix()
{
    const std::lock_guard<std::mutex> guard (lock);
    return matrix;
}

Transform::Point Transform::map (const Matrix& m, Point centre, float x, float y)
{
    const auto dx = static_cast<double> (x - centre.x);
    const auto dy = static_cast<double> (y - centre.y);
    const auto mappedX = static_cast<float> (m[0] * dx + m[1] * dy + m[2]);
    const auto mappedY = static_cast<float> (m[3] * dx + m[4] * dy + m[5]);
    return { centre.x + mappedX, centre.y + mappedY };
}

Transform::Point Transform::map (float x, float y)
{
    const Point centre { centerX.value.load(), centerY.value.load() };
    const std::lock_guard<std::mutex> guard (lock);
    return map (matrix, centre, x, y);
}

} // namespace morvane
