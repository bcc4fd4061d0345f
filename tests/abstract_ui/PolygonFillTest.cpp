/*
 * Tests PolygonFill, which collects edges for one shape and blends a colour into a bitmap, using
 * juce::Graphics::fillPath as the reference. Each comparison draws the same path with the same
 * transform onto the same patterned image both ways, then takes the largest per-channel difference
 * over all pixels, so coverage and blending must both match. The cases cover thin strokes,
 * self-crossing and doubly wound shapes, curves, shapes beyond the image, and sub-pixel and
 * zero-height shapes. Further tests check that begin drops collected edges and that
 * addOpposingEdges leaves out what cancels, within 1/255.
 */
#include "abstract_ui/PolygonFill.h"
#include "abstract_ui/ViewRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace AbstractUI
{

namespace
{
    constexpr int width = 64;
    constexpr int height = 48;
    // Half-transparent ink, so any difference in blending with the background shows in the result.
    const juce::Colour ink (0x80E0D0C0);

    /** An image with a pattern under the shape, so that blending shows. */
    juce::Image patterned()
    {
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // A translucent left half and an opaque four-pixel band across the middle, so the ink
        // blends over transparent, translucent and opaque pixels.
        g.setColour (juce::Colour (0x60203040));
        g.fillRect (0, 0, width / 2, height);
        g.setColour (juce::Colour (0xFF405060));
        g.fillRect (0, height / 2, width, 4);
        return image;
    }

    juce::Image filledByGraphics (const juce::Path& path, const juce::AffineTransform& transform)
    {
        auto image = patterned();
        juce::Graphics g (image);
        g.setColour (ink);
        g.fillPath (path, transform);
        return image;
    }

    juce::Image filledByPolygonFill (const juce::Path& path, const juce::AffineTransform& transform)
    {
        auto image = patterned();
        PolygonFill fill;
        // begin sets the size and starts a new shape; edges are then added, and fill blends them
        // into the bitmap.
        fill.begin (width, height);
        fill.addPath (path, transform);
        // The BitmapData is a temporary, so it is released at the end of this statement, before
        // the image is returned.
        fill.fill (juce::Image::BitmapData (image, juce::Image::BitmapData::readWrite), ink);
        return image;
    }

    int largestDifference (const juce::Image& a, const juce::Image& b)
    {
        int largest = 0;

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                largest = std::max (largest, test::channelDistance (a.getPixelAt (x, y), b.getPixelAt (x, y)));

        return largest;
    }

    juce::Path stroked (const juce::Path& path, float thickness)
    {
        juce::Path outline;
        juce::PathStrokeType (thickness).createStrokedPath (outline, path);
        return outline;
    }

    juce::Path zigzag()
    {
        juce::Path path;
        path.startNewSubPath (2.3f, 40.1f);

        for (int k = 1; k < 12; ++k)
            path.lineTo (2.3f + 5.1f * static_cast<float> (k), k % 2 == 0 ? 40.1f : 3.7f + 0.9f * static_cast<float> (k));

        return path;
    }

    struct Case
    {
        const char* name;
        std::function<juce::Path()> path;
        // A case that gives {} uses the identity transform.
        juce::AffineTransform transform;
    };
} // namespace

TEST (PolygonFill, FillsEveryPixelAsGraphicsFillPathDoes)
{
    const Case cases[] = {
        { "thin stroked zigzag: steep and shallow edges, overlaps at the joints",
          [] { return stroked (zigzag(), 0.5f); }, {} },
        { "the same at twice the scale", [] { return stroked (zigzag(), 0.5f); },
          juce::AffineTransform::scale (2.0f) },
        { "a star crossing itself, wound twice in the middle",
          []
          {
              juce::Path star;
              star.addStar ({ 30.2f, 22.6f }, 5, 6.0f, 20.0f);
              juce::Path twice;
              twice.addPath (star);
              twice.addPath (star, juce::AffineTransform::rotation (0.3f, 30.2f, 22.6f));
              return twice;
          },
          {} },
        { "an ellipse: curves flattened", [] { juce::Path p; p.addEllipse (5.5f, 4.25f, 50.0f, 30.0f); return p; }, {} },
        { "beyond every edge of the image",
          [] { juce::Path p; p.addTriangle (-20.0f, -9.3f, 90.0f, 20.5f, 10.7f, 70.0f); return p; }, {} },
        { "inside one pixel", [] { juce::Path p; p.addRectangle (10.2f, 10.3f, 0.4f, 0.5f); return p; }, {} },
        { "lines only along rows", [] { juce::Path p; p.addRectangle (4.0f, 8.0f, 30.0f, 0.0f); return p; }, {} },
    };

    for (const auto& c : cases)
    {
        // Names the failing case in the failure output.
        SCOPED_TRACE (c.name);
        const auto path = c.path();
        // PolygonFill must match fillPath exactly, with a difference of 0.
        EXPECT_EQ (largestDifference (filledByPolygonFill (path, c.transform), filledByGraphics (path, c.transform)),
                   0);
    }
}

TEST (PolygonFill, AShapeBegunAgainLeavesTheUnfilledOneOut)
{
    auto image = patterned();
    PolygonFill fill;
    fill.begin (width, height);
    fill.addEdge ({ 5.0f, 5.0f }, { 5.0f, 40.0f });
    fill.addEdge ({ 20.0f, 40.0f }, { 20.0f, 5.0f });
    // A second begin before fill drops the two edges, so nothing is drawn and the image stays
    // equal to the pattern.
    fill.begin (width, height);
    fill.fill (juce::Image::BitmapData (image, juce::Image::BitmapData::readWrite), ink);

    EXPECT_EQ (largestDifference (image, patterned()), 0);
}

TEST (PolygonFill, EdgesThereAndBackLeaveOutOnlyWhatCancels)
{
    // A rectangle with a line there and back inside, as a thin stroke's inner outline: the
    // rows both edges cross whole are left out, the ends stay, the pixels stay within 1/255.
    for (const auto slope : { 0.0f, 0.4f, 1.0f, 2.5f, 7.0f, 40.0f })
    {
        SCOPED_TRACE (slope);
        const juce::Point<float> a (8.3f, 6.6f);
        const juce::Point<float> direction (1.0f, slope);
        // b lies 45 pixels from a along the slope, and back returns to 2% of the way, so the two
        // edges overlap running in opposite directions.
        const auto b = a + direction * (45.0f / direction.getDistanceFromOrigin());
        const auto back = a + (b - a) * 0.02f;
        juce::Path path;
        path.addRectangle (2.0f, 2.0f, 60.0f, 44.0f);
        path.startNewSubPath (a);
        path.lineTo (b);
        path.lineTo (back);
        path.closeSubPath();

        auto image = patterned();
        PolygonFill fill;
        fill.begin (width, height);
        // The rectangle is added as four edges, each from one corner to the next.
        const juce::Point<float> corners[] = { { 2.0f, 2.0f }, { 62.0f, 2.0f }, { 62.0f, 46.0f }, { 2.0f, 46.0f } };

        for (size_t k = 0; k < 4; ++k)
            fill.addEdge (corners[k], corners[(k + 1) % 4]);

        // The outward and return edges are added together as an opposing pair, and the closing
        // edge from back to a is added on its own.
        fill.addOpposingEdges (juce::Line<float> (a, b), juce::Line<float> (b, back));
        fill.addEdge (back, a);
        fill.fill (juce::Image::BitmapData (image, juce::Image::BitmapData::readWrite), ink);

        // The reference is the whole path drawn by fillPath, and at most 1 per channel of
        // difference is allowed.
        EXPECT_LE (largestDifference (image, filledByGraphics (path, {})), 1);
    }
}

} // namespace AbstractUI
