#pragma once

#include "abstract_ui/IndexedOptionValueViewModel.h"
#include "abstract_ui/ViewBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace AbstractUI::View
{

/** A titled frame around a scrolling list of a ViewModel::IndexedOptionValue's options. */
class IndexedOptionValue : public ViewBase
{
public:
    /** The rows, inside the viewport; a click selects the row under it. */
    class IndexedOptionContentsView : public ViewBase
    {
    public:
        explicit IndexedOptionContentsView (ViewModel::IndexedOptionValue& listModel);

        void paint (juce::Graphics& g, int width, int height);

        /** The row at a normalised y of this view, if a row of the list lies there. */
        std::optional<std::uint64_t> rowAt (float y) const;
        /** Selects a row (none when past the list), as a click on it does. */
        void selectRow (std::optional<std::uint64_t> row);

        ViewModel::IndexedOptionValue& model;
        ActionFunction update_options;

    private:
        void select (const Hit& hit);
    };

    explicit IndexedOptionValue (ViewModel::IndexedOptionValue& listModel);

    void paint (juce::Graphics& g, int width, int height);

    ViewModel::IndexedOptionValue& model;
    IndexedOptionContentsView contents;
    juce::Viewport viewport;
    ActionFunction update_options;

private:
    void init (juce::Component& component);
    void layOut();
    bool keyPressed (const juce::KeyPress& key);
    std::unique_ptr<juce::AccessibilityHandler> accessibility (juce::Component& c);
};

} // namespace AbstractUI::View
