/*
 * Renders views and components offscreen into padded images, writes each one as a PNG in the
 * folder, and keeps it for a contact sheet. shoot wraps a bare view in a throwaway component,
 * while shootComponent paints a chosen area of a component that already exists. Both start from
 * framedImage for the background border and end in add, which writes the file and then stores the
 * shot. writeContactSheet lays out the stored shots in the order they were taken, so it shows only
 * the shots taken before it is called.
 */
#include "Gallery.h"

#include "abstract_ui/ColorScheme.h"

#include <cstdio>

namespace morvane::gallery
{

namespace
{
    constexpr int padding = 12;

    /** A picture of width x height plus the padding, filled with the page background. */
    juce::Image framedImage (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width + 2 * padding, height + 2 * padding, true);
        juce::Graphics g (image);
        g.fillAll (AbstractUI::ColorScheme::instance()->background);
        return image;
    }
} // namespace

void Gallery::shoot (const juce::String& name, AbstractUI::ViewBase& view, int width, int height, const Prepare& prepare)
{
    // The component lives only for this call and borrows the view, so the view must stay alive
    // until the picture is painted.
    AbstractUI::AbstractUIComponent component (&view);
    component.setBounds (0, 0, width, height);

    // prepare runs after the bounds are set, so a press aimed at the centre hits the centre of the
    // final size.
    if (prepare)
        prepare (component);

    auto image = framedImage (width, height);
    {
        juce::Graphics g (image);
        g.setOrigin (padding, padding);
        component.paintEntireComponent (g, true);
    }

    add (name, image);
}

void Gallery::shootComponent (const juce::String& name, juce::Component& component, juce::Rectangle<int> area)
{
    auto image = framedImage (area.getWidth(), area.getHeight());
    {
        juce::Graphics g (image);
        g.setOrigin (padding, padding);
        // Clip first, in the padded coordinates, then shift the origin so the area's corner lands
        // on the padding: for the area {0, 384, 932, 46}, component rows 384 to 430 become image
        // rows 12 to 58.
        g.reduceClipRegion (0, 0, area.getWidth(), area.getHeight());
        g.setOrigin (-area.getPosition());
        component.paintEntireComponent (g, true);
    }

    add (name, image);
}

void Gallery::add (const juce::String& name, const juce::Image& image)
{
    // The file is written before the shot is stored, so a shot whose file fails to write still
    // shows on the contact sheet.
    write (name, image);
    shots.push_back ({ name, image });
}

void Gallery::writeContactSheet()
{
    constexpr int pageWidth = 1100, caption = 18;
    std::vector<juce::Point<int>> places;
    juce::Point<int> next;
    int rowHeight = 0;

    for (const auto& shot : shots)
    {
        // Shots fill a row left to right and wrap when the next one would pass 1100 px. With
        // 134-px pictures (110 plus twice the padding) and the 8-px gap, seven fit in a row: the
        // eighth would start at 994 and end at 1128.
        if (next.x + shot.image.getWidth() > pageWidth)
        {
            next = { 0, next.y + rowHeight };
            rowHeight = 0;
        }

        // Each place is the picture's top-left corner, below a caption strip of 18 px, and the row
        // height counts that strip too.
        places.push_back (next.translated (0, caption));
        rowHeight = std::max (rowHeight, shot.image.getHeight() + caption);
        next.x += shot.image.getWidth() + 8;
    }

    juce::Image sheet (juce::Image::ARGB, pageWidth, next.y + rowHeight, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colours::black);
    g.setFont (13.0f);

    for (size_t i = 0; i < shots.size(); ++i)
    {
        const auto& shot = shots[i];
        g.setColour (juce::Colours::yellow);
        // The name sits in the strip above its picture, bottom-left aligned, and is shortened with
        // an ellipsis if it is wider than the picture plus its gap.
        g.drawText (shot.name, places[i].x, places[i].y - caption, shot.image.getWidth() + 8, caption,
                    juce::Justification::bottomLeft, true);
        g.drawImageAt (shot.image, places[i].x, places[i].y);
    }

    write ("contact-sheet", sheet);
}

void Gallery::write (const juce::String& name, const juce::Image& image)
{
    const auto file = dir.getChildFile (name + ".png");
    // juce::FileOutputStream appends to an existing file, so the old PNG is deleted first. Without
    // this, a rerun into the same folder would leave the old bytes at the front of the file.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    // Only complete writes are counted. A failure is reported on stderr and the run goes on.
    if (stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream))
        ++written;
    else
        std::fprintf (stderr, "could not write %s\n", file.getFullPathName().toRawUTF8());
}

} // namespace morvane::gallery
