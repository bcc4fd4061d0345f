/*
 * Builds the main page's arrangements and lets the page's size pick one: MainViewLayouts holds
 * MainViewMultiHeight, which chooses the strip, Medium_MainView or MainViewMultiWidth, and the
 * last chooses Minimal_MainView or the full MainView. Every arrangement is built over the same
 * view model. In MainView, _layoutViewResized runs on resizes and, through update_panels, when the
 * layout selection or a panel toggle changes. It opens or closes each panel under or beside the
 * pad by the room left, then greys out "console" when its panel has no room.
 */
#include "app/views/MainViewLayouts.h"

#include "app/views/LayoutPlacement.h"
#include "app/views/MainViewPanels.h"
#include "app/views/MainViewRows.h"
#include "app/views/XYView.h"

namespace morvane::View
{

namespace
{
    using AbstractUI::LayoutValue;

    constexpr float smallButton = 30.0f;
} // namespace

// Members are built in declaration order, so these buttons and the spacers declared between them
// in the header reach the row in that order; reordering the declarations reorders the row.
Minimal_SmallestMainView::Minimal_SmallestMainView (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , holdModeButton (placeButton (*this, model.s_holdModeButton, LayoutValue::Pixels (smallButton)))
    , pad (place (*this, new XYView (model.xyView), LayoutValue::Ratio (1.0f)))
    , triggerButton (placeButton (*this, model.s_triggerButton, LayoutValue::Pixels (smallButton)))
    , loopModeButton (placeButton (*this, model.s_loopModeButton, LayoutValue::Pixels (smallButton)))
    , toggleButton (placeButton (*this, model.s_toggleButton, LayoutValue::Pixels (0.0f)))
    , pauseButton (placeButton (*this, model.s_pauseButton, LayoutValue::Pixels (0.0f)))
    , setupButton (placeButton (*this, model.s_setupButton, LayoutValue::Pixels (smallButton)))
{
}

// Defined here, so the explicit instantiations below give Medium_MainView and Minimal_MainView,
// which inherit this constructor, their code.
template <typename Row>
PadOverRow<Row>::PadOverRow (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , pad (place (*this, new XYView (model.xyView), LayoutValue::Ratio (1.0f)))
    , row (place (*this, new Row (model), LayoutValue::Pixels (36.0f)))
{
}

template class PadOverRow<RowSetup>;
template class PadOverRow<MinimalRow_Setup>;

namespace
{
    /** A panel's slot, closed. */
    AbstractUI::LayoutElement placeClosed (AbstractUI::LayoutViewCommon& layout, PanelView* panel)
    {
        // Zero height and hidden until fitPanel opens it.
        auto element = place (layout, panel, LayoutValue::Pixels (0.0f));
        element.view->setVisible (false);
        return element;
    }

    /** Opens the panel when it is wanted and fits the width and the height left, which it then
        takes; closes it otherwise.
    */
    void fitPanel (AbstractUI::LayoutElement& element, bool wanted, float width, float& heightLeft)
    {
        const auto& panel = viewOf<PanelView> (element);
        const auto height = panel.openHeight();
        // E.g. with 300 pixels left, a wanted panel 120 high that is narrow enough opens and
        // leaves 180 for the later panels; one 400 high stays closed and takes nothing, so later
        // smaller panels can still open.
        const bool open = wanted && panel.minimumWidth() <= width && height <= heightLeft;

        if (open)
            heightLeft -= height;

        element.storeLayoutValue (LayoutValue::Pixels (open ? height : 0.0f));
        element.view->setVisible (open);
    }

    /** Each panel's two arrangements sit together so that the panels keep their order. */
    PanelsUnderThePad placePanelsUnder (AbstractUI::LayoutViewCommon& layout, ViewModel::MainView& model)
    {
        PanelsUnderThePad panels;

        // Both arrangements of a panel are placed in turn, so the layout holds sharedLines[0],
        // linePerRow[0], sharedLines[1] and so on; fitPanelsUnder opens at most one of each pair.
        for (const auto panel : allPanels)
        {
            panels.sharedLines.push_back (placeClosed (layout, new PanelView (model, panel, PanelView::Rows::sharedLines)));
            panels.linePerRow.push_back (placeClosed (layout, new PanelView (model, panel, PanelView::Rows::linePerRow)));
        }

        return panels;
    }

    /** The column beside the pad: the panels, then what is left. */
    class PanelColumn : public AbstractUI::VerticalLayoutView
    {
    public:
        // panels is declared before rest, so the panels are placed first and the spacer after
        // them.
        explicit PanelColumn (ViewModel::MainView& model) : panels (placePanels (model)) {}

        std::vector<AbstractUI::LayoutElement> panels;
        AbstractUI::AddSpacer rest { this, {} };

    private:
        std::vector<AbstractUI::LayoutElement> placePanels (ViewModel::MainView& model)
        {
            std::vector<AbstractUI::LayoutElement> placed;

            for (const auto panel : allPanels)
                placed.push_back (placeClosed (*this, new PanelView (model, panel, PanelView::Rows::linePerRow)));

            return placed;
        }
    };

    /** "console" lit with no room for its panel would promise a list that is not there: it
        greys out (its tooltip says why) until the panel fits again, and the monitor rests.
    */
    void showConsoleRoom (AbstractUI::ViewModel::Button& console, bool open)
    {
        // Only a lit console without room is disabled: on and closed gives false; off, or on and
        // open, gives true. The action runs only on a change, so repeated resizes do not notify
        // again.
        const bool enabled = open || ! console.on.value;

        if (console.enabled == enabled)
            return;

        console.enabled = enabled;
        console.enabledChanged.perform();
    }

    constexpr float controlRowHeight = 36.0f, gapAboveControlRow = 4.0f, columnGap = 4.0f;
    // Beside the pad the column takes three fifths of the width.
    constexpr float padShare = 1.0f, columnShare = 1.5f;
} // namespace

PadBesidePanels::PadBesidePanels (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , pad (place (*this, new XYView (model.xyView), LayoutValue::Ratio (padShare)))
    , panelColumn (place (*this, new PanelColumn (model), LayoutValue::Pixels (0.0f)))
{
}

MainView::MainView (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , top (place (*this, new PadBesidePanels (model), LayoutValue::Ratio (1.0f)))
    , panelsUnder (placePanelsUnder (*this, model))
    , row (place (*this, new RowSetup (model, true), LayoutValue::Pixels (controlRowHeight)))
    , update_panels ([this] { _layoutViewResized(); })
{
    // Besides resizes, the fitting reruns when the layout selection changes or any panel toggle's
    // on value changes.
    std::vector<AbstractUI::Action*> actions { &model.layoutSelection.action };

    for (const auto panel : allPanels)
        actions.push_back (&panelToggle (model, panel).on.action);

    update_panels.subscribeTo (actions);
    built = true;
}

std::vector<AbstractUI::LayoutElement>& MainView::panelsBeside()
{
    // The casts hold because top and panelColumn are built as PadBesidePanels and PanelColumn in
    // the constructors above.
    return static_cast<PanelColumn&> (*viewOf<PadBesidePanels> (top).panelColumn.view).panels;
}

AbstractUI::Frame MainView::padFrame() const
{
    const auto& upper = viewOf<PadBesidePanels> (top);
    // The pad's frame is relative to PadBesidePanels; adding that view's origin gives this view's
    // coordinates, e.g. a pad at x 0 in an upper view at x 8 ends at x 8.
    auto padFrame = upper.pad.view->getFrame();
    padFrame.x += upper.getFrame().x;
    padFrame.y += upper.getFrame().y;
    return padFrame;
}

void MainView::_layoutViewResized()
{
    if (! built)
        return;

    const auto inner = innerRectangle();
    // A nonzero selection is "L2": the false shown flag closes every panel under the pad, and a
    // zero selection closes every panel beside it.
    const bool beside = model.layoutSelection.value != 0;
    fitPanelsUnder (inner, ! beside);
    fitPanelsBeside (inner, beside);
    placeInLine (false);

    // The console's panel is the last of allPanels, which the static_assert keeps; it has room
    // when any of its three views is visible.
    constexpr auto console = (size_t) (std::size (allPanels) - 1);
    static_assert (allPanels[console] == Panel::monitor);
    showConsoleRoom (model.consoleButton, panelsUnder.sharedLines[console].view->isVisible()
                                              || panelsUnder.linePerRow[console].view->isVisible()
                                              || panelsBeside()[console].view->isVisible());
}

void MainView::fitPanelsUnder (const AbstractUI::Frame& inner, bool shown)
{
    // E.g. a height of 430 leaves 430 - 4 - 36 - 160 = 230 pixels for panels under the pad;
    // earlier panels in allPanels take from it first.
    auto heightLeft = inner.height - gapAboveControlRow - controlRowHeight - minimumPadHeight;

    for (size_t p = 0; p < std::size (allPanels); ++p)
    {
        const bool wanted = shown && panelToggle (model, allPanels[p]).on.value;
        // Lines sharing rows are used when they fit the width; otherwise a row per line is tried,
        // which fitPanel still closes if that too is wider than the page.
        const bool shared = viewOf<PanelView> (panelsUnder.sharedLines[p]).minimumWidth() <= inner.width;
        fitPanel (panelsUnder.sharedLines[p], wanted && shared, inner.width, heightLeft);
        fitPanel (panelsUnder.linePerRow[p], wanted && ! shared, inner.width, heightLeft);
    }
}

void MainView::fitPanelsBeside (const AbstractUI::Frame& inner, bool shown)
{
    // E.g. a width of 932 gives 932 * 1.5 / 2.5 - 4 = 555.2 pixels. Beside the pad no minimum pad
    // height is kept.
    const auto columnWidth = inner.width * columnShare / (padShare + columnShare) - columnGap;
    auto heightLeft = inner.height - gapAboveControlRow - controlRowHeight;
    bool anyOpen = false;

    for (size_t p = 0; p < std::size (allPanels); ++p)
    {
        auto& panel = panelsBeside()[p];
        fitPanel (panel, shown && panelToggle (model, allPanels[p]).on.value, columnWidth, heightLeft);
        anyOpen = anyOpen || panel.view->isVisible();
    }

    auto& upper = viewOf<PadBesidePanels> (top);
    auto& column = static_cast<AbstractUI::LayoutViewCommon&> (*upper.panelColumn.view);
    {
        // The left margin is the gap to the pad only while a panel is open.
        const std::lock_guard<std::mutex> guard (column.layoutLock);
        column.margins = { anyOpen ? columnGap : 0.0f, 0.0f, 0.0f, 0.0f };
    }

    // With no panel open the column is hidden and takes no width, so the pad spans the whole
    // width.
    column.setVisible (anyOpen);
    upper.panelColumn.storeLayoutValue (anyOpen ? LayoutValue::Ratio (columnShare) : LayoutValue::Pixels (0.0f));
}

MainViewMultiWidth::MainViewMultiWidth (ViewModel::MainView& mainViewModel)
    : HorizontalSizeSelectingStackView ({ 450.0f })
    , model (mainViewModel)
    , narrow (place (*this, new Minimal_MainView (model), {}))
    , wide (place (*this, new MainView (model), {}))
{
}

MainViewMultiHeight::MainViewMultiHeight (ViewModel::MainView& mainViewModel)
    : VerticalSizeSelectingStackView ({ 50.0f, 160.0f })
    , model (mainViewModel)
    , strip (place (*this, new Minimal_SmallestMainView (model), {}))
    , medium (place (*this, new Medium_MainView (model), {}))
    , tall (place (*this, new MainViewMultiWidth (model), {}))
{
}

MainViewLayouts::MainViewLayouts (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , multiHeight (place (*this, new MainViewMultiHeight (model), {}))
{
}

} // namespace morvane::View
