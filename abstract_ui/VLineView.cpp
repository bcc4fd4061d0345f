/*
 * Draws a vertical line through the view's middle in the scheme's text colour, through a paint
 * callback installed in the view's drawing context.
 */
#include "abstract_ui/VLineView.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"

namespace AbstractUI::View
{

VLine::VLine()
{
    JUCEImplementation context;
    context.fnPaint = [] (juce::Component& c, juce::Graphics& g) { paint (g, c.getWidth(), c.getHeight()); };
    setImplementationContext (context);
}

void VLine::paint (juce::Graphics& g, int width, int height)
{
    // A width of 9 puts the line at x = 4.5.
    const auto x = static_cast<float> (width) * 0.5f;
    g.setColour (ColorScheme::instance()->text);
    g.drawLine (x, 0.0f, x, static_cast<float> (height), 1.0f);
}

} // namespace AbstractUI::View
