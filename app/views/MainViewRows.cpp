/*
 * Builds the control rows of the main page: the transport column, the setup column with its page
 * toggles, the row that joins them, and the narrow arrangement's small buttons. Fixed widths are
 * given at construction; the buttons that only mean something in one hold mode start at zero
 * pixels and are widened or collapsed by the actions subscribed to holdModeSwitch.selectedChanged,
 * which also call enableTransformForHoldMode. The full flag decides whether undo, redo and the
 * page toggles take room, and the reverse button's colours follow the ping button's state through
 * its own action.
 */
#include "app/views/MainViewRows.h"

#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/VLineView.h"
#include "app/views/LayoutPlacement.h"

namespace morvane::View
{

namespace
{
    using AbstractUI::LayoutValue;

    /** The transport's share beside the setup column's 1: room for the buttons of "loop",
        "undo" and "redo" and, beside them, for "setup" and the six page toggles.
    */
    constexpr float transportShare = 1.33f;
    // Shared by the undo and redo buttons, so both keep the same width.
    constexpr float undoWidth = 44.0f;

    // These values are compared with holdModeSwitch.selected, so each must equal the index of its
    // option in that switch.
    enum HoldMode : std::uint64_t
    {
        off = 0,
        hold = 1,
        loop = 2,
        once = 3
    };

    /** Pixels wide in mode, else collapsed to nothing. */
    LayoutValue pixelsIn (bool shown, float pixels)
    {
        // Hidden buttons are collapsed rather than removed, so one row serves every mode; pixelsIn
        // (false, 44) gives zero pixels and the element takes no room.
        return LayoutValue::Pixels (shown ? pixels : 0.0f);
    }

    LayoutValue shareIn (bool shown)
    {
        // A shown button takes a share of 1, so all shown buttons of a group split its width
        // equally; a hidden one gets zero pixels.
        return shown ? LayoutValue::Ratio (1.0f) : LayoutValue::Pixels (0.0f);
    }
} // namespace

void enableTransformForHoldMode (ViewModel::MainView& model)
{
    const auto mode = model.holdModeSwitch.selected;
    // Only "loop" (2) and "once" (3) enable the button; "off" and "hold" disable it.
    model.transformButton.enabled = mode == loop || mode == once;
    // Fired on every call, even when the enabled state did not change.
    model.transformButton.enabledChanged.perform();
}

//==============================================================================
RowSetup_Transport::RowSetup_Transport (ViewModel::MainView& mainViewModel, bool full)
    : model (mainViewModel)
    , holdModeSwitch (place (*this, new AbstractUI::View::NSwitch (model.holdModeSwitch), LayoutValue::Pixels (192.0f)))
    , toggleButton (placeButton (*this, model.toggleButton, LayoutValue::Pixels (0.0f)))
    , pauseButton (placeButton (*this, model.pauseButton, LayoutValue::Pixels (0.0f)))
    , triggerButton (placeButton (*this, model.triggerButton, LayoutValue::Pixels (72.0f)))
    , reverseButton (placeButton (*this, model.reverseButton, LayoutValue::Pixels (72.0f)))
    , pingButton (placeButton (*this, model.pingButton, LayoutValue::Pixels (72.0f)))
    , undoButton (placeButton (*this, model.undoButton, pixelsIn (full, undoWidth)))
    , undoGap (this, pixelsIn (full, 4.0f))
    , redoButton (placeButton (*this, model.redoButton, pixelsIn (full, undoWidth)))
    , action_enableReverse (model.pingButton.on.action,
                            [this]
                            {
                                auto& reverse = model.reverseButton;
                                // Only customColours follows ping; the grey colours below are
                                // assigned on every change of ping, whichever way it goes.
                                reverse.customColours = model.pingButton.on.value;
                                // Dimmer than the row's other texts, still read at 4.5 : 1.
                                reverse.colour = "ff909090";
                                reverse.offTextColour = "ff9a9a9a";
                                reverse.enabledChanged.perform();
                            })
    , action_enableTransform (model.holdModeSwitch.selectedChanged,
                              [this]
                              {
                                  enableTransformForHoldMode (model);
                                  const auto mode = model.holdModeSwitch.selected;
                                  // In "once" toggle and pause get 64 and 56 pixels; in every
                                  // other mode both collapse.
                                  toggleButton.setLayoutValue (pixelsIn (mode == once, 64.0f));
                                  pauseButton.setLayoutValue (pixelsIn (mode == once, 56.0f));

                                  // In "loop" trigger, reverse and ping get 72 pixels each; in
                                  // "off" and "hold" all five mode buttons collapse, leaving the
                                  // switch and, in the full arrangement, undo and redo.
                                  for (auto* button : { &triggerButton, &reverseButton, &pingButton })
                                      button->setLayoutValue (pixelsIn (mode == loop, 72.0f));
                              })
{
}

//==============================================================================
RowSetup_Setup::RowSetup_Setup (ViewModel::MainView& mainViewModel, bool withPageToggles)
    : model (mainViewModel)
    , setupButton (placeButton (*this, model.setupButton, LayoutValue::Pixels (withPageToggles ? 48.0f : 144.0f)))
{
    // Alone the setup button gets 144 pixels; beside the toggles it shrinks to 48.
    if (withPageToggles)
    {
        // Each a few pixels wider than its title: the column shares the row with the transport
        // buttons of "loop", "undo" and "redo".
        const std::pair<AbstractUI::ViewModel::Button*, float> toggles[] = {
            { &model.timingButton, 50.0f },    { &model.scenesButton, 54.0f }, { &model.transitionsButton, 70.0f },
            { &model.transformButton, 66.0f }, { &model.consoleButton, 56.0f }, { &model.layoutButton, 32.0f },
        };

        for (const auto& [button, width] : toggles)
        {
            // A 4-pixel spacer goes before the timing toggle, parting the toggles from setup, and
            // before the layout toggle, parting it from the other five.
            if (button == toggles[0].first || button == &model.layoutButton)
                gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, LayoutValue::Pixels (4.0f)));

            // Toggles are pushed in the array's order, so the last element is the layout button.
            pageToggles.push_back (placeButton (*this, *button, LayoutValue::Pixels (width)));
        }
    }

    // Added last in both arrangements, after setup or after the layout toggle; gaps owns every
    // spacer so each lives as long as the row.
    gaps.push_back (std::make_unique<AbstractUI::AddSpacer> (this, LayoutValue {}));
}

//==============================================================================
RowSetup::RowSetup (ViewModel::MainView& mainViewModel, bool full)
    : model (mainViewModel)
    , transport (place (*this, new RowSetup_Transport (model, full), LayoutValue::Ratio (transportShare)))
    , divider (place (*this, new AbstractUI::View::VLine(), LayoutValue::Pixels (8.0f)))
    , setup (place (*this, new RowSetup_Setup (model, full), LayoutValue::Ratio (1.0f)))
{
}

//==============================================================================
MinimalRow_Setup::Subgroup::Subgroup (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , triggerButton (placeButton (*this, model.s_triggerButton, LayoutValue::Ratio (1.0f)))
    , toggleButton (placeButton (*this, model.s_toggleButton, LayoutValue::Pixels (0.0f)))
    , loopModeButton (placeButton (*this, model.s_loopModeButton, LayoutValue::Ratio (1.0f)))
    , pauseButton (placeButton (*this, model.s_pauseButton, LayoutValue::Pixels (0.0f)))
    , setupButton (placeButton (*this, model.s_setupButton, LayoutValue::Ratio (1.0f)))
    , action_enableTransform (model.holdModeSwitch.selectedChanged,
                              [this]
                              {
                                  enableTransformForHoldMode (model);
                                  const auto mode = model.holdModeSwitch.selected;

                                  // Same rule as the full row, with shares instead of pixels: in
                                  // "once" toggle and pause each take a share; the 1-pixel gaps
                                  // stay in every mode.
                                  for (auto* button : { &toggleButton, &pauseButton })
                                      button->setLayoutValue (shareIn (mode == once));

                                  // In "loop" trigger and loop mode take a share each, so with
                                  // setup the group splits three ways; in "off" and "hold" only
                                  // setup is left and takes it all.
                                  for (auto* button : { &triggerButton, &loopModeButton })
                                      button->setLayoutValue (shareIn (mode == loop));
                              })
{
}

// The hold-mode button and the subgroup share the row 1 to 3, after the 1-pixel gap.
MinimalRow_Setup::MinimalRow_Setup (ViewModel::MainView& mainViewModel)
    : model (mainViewModel)
    , holdModeButton (placeButton (*this, model.s_holdModeButton, LayoutValue::Ratio (1.0f)))
    , subgroup (place (*this, new Subgroup (model), LayoutValue::Ratio (3.0f)))
{
}

} // namespace morvane::View
