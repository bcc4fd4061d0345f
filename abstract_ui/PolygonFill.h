#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace AbstractUI
{

/** Fills closed outlines made of straight edges with a solid colour into an ARGB image,
    pixel for pixel as juce::Graphics::fillPath does with the software renderer: the same
    edge points at 1/256 of a pixel, non-zero winding, levels and blending.

    It skips what the renderer does around that for every path (a path object, an edge
    table as high as the clip with room for the most crowded row, its remapping) and keeps
    its buffers from one fill to the next: filling many shapes of thousands of edges in a
    row costs a fraction of the paths' fills and allocates nothing once the buffers grew.
*/
class PolygonFill
{
public:
    /** Starts a shape over pixels [0, width) x [0, height); edges outside are clipped as the
        renderer clips them to its bounds. Images up to 16383 pixels wide.
    */
    void begin (int width, int height);

    /** Adds an edge in pixel coordinates; a shape's edges may come in any order and
        direction as long as they close its outlines.
    */
    void addEdge (juce::Point<float> from, juce::Point<float> to);

    /** Adds two edges along one line in opposite directions. In the rows that both cross from
        top to bottom in steps of one size, their crossings cancel out but for a 1/256 pixel of
        rounding, and are left out; the rows where either ends keep what they add.
    */
    void addOpposingEdges (juce::Line<float> there, juce::Line<float> back);

    /** Adds every edge of path, flattened through transform as the renderer does. */
    void addPath (const juce::Path& path, const juce::AffineTransform& transform);

    /** Blends the shape in colour over image (ARGB, of the size begun with). */
    void fill (const juce::Image::BitmapData& image, juce::Colour colour);

private:
    /** A place where a row's winding changes, sortable by x: x in 1/256 of a pixel above,
        the change in 1/256 of the row's height (at most 256 either way) plus changeBias below.
    */
    using Crossing = juce::uint32;
    static constexpr int changeBits = 10;
    static constexpr int changeBias = 512;

    void addEdge (juce::Point<float> from, juce::Point<float> to, juce::Range<int> skippedRows);
    /** The rows an edge crosses from top to bottom, and the size of its steps in them. */
    juce::Range<int> innerRows (juce::Line<float> edge) const;
    static int stepSize (juce::Line<float> edge);

    template <class Filler>
    static void fillRow (std::vector<Crossing>& row, Filler& filler);

    int height = 0;
    int xLimit = 0;  // one past the last x, in 1/256 of a pixel
    int firstRow = 0;
    int lastRow = -1;
    std::vector<std::vector<Crossing>> rows;  // kept with their capacity from shape to shape
};

} // namespace AbstractUI
