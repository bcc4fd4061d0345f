/*
 * Builds a table of tooltip entries, one for each widget of the main page, its panels and the
 * setup page, and then writes each entry into its widget's view model. The small helpers press,
 * toggle, slider and choice fill an entry's fields in the order widget, text, text when disabled,
 * toggle flag and segment texts, so each call site names only what differs. tooltipTable appends
 * the three parts in a fixed order. applyTooltips visits each entry's widget pointer with Apply,
 * whose overload for the widget's type decides which of the entry's fields reach the widget.
 */
#include "app/views/Tooltips.h"

namespace morvane::View
{

namespace
{
    using Button = AbstractUI::ViewModel::Button;

    // A button that acts on a press: the toggle flag is false, and the disabled text stays empty
    // unless a third argument gives one.
    Tooltip press (Button& button, std::string text, std::string whenDisabled = {})
    {
        return { &button, std::move (text), std::move (whenDisabled), false, {} };
    }

    // Differs from press only by the true toggle flag, which Apply copies into the button's
    // toggles member.
    Tooltip toggle (Button& button, std::string text, std::string whenDisabled = {})
    {
        return { &button, std::move (text), std::move (whenDisabled), true, {} };
    }

    // The toggle flag and the segments are filled in only to complete the entry; Apply's slider
    // overload reads neither.
    Tooltip slider (AbstractUI::ViewModel::Slider& s, std::string text, std::string whenDisabled = {})
    {
        return { &s, std::move (text), std::move (whenDisabled), false, {} };
    }

    // A switch has no disabled text here; segments holds one text for each of its segments, in the
    // switch's own order, as the setup page's controlSwitch gets three for "x", "y" and "hit".
    Tooltip choice (AbstractUI::ViewModel::NSwitch& s, std::string text, std::vector<std::string> segments)
    {
        return { &s, std::move (text), {}, false, std::move (segments) };
    }

    // Appends rather than replaces, so the order in which tooltipTable calls the add functions is
    // the order of the table.
    void addMainPage (std::vector<Tooltip>& t, ViewModel::MainView& m)
    {
        // The pad gets an entry written out in braces because it is none of the helpers' widget
        // types; Apply's template overload then sets only its tooltip. The s_ buttons have one- or
        // two-letter titles (T, Tg, +p, S), so their texts spell out what the letter does.
        t.insert (t.end(), {
            { &m.xyView, "the pad: drag to play; X goes left to right, Y bottom to top, the touch is the hit", {}, false, {} },
            choice (m.holdModeSwitch, "hold mode: what a touch does in the current scene",
                    { "off: the pad plays X, Y and the hit directly",
                      "hold: as off, and the hit stays on after you let go",
                      "loop: a touch records a motion that loops once you let go",
                      "once: a touch records a motion; holding \"toggle\" plays it" }),
            press (m.toggleButton, "toggle: hold to play the recorded motion from its start"),
            press (m.pauseButton, "+ pause: hold to play the motion on from where it stopped"),
            press (m.triggerButton, "trigger: restart the loop from its beginning"),
            toggle (m.reverseButton, "reverse: play the loop backwards (no effect while ping is on)"),
            toggle (m.pingButton, "ping: play the loop forwards and backwards in turn"),
            press (m.undoButton, "undo: take back the last change", "nothing to undo"),
            press (m.redoButton, "redo: put back what was undone", "nothing to redo"),
            press (m.setupButton, "setup: the MIDI settings, layers and project files"),
            toggle (m.timingButton, "timing: the panel for the loop's range, speed and tempo"),
            toggle (m.scenesButton, "scenes: the panel for choosing and arranging scenes"),
            toggle (m.transitionsButton, "transitions: the panel for scene changes"),
            toggle (m.transformButton, "transform: the panel to move, turn, scale and mirror the motion",
                    "transform: only in \"loop\" and \"once\""),
            toggle (m.consoleButton, "console: the messages sent, newest first",
                    "console: no room for its panel; make the window taller or close a panel"),
            toggle (m.layoutButton, "L1/L2: panels under the pad, or beside it"),
            press (m.s_holdModeButton, "hold mode: step to the next (O off, H hold, L loop, 1 once)"),
            press (m.s_triggerButton, "T: restart the loop (in \"loop\")"),
            press (m.s_loopModeButton, "loop direction: forwards (F), backwards (R), ping-pong (P)"),
            press (m.s_toggleButton, "Tg: hold to play the recorded motion from its start (in \"once\")"),
            press (m.s_pauseButton, "+p: hold to play the motion on from where it stopped (in \"once\")"),
            press (m.s_setupButton, "S: setup, the MIDI settings, layers and project files"),
        });
    }

    // Covers the timing, scenes, transitions, transform and monitor panels. The four suffixes
    // below each start with ": ", so a leading word plus a suffix names the widget and then the
    // condition that greys it, e.g. "tap" + hostOff gives "tap: only while \"host\" is off".
    void addPanels (std::vector<Tooltip>& t, ViewModel::MainView& m)
    {
        const std::string inFade = ": waits until the scene change has ended";
        const std::string sceneSteps = ": needs another scene, and no scene change running";
        const std::string useSceneOff = ": only while \"use scene\" is off";
        const std::string hostOff = ": only while \"host\" is off";

        // The entries follow the panels in the order their group comments show; several disabled
        // texts are built from a suffix instead of being written out.
        t.insert (t.end(), {
            // timing
            press (m.minInitButton, "init: the loop starts at the motion's start again"),
            slider (m.minSlider, "min: where the loop starts, 0% to 100% of the motion"),
            toggle (m.minMotionButton, "> (min): record moves of min and loop them"),
            press (m.speedOneButton, "1x: normal speed again"),
            slider (m.speedSlider, "speed: how fast the motion plays, 0 to 4 times"),
            toggle (m.speedMotionButton, "> (speed): record moves of speed and loop them"),
            press (m.maxInitButton, "init: the loop ends at the motion's end again"),
            slider (m.maxSlider, "max: where the loop ends, 0% to 100% of the motion"),
            toggle (m.maxMotionButton, "> (max): record moves of max and loop them"),
            toggle (m.timingReverseButton, "reverse: recorded moves run backwards", "reverse" + useSceneOff),
            toggle (m.timingPingButton, "ping: recorded moves run forwards and backwards in turn", "ping" + useSceneOff),
            toggle (m.timingTriggerButton, "trigger: the scene's trigger restarts the recorded moves",
                    "trigger" + useSceneOff),
            toggle (m.useSceneButton, "use scene: recorded moves follow the scene's reverse, ping and trigger"),
            press (m.tapButton, "tap: tap four times or more to set the tempo", "tap" + hostOff),
            slider (m.tempoSlider, "tempo: the session's tempo, 40 to 320 BPM (the host's while \"host\" is on)",
                   "tempo: the host's tempo is in force while \"host\" is on"),
            press (m.tempoValueButton, "value: no use yet", "value" + hostOff),
            toggle (m.timeBaseTempoButton, "tempo: the scene's loop keeps its length in beats at any tempo"),
            toggle (m.hostTempoButton, "host: follow the DAW's tempo"),
            toggle (m.snapActionsButton, "snap actions: scene changes, trigger, toggle, pause, reverse and ping wait for the next grid line"),
            choice (m.snapActionsStepSwitch, "the actions' grid step", { "-: a shorter step", "+: a longer step" }),
            toggle (m.snapLoopButton, "snap loop: the loop keeps whole grid steps and follows the song's bars and beats"),
            choice (m.snapLoopStepSwitch, "the loop's grid step, 1/32 to 4 bars", { "-: a shorter step", "+: a longer step" }),
            choice (m.startStepSwitch, "start: move the loop's start by one loop step",
                    { "<: the start a step earlier", ">: the start a step later" }),
            choice (m.endStepSwitch, "end: move the loop's end by one loop step",
                    { "<: the end a step earlier", ">: the end a step later" }),

            // scenes
            choice (m.singleControlSwitch, "what \"M\" in the small window steps",
                    { "layer: \"M\" steps the layers", "scene: \"M\" steps the scenes" }),
            press (m.s_layerSwitchButton, "M: step to the next layer or scene (the switch beside it chooses)"),
            press (m.layerStartButton, "<<: back to the main layer"),
            press (m.layerMinusButton, "-: the layer before"),
            press (m.layerPlusButton, "+: the next layer"),
            press (m.sceneStartButton, "<<: fade to the main scene", "<<" + sceneSteps),
            press (m.sceneMinusButton, "-: fade to the scene before", "-" + sceneSteps),
            press (m.scenePlusButton, "+: fade to the next scene", "+" + sceneSteps),
            press (m.sceneMoveLeftButton, "<: move the current scene one place back", "<: it is the first scene"),
            press (m.sceneMoveRightButton, ">: move the current scene one place on", ">: it is the last scene"),
            press (m.sceneRemoveButton, "X: remove the current scene from every layer", "X: the only scene stays"),
            press (m.sceneDuplicateButton, "D: duplicate the current scene in every layer"),
            press (m.sceneInsertButton, "++: insert a new scene after the current one in every layer"),
            toggle (m.retriggerButton, "retrigger: entering the scene starts its motion from the beginning"),
            choice (m.sceneEnableSwitch, "how a scene change enters this scene (kept with the scene)",
                    { "active: kept with the scene", "prev: kept with the scene", "first: kept with the scene" }),

            // transitions
            toggle (m.overrideTransitionButton, "! (transition): this scene fades in its own time",
                    "!: the main scene's time is the common one; choose another scene"),
            slider (m.transitionSlider, "transition: how long the fade into this scene takes, 0 to 10 s",
                    "transition: this scene fades in the main scene's time; its \"!\" gives it its own"),
            toggle (m.overrideTransportButton, "! (override): one transition time for every scene"),
            slider (m.overrideTimeSlider, "override: the transition time for every scene while its \"!\" is on, 0 to 10 s"),
            press (m.jumpButton, "jump: end the scene change at once", "jump: only while a scene change runs"),
            press (m.cancelButton, "cancel: back to the scene before the change", "cancel: only while a scene change runs"),
            slider (m.gotoSlider, "scene: the scene \"go to\" fades to", "scene" + inFade),
            press (m.gotoButton, "go to: fade to the scene on the slider", "go to" + inFade),

            // transform
            choice (m.transformModeSwitch, "transform mode: what drags on the pad do",
                    { "off: drags play", "move: drags move the current motion",
                      "rotate & scale: drags turn and scale the current motion", "flip: drags mirror the current motion" }),
            toggle (m.centerButton, "center: the centre stays in the middle (off: a touch puts it where it lands)"),
            press (m.applyButton, "apply: bake the transform into the current scene's motion"),
            toggle (m.motionMoveButton, "move >: record the move drags and loop them"),
            toggle (m.motionRotateButton, "rotate >: record the rotate drags and loop them"),
            toggle (m.motionScaleButton, "scale >: record the scale drags and loop them"),
            toggle (m.motionFlipButton, "flip >: record the flip drags and loop them"),

            // monitor
            press (m.monitorClearButton, "clear: empty the list of messages"),
            toggle (m.monitorPauseButton, "pause: hold the list still; messages go on being sent"),
            choice (m.monitorLayerSwitch, "console filter: whose messages the list shows",
                    { "all: every layer's messages", "layer: the current layer's messages only" }),
            toggle (m.monitorLoopsButton, "loops: list what loops play (off: hide it)"),
        });

        // The output names in index order: index 0 is X, 1 is Y, 2 is the hit.
        const char* outputs[] = { "X", "Y", "hit" };

        // One index drives the send buttons, the mute buttons and the names alike, so each index
        // below monitorSendButtons.size() must also exist in monitorMuteButtons and in the three
        // names.
        for (size_t o = 0; o < m.monitorSendButtons.size(); ++o)
        {
            // Made a std::string so that + joins the pieces: for o = 1 the send text reads "send:
            // the current layer's Y value once, alone".
            const std::string output = outputs[o];
            t.push_back (press (m.monitorSendButtons[o], "send: the current layer's " + output + " value once, alone"));
            t.push_back (toggle (m.monitorMuteButtons[o], "mute: " + output + " of every layer sends nothing (for MIDI learn)"));
        }
    }

    // mainLayer is the disabled text for "!" buttons, greyed on the main layer, which holds the
    // common values. ownValue is for the buttons greyed while a layer follows the main layer's
    // value; these are the same six buttons that SetupView's finishConstruction gives
    // followedDarkening. minButton and maxButton get no disabled text, as they are always the
    // layer's own values.
    void addSetupPage (std::vector<Tooltip>& t, ViewModel::SetupView& s)
    {
        // Both suffixes start with ": " so they join a leading word, as "channel" + ownValue or
        // "!" + mainLayer.
        const std::string mainLayer = ": the main layer holds the common values; choose another layer";
        const std::string ownValue = ": the main layer's, marked \"(main)\"; turn its \"!\" on for this layer's own value";

        // The output list's entry is written out in braces because it is none of the helpers'
        // types, so Apply's template overload sets only its tooltip. parameterSlider's text lists
        // the range of every setting it can edit, since one slider serves them all.
        t.insert (t.end(), {
            slider (s.layerSelectionSlider, "layer: the layer the pad plays and this page edits"),
            press (s.layerMoveLeftButton, "<: move the current layer one place back", "<: it is the first layer"),
            press (s.layerMoveRightButton, ">: move the current layer one place on", ">: it is the last layer"),
            press (s.layerRemoveButton, "X: remove the current layer", "X: the only layer stays"),
            press (s.layerDuplicateButton, "D: duplicate the current layer with its settings and motions"),
            press (s.layerInsertButton, "++: insert a new layer after the current one"),
            toggle (s.colourButton, "hue: the layer's own colour on the pad, set with the slider"),
            toggle (s.enableScenesButton, "scenes: show the scenes' names on the pad"),
            toggle (s.enableLayersButton, "layers: show the layers' names on the pad"),
            choice (s.controlSwitch, "the output whose MIDI settings this row edits",
                    { "x: the X output", "y: the Y output", "hit: the hit output" }),
            toggle (s.channelButton, "channel: the output's MIDI channel, 1 to 16, on the slider", "channel" + ownValue),
            toggle (s.overrideChannelButton, "!: this layer sets its own channel instead of the common one", "!" + mainLayer),
            toggle (s.useOneButton, "use one: all three outputs on the X output's channel", "use one" + ownValue),
            toggle (s.overrideCommonChannelButton, "! (use one): this layer sets its own \"use one\"", "!" + mainLayer),
            toggle (s.ccButton, "cc: the output's controller number, 0 to 127, on the slider", "cc" + ownValue),
            toggle (s.overrideCcButton, "!: this layer sends on its own controller number", "!" + mainLayer),
            toggle (s.minButton, "min: this layer's value sent at the left or bottom, 0 to 127, on the slider"),
            toggle (s.maxButton, "max: this layer's value sent at the right or top, 0 to 127, on the slider"),
            toggle (s.typeButton, "type: the kind of message the output sends (cc, cc 14-bit, nrpn, pitch bend, pressure, note)",
                    "type" + ownValue),
            toggle (s.overrideTypeButton, "!: this layer has its own message type", "!" + mainLayer),
            toggle (s.curveButton, "curve: bends the value before it is scaled, -1 to 1 (0 straight)", "curve" + ownValue),
            toggle (s.overrideCurveButton, "!: this layer has its own curve", "!" + mainLayer),
            toggle (s.smoothButton, "smooth: the output glides to each new value, 0 to 2000 ms", "smooth" + ownValue),
            toggle (s.overrideSmoothButton, "!: this layer has its own smoothing", "!" + mainLayer),
            slider (s.parameterSlider, "the chosen setting's value: channel 1 to 16, cc, min and max 0 to 127, hue 0 to 360 "
                                       "degrees, type, curve -1 to 1, smooth 0 to 2000 ms"),
            choice (s.stepSwitch, "step the chosen value by one", { "-: one less", "+: one more" }),
            { &s.outputPortList, "midi output: where the standalone app sends its messages", {}, false, {} },
            press (s.manualButton, "open manual: the user guide in your browser"),
            press (s.appsButton, "tarnwell: the project's home page in your browser"),
            press (s.importButton, "import: read a project file in place of this project"),
            press (s.exportButton, "export: write this project into a file"),
            press (s.clearButton, "clear: a new project; press twice within two seconds"),
            press (s.undoButton, "undo: take back the last change", "nothing to undo"),
            press (s.redoButton, "redo: put back what was undone", "nothing to redo"),
            press (s.closeButton, "close: back to the pad (the Escape key too)"),
            press (s.pageUpButton, "\xe2\x96\xb2: the page's lines above; a larger window shows them all", "the first lines show"),
            press (s.pageDownButton, "\xe2\x96\xbc: the page's lines below; a larger window shows them all", "the last lines show"),
        });
    }

    // The visitor that std::visit calls with the widget pointer held in an entry. It keeps a
    // reference to that entry, which stays valid because applyTooltips visits each entry while the
    // table it belongs to is still alive.
    struct Apply
    {
        const Tooltip& entry;

        // Sets all three fields, so an entry from press writes false into toggles as surely as one
        // from toggle writes true.
        void operator() (AbstractUI::ViewModel::Button* button) const
        {
            button->tooltip = entry.text;
            button->disabledTooltip = entry.whenDisabled;
            button->toggles = entry.toggles;
        }

        // A switch takes no disabled text; whenDisabled and the toggle flag of its entry are
        // ignored, and its segment texts are copied as a whole.
        void operator() (AbstractUI::ViewModel::NSwitch* s) const
        {
            s->tooltip = entry.text;
            s->segmentTooltips = entry.segments;
        }

        // A slider takes both texts but has no toggle flag or segments to receive.
        void operator() (AbstractUI::ViewModel::Slider* s) const
        {
            s->tooltip = entry.text;
            s->disabledTooltip = entry.whenDisabled;
        }

        // Catches every other widget type, such as the pad and the output list, and sets only its
        // tooltip. For a pointer type that matches one of the three overloads above exactly, the
        // non-template overload wins over this template, so this one serves only the types without
        // their own. Any type held in the entry's widget must have a tooltip member, or the visit
        // does not compile.
        template <typename Widget>
        void operator() (Widget* widget) const
        {
            widget->tooltip = entry.text;
        }
    };
} // namespace

// Builds a new table on each call and returns it by value. Its entries point into root's view
// models, so the table is usable only while root lives.
std::vector<Tooltip> tooltipTable (ViewModel::ViewModel& root)
{
    std::vector<Tooltip> table;
    addMainPage (table, root.mainView);
    addPanels (table, root.mainView);
    addSetupPage (table, root.setupView);
    return table;
}

// The table returned by tooltipTable is a temporary that lives until the loop ends, so each entry
// Apply refers to stays valid during its visit. Entries are applied in table order, so if a widget
// appeared twice the later entry's texts would be the ones it keeps. A second call writes the same
// values again.
void applyTooltips (ViewModel::ViewModel& root)
{
    for (const auto& entry : tooltipTable (root))
        std::visit (Apply { entry }, entry.widget);
}

} // namespace morvane::View
