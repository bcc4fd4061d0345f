#pragma once

#include "abstract_ui/LabelViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace AbstractUI::View
{

/** Draws a ViewModel::Label on one line, shrinking nothing. */
class Label : public ViewBase
{
public:
    explicit Label (ViewModel::Label& labelModel);

    void paint (juce::Graphics& g, int width, int height);

    /** The placement of the alignments (0 left or top, 1 centre, 2 right or bottom); none
        for values outside 0..2.
    */
    static std::optional<juce::Justification> justificationFor (std::int32_t horizontal, std::int32_t vertical);

    ViewModel::Label& model;
    ActionFunction action_repaint;
};

} // namespace AbstractUI::View
