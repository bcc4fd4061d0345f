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

        return std::min (std::max (1.0f, 3.0f * scale + 1.0f), 4.0f);
    }

    float mirrorFactor (float flip)
    {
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
    const auto theta = static_cast<double> (rotate.value.load()) * 3.141592653589793 * 2.0;

    const std::lock_guard<std::mutex> guard (lock);
    const auto sine = std::sin (theta);
    const auto cosine = std::cos (theta);
    matrix = { cosine * kx, -sine * ky, static_cast<double> (moveX.value.load()),
               sine * kx,   cosine * ky, static_cast<double> (moveY.value.load()) };
}

Transform::Point Transform::map (float x, float y)
{
    const auto cx = centerX.value.load();
    const auto cy = centerY.value.load();
    const auto dx = static_cast<double> (x - cx);
    const auto dy = static_cast<double> (y - cy);

    float mappedX, mappedY;
    {
        const std::lock_guard<std::mutex> guard (lock);
        mappedX = static_cast<float> (matrix[0] * dx + matrix[1] * dy + matrix[2]);
        mappedY = static_cast<float> (matrix[3] * dx + matrix[4] * dy + matrix[5]);
    }

    return { cx + mappedX, cy + mappedY };
}

} // namespace morvane
