#include "app/views/MainViewLayouts.h"

#include "app/views/LayoutPlacement.h"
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
