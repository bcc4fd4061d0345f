#pragma once

#include "abstract_ui/Values.h"

#include <array>
#include <mutex>

namespace morvane
{

/** The motion transform of a session: move, rotate, scale and flip around a centre.

    Its six controls are turned into one affine matrix (rows a b c / d e f), M = T(move) · R(θ) · S(kx, ky),
    recomputed whenever one of them is performed. The centre is read each time a point is mapped.
*/
struct Transform
{
    struct Point
    {
        float x, y;
    };

    Transform();

    Transform (const Transform&) = delete;
    Transform& operator= (const Transform&) = delete;

    using Matrix = std::array<double, 6>;

    /** Maps a pad point through the matrix around the centre; the result is not limited to the pad. Any thread. */
    Point map (float x, float y);

    /** The same mapping with a matrix and a centre read beforehand, for many points at once. */
    static Point map (const Matrix& m, Point centre, float x, float y);

    /** The matrix, read under the lock. Any thread. */
    Matrix currentMatrix();

    /** Recomputes the matrix from the controls. */
    void computeMatrix();

    AbstractUI::AtomicSizeTValue mode;  // 0 off, 1 move, 2 rotate and scale, 3 flip
    AbstractUI::AtomicBoolValue motionMove;
    AbstractUI::AtomicBoolValue motionRotate;
    AbstractUI::AtomicBoolValue motionScale;
    AbstractUI::AtomicBoolValue motionClip;
    AbstractUI::AtomicBoolValue keepCenter;
    AbstractUI::AtomicFloatValue moveX;
    AbstractUI::AtomicFloatValue moveY;
    AbstractUI::AtomicFloatValue rotate;  // turns
    AbstractUI::AtomicFloatValue scale;   // -1..1, 0 is no scaling
    AbstractUI::AtomicFloatValue flipX;   // 1 keeps the axis, 0 and below mirror it
    AbstractUI::AtomicFloatValue flipY;
    AbstractUI::AtomicFloatValue centerX;
    AbstractUI::AtomicFloatValue centerY;
    AbstractUI::FloatVectorValue automation_MoveX;
    AbstractUI::FloatVectorValue automation_MoveY;
    AbstractUI::FloatVectorValue automation_Rotate;
    AbstractUI::FloatVectorValue automation_Scale;
    AbstractUI::FloatVectorValue automation_FlipX;
    AbstractUI::FloatVectorValue automation_FlipY;

    Matrix matrix {};  // guarded by lock
    std::mutex lock;
    AbstractUI::ActionFunction update_matrix;
};

} // namespace morvane
