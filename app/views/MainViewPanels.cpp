/*
 * Describes each panel as data and builds its views. rowsOf gives a panel's rows as lists of
 * lines, each line a list of PanelItem pairs of a view factory and a width. PanelView either keeps
 * each row's lines together or gives every line its own row, and PanelRow places the widgets and
 * spacers of its lines while summing the width they need. MainView reads minimumWidth from these
 * to choose the arrangement that fits. Views are made only when a row calls an item's factory, so
 * each PanelView gets its own widget views over the shared view model.
 */
#include "app/views/MainViewPanels.h"

#include "abstract_ui/ButtonView.h"
#include "abstract_ui/LabelView.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"
#include "app/views/LayoutPlacement.h"

#include <algorithm>

namespace morvane::View
{

namespace
{
    using AbstractUI::LayoutValue;
    namespace Widget = AbstractUI::View;

    // The factory captures the widget model by reference, so the model must outlive the item; a
    // view is made each time PanelRow calls it, once per PanelView built.
    template <typename WidgetView, typename Model>
    PanelItem widget (Model& model, LayoutValue width)
    {
        return { [&model] { return new WidgetView (model); }, width };
    }

    PanelItem button (AbstractUI::ViewModel::Button& model, float width)
    {
        return widget<Widget::Button> (model, LayoutValue::Pixels (width));
    }

    PanelItem switches (AbstractUI::ViewModel::NSwitch& model, float width)
    {
        return widget<Widget::NSwitch> (model, LayoutValue::Pixels (width));
    }

    /** Sliders share what the fixed widths leave of a row. */
    PanelItem slider (AbstractUI::ViewModel::Slider& model, float share = 1.0f)
    {
        // A ratio width is also how PanelRow recognises a slider: it counts minimumSliderWidth for
        // it, not the share.
        return widget<Widget::Slider> (model, LayoutValue::Ratio (share));
    }

    PanelItem gap (float width = 8.0f)
    {
        // An empty factory makes PanelRow place a spacer instead of a view.
        return { {}, LayoutValue::Pixels (width) };
    }

    PanelItem label (AbstractUI::ViewModel::Label& model, LayoutValue width)
    {
        return widget<Widget::Label> (model, width);
    }

    /** The rows of a panel under the pad; each holds one or more lines. */
    using PanelRows = std::vector<std::vector<PanelLine>>;

    // Three rows: bounds alone, then playback and tempo, then the snap and range lines; a row per
    // line makes six. The bounds line needs 248 fixed pixels plus three times minimumSliderWidth.
    PanelRows timingRows (ViewModel::MainView& m)
    {
        const PanelLine bounds { button (m.minInitButton, 48),  slider (m.minSlider),   button (m.minMotionButton, 32),
                                 gap(),
                                 button (m.speedOneButton, 40), slider (m.speedSlider), button (m.speedMotionButton, 32),
                                 gap(),
                                 button (m.maxInitButton, 48),  slider (m.maxSlider),   button (m.maxMotionButton, 32) };
        const PanelLine playback { button (m.timingReverseButton, 72), button (m.timingPingButton, 72), gap (4),
                                   button (m.timingTriggerButton, 72), gap(), button (m.useSceneButton, 96), gap(),
                                   button (m.tapButton, 56) };
        const PanelLine tempo { slider (m.tempoSlider), button (m.tempoValueButton, 64), button (m.timeBaseTempoButton, 64),
                                button (m.hostTempoButton, 56) };
        const PanelLine snapActions { button (m.snapActionsButton, 112), label (m.snapActionsLabel, LayoutValue::Pixels (64)),
                                      switches (m.snapActionsStepSwitch, 64) };
        const PanelLine snapLoop { button (m.snapLoopButton, 96), label (m.snapLoopLabel, LayoutValue::Pixels (64)),
                                   switches (m.snapLoopStepSwitch, 64) };
        const PanelLine range { label (m.startLabel, LayoutValue::Pixels (48)), switches (m.startStepSwitch, 64), gap (4),
                                label (m.endLabel, LayoutValue::Pixels (40)), switches (m.endStepSwitch, 64) };
        return { { bounds }, { playback, tempo }, { snapActions, snapLoop, range } };
    }

    PanelRows scenesRows (ViewModel::MainView& m)
    {
        const PanelLine navigation { widget<Widget::Label> (m.numberDisplay, LayoutValue::Pixels (72)), gap (4),
                                     switches (m.singleControlSwitch, 112), gap (4),
                                     button (m.s_layerSwitchButton, 32), gap(),
                                     button (m.layerStartButton, 32), button (m.layerMinusButton, 32),
                                     button (m.layerPlusButton, 32), gap(),
                                     button (m.sceneStartButton, 32), button (m.sceneMinusButton, 32),
                                     button (m.scenePlusButton, 32) };
        const PanelLine structure { button (m.sceneMoveLeftButton, 32), button (m.sceneMoveRightButton, 32),
                                    button (m.sceneRemoveButton, 32), button (m.sceneDuplicateButton, 32),
                                    button (m.sceneInsertButton, 32), gap(), button (m.retriggerButton, 80), gap(),
                                    switches (m.sceneEnableSwitch, 168) };
        return { { navigation, structure } };
    }

    PanelRows transitionsRows (ViewModel::MainView& m)
    {
        const PanelLine fades { button (m.overrideTransitionButton, 32), slider (m.transitionSlider), gap(),
                                button (m.overrideTransportButton, 32), slider (m.overrideTimeSlider) };
        const PanelLine commands { button (m.jumpButton, 64), button (m.cancelButton, 72), gap(), slider (m.gotoSlider),
                                   button (m.gotoButton, 64) };
        return { { fades, commands } };
    }

    PanelRows transformRows (ViewModel::MainView& m)
    {
        const PanelLine mode { switches (m.transformModeSwitch, 360), gap(), button (m.centerButton, 72),
                               button (m.applyButton, 64) };
        const PanelLine motions { button (m.motionMoveButton, 72), button (m.motionRotateButton, 80),
                                  button (m.motionScaleButton, 72), button (m.motionFlipButton, 64), gap(),
                                  button (m.triggerButton, 72) };
        return { { mode, motions } };
    }

    // Each output needs 32 + 56 + 56 = 144 pixels, with an 8-pixel gap between outputs, so three
    // outputs need 448.
    PanelRows monitorRows (ViewModel::MainView& m)
    {
        const PanelLine view { button (m.monitorClearButton, 64), button (m.monitorPauseButton, 64), gap(),
                               switches (m.monitorLayerSwitch, 112), button (m.monitorLoopsButton, 64),
                               label (m.monitorDroppedLabel, LayoutValue::Pixels (120)) };
        PanelLine outputs;

        for (size_t output = 0; output < m.monitorSendButtons.size(); ++output)
        {
            if (output > 0)
                outputs.push_back (gap());

            outputs.push_back (label (m.monitorOutputLabels[output], LayoutValue::Pixels (32)));
            outputs.push_back (button (m.monitorSendButtons[output], 56));
            outputs.push_back (button (m.monitorMuteButtons[output], 56));
        }

        PanelRows rows { { view, outputs } };

        // Two messages to a row under the pad; an odd last one alone.
        for (size_t line = 0; line < m.monitorMessageLines.size(); line += 2)
        {
            std::vector<PanelLine> messages { { label (m.monitorMessageLines[line], LayoutValue::Ratio (1.0f)) } };

            if (line + 1 < m.monitorMessageLines.size())
                messages.push_back ({ label (m.monitorMessageLines[line + 1], LayoutValue::Ratio (1.0f)) });

            rows.push_back (messages);
        }

        return rows;
    }

    PanelRows rowsOf (ViewModel::MainView& model, Panel panel)
    {
        switch (panel)
        {
            case Panel::timing: return timingRows (model);
            case Panel::scenes: return scenesRows (model);
            case Panel::transitions: return transitionsRows (model);
            case Panel::transform: return transformRows (model);
            case Panel::monitor: return monitorRows (model);
        }

        // Reached only for a value outside the enum; such a panel gets no rows.
        return {};
    }
} // namespace

AbstractUI::ViewModel::Button& panelToggle (ViewModel::MainView& model, Panel panel)
{
    switch (panel)
    {
        case Panel::timing: return model.timingButton;
        case Panel::scenes: return model.scenesButton;
        case Panel::transitions: return model.transitionsButton;
        case Panel::transform: return model.transformButton;
        case Panel::monitor: break;
    }

    // Panel::monitor, and any value outside the cases, gives the console button.
    return model.consoleButton;
}

PanelRow::PanelRow (const std::vector<PanelLine>& lines)
{
    bool sliderTakesTheRest = false;

    for (size_t l = 0; l < lines.size(); ++l)
    {
        if (l > 0)
        {
            // Each line after the first follows an 8-pixel spacer, counted in the minimum.
            gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, LayoutValue::Pixels (8.0f)));
            minimum += 8.0f;
        }

        for (const auto& item : lines[l])
        {
            const bool isSlider = item.width.type == LayoutValue::ratio;
            sliderTakesTheRest = sliderTakesTheRest || isSlider;
            // E.g. two lines of 100 and 50 fixed pixels need 100 + 8 + 50 = 158; each slider adds
            // minimumSliderWidth instead of its share.
            minimum += isSlider ? minimumSliderWidth : item.width.value;

            if (item.makeView)
                widgets.push_back (place (*this, item.makeView(), item.width));
            else
                gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, item.width));
        }
    }

    // Rows without a slider keep their widgets at the left.
    if (! sliderTakesTheRest)
        gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, LayoutValue {}));
}

PanelView::PanelView (ViewModel::MainView& mainViewModel, Panel panel, Rows arrangement)
{
    std::vector<std::vector<PanelLine>> rowLines;

    for (const auto& row : rowsOf (mainViewModel, panel))
    {
        // A row per line turns each line into a one-line row, e.g. the timing panel's three rows
        // become six; sharing lines keeps the rows as rowsOf gives them.
        if (arrangement == Rows::linePerRow)
            for (const auto& line : row)
                rowLines.push_back ({ line });
        else
            rowLines.push_back (row);
    }

    for (const auto& lines : rowLines)
    {
        // Each row is rowHeight pixels high and is followed by a rowGap spacer, the last row
        // included.
        rows.push_back (place (*this, new PanelRow (lines), LayoutValue::Pixels (rowHeight)));
        gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, LayoutValue::Pixels (rowGap)));
    }
}

float PanelView::minimumWidth() const
{
    // The widest row's minimum, or 0 for a panel with no rows.
    float widest = 0.0f;

    for (const auto& row : rows)
        widest = std::max (widest, viewOf<PanelRow> (row).minimumWidth());

    return widest;
}

} // namespace morvane::View
