/*
 * Fills shapes by recording, for each pixel row, packed crossings where the non-zero winding
 * changes, then turning each row into coverage runs for JUCE's solid-colour edge-table filler.
 * Calls go begin, then any mix of addEdge, addOpposingEdges and addPath, then fill. Edges append
 * crossings and widen the touched band firstRow..lastRow. fill walks only that band, then clears
 * each row and empties the band for the next shape. The row vectors keep their capacity between
 * shapes, and begin clears rows left by a shape that was never filled.
 */
#include "abstract_ui/PolygonFill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AbstractUI
{

namespace
{
    constexpr int subPixels = 256;  // edge positions and levels, as juce::EdgeTable keeps them
    constexpr int fewCrossings = 8;  // rows up to this long sort best by insertion
    // 16383 × 256 = 4,194,048 subpixels, which fits the 22 bits left above changeBits (2^22 =
    // 4,194,304).
    constexpr int widestImage = 16383;  // x and a change share a crossing's 32 bits
} // namespace

void PolygonFill::begin (int width, int heightInPixels)
{
    // What a shape begun before left unfilled.
    for (auto r = firstRow; r <= lastRow; ++r)
        rows[static_cast<size_t> (r)].clear();

    // firstRow = height and lastRow = -1 mark an empty band, so fill does nothing until an edge
    // lands in a row.
    height = std::max (heightInPixels, 0);
    // Width is clamped to 1..16383 pixels; crossings are later clamped to [0, xLimit - 1].
    xLimit = juce::jlimit (1, widestImage, width) * subPixels;
    firstRow = height;
    lastRow = -1;

    // rows only grows, so inner vectors keep their allocations from taller shapes.
    if (rows.size() < static_cast<size_t> (height))
        rows.resize (static_cast<size_t> (height));
}

void PolygonFill::addEdge (juce::Point<float> from, juce::Point<float> to)
{
    addEdge (from, to, {});
}

juce::Range<int> PolygonFill::innerRows (juce::Line<float> edge) const
{
    const auto y1 = juce::jlimit (0, height * subPixels, juce::roundToInt (edge.getStartY() * 256.0f));
    const auto y2 = juce::jlimit (0, height * subPixels, juce::roundToInt (edge.getEndY() * 256.0f));
    // Only rows the edge wholly spans count. For an edge from y 100 to 1000 subpixels, top = 0 + 1
    // and the end is 999 / 256 = 3, giving rows [1, 3). An edge inside one row gives an empty
    // range.
    const auto top = std::min (y1, y2) / subPixels + 1;
    return { top, std::max (top, (std::max (y1, y2) - 1) / subPixels) };
}

int PolygonFill::stepSize (juce::Line<float> edge)
{
    // Edges as flat as a subpixel in 256 or flatter take single steps; a flat edge's infinite
    // (or 0 / 0) slope never reaches the integer conversion.
    const double steepness = std::abs ((double) (edge.getEndX() - edge.getStartX()) / (edge.getEndY() - edge.getStartY()));

    // For |dx/dy| = 3 the step is 256 / 4 = 64, so four crossings per row; a vertical edge gets
    // 256, one per row. Slopes of 256 or more, infinity and NaN all step by 1.
    if (! (steepness < subPixels))
        return 1;

    return juce::jlimit (1, subPixels, subPixels / (1 + static_cast<int> (steepness)));
}

void PolygonFill::addOpposingEdges (juce::Line<float> there, juce::Line<float> back)
{
    // Only edges stepping by equal amounts put crossings at matching heights in every shared row,
    // so only then are those rows skipped.
    const auto skipped = stepSize (there) == stepSize (back)
                             ? innerRows (there).getIntersectionWith (innerRows (back))
                             : juce::Range<int>();
    addEdge (there.getStart(), there.getEnd(), skipped);
    addEdge (back.getStart(), back.getEnd(), skipped);
}

void PolygonFill::addEdge (juce::Point<float> from, juce::Point<float> to, juce::Range<int> skippedRows)
{
    // The steps and roundings of juce::EdgeTable's constructor: rows in 1/256 steps, and
    // shallow edges in shorter steps, one crossing each.
    auto y1 = juce::roundToInt (from.y * 256.0f);
    auto y2 = juce::roundToInt (to.y * 256.0f);

    // An edge level at subpixel precision changes no winding.
    if (y1 == y2)
        return;

    const auto startY = y1;
    // Downward edges count -1 and upward ones +1 once swapped, so an outline traced either way
    // cancels with its inside.
    int direction = -1;

    if (y1 > y2)
    {
        std::swap (y1, y2);
        direction = 1;
    }

    y1 = std::max (y1, 0);
    y2 = std::min (y2, height * subPixels);

    if (y1 >= y2)
        return;

    // x is computed from the unclipped startY, so clipping y1 does not shift the line.
    const double startX = 256.0f * from.x;
    const double multiplier = (to.x - from.x) / (to.y - from.y);
    const auto steps = stepSize ({ from, to });
    firstRow = std::min (firstRow, y1 / subPixels);
    lastRow = std::max (lastRow, (y2 - 1) / subPixels);

    do
    {
        if (skippedRows.contains (y1 / subPixels))
        {
            // Jumps past the skipped rows; continue re-tests y1 < y2 in the loop condition.
            y1 = skippedRows.getEnd() * subPixels;
            continue;
        }

        // A step never crosses a row boundary: at y1 = 300 (44 into row 1) with steps of 64, the
        // limit 256 - 44 = 212 leaves 64.
        const auto step = std::min ({ steps, y2 - y1, subPixels - (y1 & 255) });
        // x is sampled halfway down the step.
        const auto x = juce::roundToInt (startX + multiplier * ((y1 + (step >> 1)) - startY));
        // The change lies in -256..256, so adding 512 keeps it within 10 bits. Because x sits
        // above it, sorting the packed values sorts by x.
        rows[static_cast<size_t> (y1 / subPixels)].push_back (
            (static_cast<Crossing> (juce::jlimit (0, xLimit - 1, x)) << changeBits)
            + static_cast<Crossing> (direction * step + changeBias));
        y1 += step;
    } while (y1 < y2);
}

void PolygonFill::addPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    juce::PathFlatteningIterator it (path, transform);

    while (it.next())
        addEdge ({ it.x1, it.y1 }, { it.x2, it.y2 });
}

void PolygonFill::fill (const juce::Image::BitmapData& image, juce::Colour colour)
{
    juce::RenderingHelpers::EdgeTableFillers::SolidColour<juce::PixelARGB, false> filler (image,
                                                                                         colour.getPixelARGB());

    for (auto r = firstRow; r <= lastRow; ++r)
    {
        auto& row = rows[static_cast<size_t> (r)];
        // The filler must be told the row before any pixel of it is written.
        filler.setEdgeTableYPos (r);
        fillRow (row, filler);
        row.clear();
    }

    firstRow = height;
    lastRow = -1;
}

template <class Filler>
void PolygonFill::fillRow (std::vector<Crossing>& row, Filler& filler)
{
    auto* const begin = row.data();
    auto* const end = begin + row.size();

    if (begin == end)
        return;

    // Rows of more than 8 crossings use std::sort; shorter ones use insertion sort.
    if (end - begin > fewCrossings)
        std::sort (begin, end);
    else
        for (auto* i = begin + 1; i < end; ++i)
            for (auto* j = i; j > begin && *j < *(j - 1); --j)
                std::swap (*j, *(j - 1));

    // As juce::EdgeTable::sanitiseLevels with non-zero winding (changes at the same x merge,
    // running sums become levels of at most 255, the last is 0) and then iterate (runs
    // between crossings, the partial pixels at their ends), in one pass.
    const auto xOf = [] (Crossing c) { return static_cast<int> (c >> changeBits); };
    const auto changeOf = [] (Crossing c) { return static_cast<int> (c & ((1u << changeBits) - 1)) - changeBias; };
    int winding = 0;
    auto* in = begin;
    int x = xOf (*in);

    do
        winding += changeOf (*in++);
    while (in < end && xOf (*in) == x);

    // If every crossing shares one x, no span lies between crossings, so nothing is drawn.
    if (in == end)
        return;

    // Coverage of the current partial pixel, in level × subpixels.
    int accumulated = 0;

    while (in < end)
    {
        // A full row's change is 256, so the level is capped at 255 as a pixel alpha.
        const auto level = std::min (std::abs (winding), 255);
        const auto endX = xOf (*in);

        do
            winding += changeOf (*in++);
        while (in < end && xOf (*in) == endX);

        const auto endOfRun = endX / subPixels;

        // A run that ends in the pixel it began in only adds its area to the partial pixel.
        if (endOfRun == x / subPixels)
        {
            accumulated += (endX - x) * level;
        }
        else
        {
            // Closes the starting pixel. For x = 300 (pixel 1, 44 in) at level 255 with nothing
            // accumulated: 212 × 255 / 256 = 211.
            accumulated = (accumulated + (subPixels - (x & 255)) * level) / subPixels;
            auto pixel = x / subPixels;

            if (accumulated >= 255)
                filler.handleEdgeTablePixelFull (pixel);
            else if (accumulated > 0)
                filler.handleEdgeTablePixel (pixel, accumulated);

            // Whole pixels strictly between the partial ends are filled as one line at level.
            if (level > 0 && endOfRun > ++pixel)
                filler.handleEdgeTableLine (pixel, endOfRun - pixel, level);

            // Starts the partial pixel holding endX with the area up to endX.
            accumulated = (endX & 255) * level;
        }

        x = endX;
    }

    // Flushes the partial pixel left after the last crossing.
    accumulated /= subPixels;

    if (accumulated >= 255)
        filler.handleEdgeTablePixelFull (x / subPixels);
    else if (accumulated > 0)
        filler.handleEdgeTablePixel (x / subPixels, accumulated);
}

} // namespace AbstractUI
