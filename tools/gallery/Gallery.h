#pragma once

#include "abstract_ui/AbstractUIComponent.h"

#include <functional>
#include <vector>

namespace morvane::gallery
{

/** Writes pictures of views and components into PNG files of one folder, each on the
    page background, and keeps them for a contact sheet.
*/
class Gallery
{
public:
    using Prepare = std::function<void (AbstractUI::AbstractUIComponent&)>;

    explicit Gallery (juce::File folder) : dir (std::move (folder)) {}

    /** A view alone, in a component of its own at a size. */
    void shoot (const juce::String& name, AbstractUI::ViewBase& view, int width, int height, const Prepare& prepare = {});
    /** The area of a component, as it paints itself with its children. */
    void shootComponent (const juce::String& name, juce::Component& component, juce::Rectangle<int> area);

    /** Every picture so far on one page, each under its name. */
    void writeContactSheet();

    int written = 0;

private:
    void add (const juce::String& name, const juce::Image& image);
    void write (const juce::String& name, const juce::Image& image);

    struct Shot
    {
        juce::String name;
        juce::Image image;
    };

    juce::File dir;
    std::vector<Shot> shots;
};

} // namespace morvane::gallery
