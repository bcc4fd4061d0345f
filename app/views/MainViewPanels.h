#pragma once

#include "abstract_ui/AddSpacer.h"
#include "abstract_ui/LayoutElement.h"
#include "abstract_ui/LineLayoutViews.h"
#include "app/views/MainViewModel.h"

#include <functional>
#include <memory>
#include <vector>

namespace morvane::View
{

/** The panels of the main page, in the order of their page toggles. */
enum class Panel
{
    timing,
    scenes,
    transitions,
    transform,
    monitor
};

constexpr Panel allPanels[] = { Panel::timing, Panel::scenes, Panel::transitions, Panel::transform, Panel::monitor };

/** The toggle button whose on-state opens the panel. */
AbstractUI::ViewModel::Button& panelToggle (ViewModel::MainView& model, Panel panel);

/** One widget of a panel line with its width; a gap when it has no widget. */
struct PanelItem
{
    std::function<AbstractUI::ViewBase*()> makeView;
    AbstractUI::LayoutValue width;
};

using PanelLine = std::vector<PanelItem>;

/** A row of widgets, left-aligned. */
class PanelRow : public AbstractUI::HorizontalLayoutView
{
public:
    /** The narrowest a slider gets before its row no longer fits. */
    static constexpr float minimumSliderWidth = 96.0f;

    explicit PanelRow (const std::vector<PanelLine>& lines);

    /** The width its fixed widgets and gaps take, with every slider at its narrowest. */
    float minimumWidth() const { return minimum; }

    std::vector<AbstractUI::LayoutElement> widgets;

private:
    std::vector<std::unique_ptr<AbstractUI::AddSpacer>> gaps;
    float minimum = 0.0f;
};

/** One panel as rows of 36 pixels, each followed by a gap of 4: either every line of the panel
    is a row (beside the pad, or under it on narrower pages), or lines share rows so that the
    panel takes fewer rows of a wide page.
*/
class PanelView : public AbstractUI::VerticalLayoutView
{
public:
    static constexpr float rowHeight = 36.0f;
    static constexpr float rowGap = 4.0f;

    enum class Rows
    {
        linePerRow,
        sharedLines
    };

    PanelView (ViewModel::MainView& mainViewModel, Panel panel, Rows arrangement);

    /** Its height while open. */
    float openHeight() const { return static_cast<float> (rows.size()) * (rowHeight + rowGap); }
    /** The narrowest width at which every row fits. */
    float minimumWidth() const;

    std::vector<AbstractUI::LayoutElement> rows;

private:
    std::vector<std::unique_ptr<AbstractUI::AddSpacer>> gaps;
};

} // namespace morvane::View
