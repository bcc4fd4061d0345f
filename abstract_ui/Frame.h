#pragma once

namespace AbstractUI
{

/** A view's rectangle in pixels, relative to its parent's drawing surface. */
struct Frame
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/** Space a layout view keeps free inside its frame, in pixels. */
struct Margins
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

} // namespace AbstractUI
