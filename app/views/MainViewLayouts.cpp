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
    /** Every panel, closed, in a vertical layout: under the pad or beside it. */
    std::vector<AbstractUI::LayoutElement> placePanels (AbstractUI::LayoutViewCommon& layout,
                                                        ViewModel::MainView& model,
                                                        bool besideThePad)
    {
        std::vector<AbstractUI::LayoutElement> panels;

        for (const auto panel : allPanels)
        {
            panels.push_back (place (layout, new PanelView (model, panel, besideThePad), LayoutValue::Pixels (0.0f)));
            panels.back().view->setVisible (false);
        }

        return panels;
    }

    /** Stacks the panels whose toggles are on; returns whether any is. */
    bool showOpenPanels (ViewModel::MainView& model, std::vector<AbstractUI::LayoutElement>& panels, bool shown)
    {
        bool anyOpen = false;

        for (size_t p = 0; p < panels.size(); ++p)
        {
            const bool open = panelToggle (model, allPanels[p]).on.value;
            const auto& view = viewOf<PanelView> (panels[p]);
            panels[p].setLayoutValue (LayoutValue::Pixels (open && shown ? view.openHeight() : 0.0f));
            panels[p].view->setVisible (open && shown);
            anyOpen = anyOpen || open;
        }

        return anyOpen;
    }

    /** The column beside the pad: the panels, then what is left. */
    class PanelColumn : public AbstractUI::VerticalLayoutView
    {
    public:
        explicit PanelColumn (ViewModel::MainView& model) : panels (placePanels (*this, model, true)) {}

        std::vector<AbstractUI::LayoutElement> panels;
        AbstractUI::AddSpacer rest { this, {} };
    };
} // namespace

PadBesidePanels::PadBesidePanels (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , pad (place (*this, new XYView (model.xyView), LayoutValue::Ratio (1.0f)))
    , panelColumn (place (*this, new PanelColumn (model), LayoutValue::Pixels (0.0f)))
{
}

MainView::MainView (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , top (place (*this, new PadBesidePanels (model), LayoutValue::Ratio (1.0f)))
    , panelsUnder (placePanels (*this, model, false))
    , row (place (*this, new RowSetup (model, true), LayoutValue::Pixels (36.0f)))
    , update_panels ([this] { panelsChanged(); })
{
    std::vector<AbstractUI::Action*> actions { &model.layoutSelection.action };

    for (const auto panel : allPanels)
        actions.push_back (&panelToggle (model, panel).on.action);

    update_panels.subscribeTo (actions);
}

std::vector<AbstractUI::LayoutElement>& MainView::panelsBeside()
{
    return static_cast<PanelColumn&> (*viewOf<PadBesidePanels> (top).panelColumn.view).panels;
}

AbstractUI::Frame MainView::padFrame() const
{
    const auto& upper = viewOf<PadBesidePanels> (top);
    auto padFrame = upper.pad.view->getFrame();
    padFrame.x += upper.getFrame().x;
    padFrame.y += upper.getFrame().y;
    return padFrame;
}

void MainView::panelsChanged()
{
    const bool beside = model.layoutSelection.value != 0;
    showOpenPanels (model, panelsUnder, ! beside);
    const bool columnShown = showOpenPanels (model, panelsBeside(), beside) && beside;

    // Beside the pad the column takes three fifths of the width, 4 pixels off the pad.
    auto& upper = viewOf<PadBesidePanels> (top);
    auto& column = static_cast<AbstractUI::LayoutViewCommon&> (*upper.panelColumn.view);
    column.setMargins ({ columnShown ? 4.0f : 0.0f, 0.0f, 0.0f, 0.0f });
    column.setVisible (columnShown);
    upper.panelColumn.setLayoutValue (columnShown ? LayoutValue::Ratio (1.5f) : LayoutValue::Pixels (0.0f));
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
