/*
 * Draws a label model as one line of text in the scheme's text colour and font size. It places the
 * line by the model's two alignment values and redraws whenever the model's changed action is
 * performed.
 */
#include "abstract_ui/LabelView.h"

#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/WidgetDrawing.h"

namespace AbstractUI::View
{

Label::Label (ViewModel::Label& labelModel)
    : model (labelModel)
    , action_repaint ([this] { redraw(); })
{
    JUCEImplementation context;
    context.fnPaint = [this] (juce::Component& c, juce::Graphics& g) { paint (g, c.getWidth(), c.getHeight()); };
    setImplementationContext (context);

    action_repaint.subscribeTo (model.changed);
}

std::optional<juce::Justification> Label::justificationFor (std::int32_t horizontal, std::int32_t vertical)
{
    // Rows top, centre, bottom; columns left, centre, right. The middle row needs JUCE's
    // vertical centring flag: a bare left or right would sit at the top.
    static constexpr int table[3][3] = { { 9, 12, 10 }, { 33, 36, 34 }, { 17, 20, 18 } };

    // Checked before indexing, so alignments outside 0..2 never read past the table. The table is
    // indexed by vertical row, then horizontal column.
    if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2)
        return std::nullopt;

    return juce::Justification (table[vertical][horizontal]);
}

void Label::paint (juce::Graphics& g, int width, int height)
{
    const auto justification = justificationFor (model.horizontalAlignment, model.verticalAlignment);

    // An unknown alignment draws nothing at all.
    if (! justification)
        return;

    const auto& scheme = *ColorScheme::instance();
    g.setColour (scheme.text);
    g.setFont (scheme.font (model.fontSize));
    const auto text = juce::String::fromUTF8 (model.text.c_str());
    // noteText and drawLine receive the same font, text, whole-view bounds and justification.
    WidgetDrawing::noteText (g.getCurrentFont(), text, juce::Rectangle<int> (width, height).toFloat(), *justification);
    WidgetDrawing::drawLine (g, text, juce::Rectangle<int> (width, height).toFloat(), *justification);
}

} // namespace AbstractUI::View
