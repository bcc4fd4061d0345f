/*
 * Turns a JSON events document into time-sorted Event records and plays them on a ViewModel as a
 * user's input would. parseEvents picks each entry's reader by the first of param, touch, widget,
 * tempo, program, transport, bypass or key it holds. That reader rejects unknown keys and
 * out-of-range values, and any error is prefixed with the entry's index. EventPlayer::perform
 * first advances the render's clock, running functions queued through scriptedDesktop's
 * afterDelay, then keeps a pointer to the event so a file dialog opened by the hit takes its
 * answer. Pad touches carry pressed state and the last position from call to call; perform does
 * nothing for parameter, tempo, program, transport or bypass events.
 */
#include "RenderEvents.h"

#include "abstract_ui/DisplayDialog.h"
#include "app/views/KeyCommands.h"

#include <nlohmann/json.hpp>

#include <iostream>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace morvane::cli
{

namespace
{

using Button = AbstractUI::ViewModel::Button;
using NSwitch = AbstractUI::ViewModel::NSwitch;
using Slider = AbstractUI::ViewModel::Slider;

// A name's position here becomes Event::parameter, so "toggle" gives 4; reordering changes the
// number every script's name maps to.
const std::vector<std::string> parameterNames { "value X", "value Y", "value Hit", "hold mode", "toggle",
                                                "trigger", "reverse", "ping",      "scene" };

// Both bounds are inclusive: 0 and 1 pass, 1.01 and -0.1 throw, and so does a string such as
// "0.5".
float unitNumber (const nlohmann::json& value, const std::string& what)
{
    if (! value.is_number() || ! (value.get<double>() >= 0.0 && value.get<double>() <= 1.0))
        throw std::runtime_error (what + " must be a number between 0 and 1");

    return value.get<float>();
}

// Only rejects extra keys, so a typo such as "vlaue" fails loudly instead of being ignored;
// required keys are enforced by the callers' at(), which throws when one is missing.
void expectKeys (const nlohmann::json& entry, const std::set<std::string>& allowed)
{
    for (const auto& item : entry.items())
        if (allowed.count (item.key()) == 0)
            throw std::runtime_error ("unexpected key '" + item.key() + "'");
}

// Leaves kind at its default, parameter, which is why no assignment to kind appears here.
void readParameter (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "param", "value" });
    const auto name = entry.at ("param").get<std::string>();
    const auto found = std::find (parameterNames.begin(), parameterNames.end(), name);

    if (found == parameterNames.end())
        throw std::runtime_error ("unknown parameter '" + name + "'");

    event.parameter = (int) std::distance (parameterNames.begin(), found);
    event.value = unitNumber (entry.at ("value"), "value");
}

void readTempo (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "tempo" });
    const auto& tempo = entry.at ("tempo");

    // A tempo of exactly 0 is accepted; the error text's 1000 matches maximumTempo.
    if (! tempo.is_number() || ! (tempo.get<double>() >= 0.0 && tempo.get<double>() <= maximumTempo))
        throw std::runtime_error ("tempo must be a number of beats per minute from 0 to 1000");

    event.kind = Event::Kind::tempo;
    event.value = tempo.get<float>();
}

// is_number_integer rejects 2.0 as well as "2", and the bounds are compared as 64-bit values
// before narrowing to int, so 300 for a program throws rather than being truncated.
int wholeNumberIn (const nlohmann::json& value, const std::string& what, int min, int max)
{
    if (! value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        throw std::runtime_error (what + " must be a whole number from " + std::to_string (min) + " to " + std::to_string (max));

    return value.get<int>();
}

void readProgram (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "program", "channel" });
    event.kind = Event::Kind::program;
    // index is shared with a switch's segment; a Program Change keeps its program number there.
    event.index = (std::uint64_t) wholeNumberIn (entry.at ("program"), "program", 0, 127);

    // channel is optional and otherwise stays at Event's default of 1.
    if (entry.contains ("channel"))
        event.channel = wholeNumberIn (entry.at ("channel"), "channel", 1, 16);
}

// Bounds are streamed with default formatting, so the ppq limits print as "-1e+06 to 1e+06".
double numberIn (const nlohmann::json& value, const std::string& what, double min, double max)
{
    if (! value.is_number() || ! (value.get<double>() >= min && value.get<double>() <= max))
    {
        std::ostringstream text;
        text << what << " must be a number from " << min << " to " << max;
        throw std::runtime_error (text.str());
    }

    return value.get<double>();
}

void readTransport (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "transport" });
    const auto& transport = entry.at ("transport");

    if (! transport.is_object())
        throw std::runtime_error ("transport must be an object");

    // Every key is optional, so an empty object still yields a transport event, one that changes
    // nothing.
    expectKeys (transport, { "playing", "ppq", "bpm", "signature" });
    event.kind = Event::Kind::transport;
    auto& change = event.transport;

    if (transport.contains ("playing"))
    {
        if (! transport.at ("playing").is_boolean())
            throw std::runtime_error ("playing must be true or false");

        change.playing = transport.at ("playing").get<bool>();
    }

    if (transport.contains ("ppq"))
        change.ppq = numberIn (transport.at ("ppq"), "ppq", -maximumPosition, maximumPosition);

    if (transport.contains ("bpm"))
        change.bpm = numberIn (transport.at ("bpm"), "bpm", 0.0, maximumTempo);

    if (transport.contains ("signature"))
    {
        const auto& signature = transport.at ("signature");

        if (! signature.is_array() || signature.size() != 2)
            throw std::runtime_error ("signature must be [numerator, denominator]");

        const auto numerator = wholeNumberIn (signature[0], "the signature's numerator", 1, 64);
        const auto denominator = wholeNumberIn (signature[1], "the signature's denominator", 1, 64);

        // Power-of-two test: 8 & 7 is 0 and passes, while 6 & 5 is 4 and throws.
        if ((denominator & (denominator - 1)) != 0)
            throw std::runtime_error ("the signature's denominator must be 1, 2, 4, 8, 16, 32 or 64");

        change.signature = std::pair { numerator, denominator };
    }
}

void readBypass (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "bypass" });

    if (! entry.at ("bypass").is_boolean())
        throw std::runtime_error ("bypass must be true or false");

    event.kind = Event::Kind::bypass;
    // The bool is carried in value as 1 or 0, since Event has no bool field for it.
    event.value = entry.at ("bypass").get<bool>() ? 1.0f : 0.0f;
}

void readKey (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "key" });
    event.kind = Event::Kind::key;
    event.hit = entry.at ("key").get<std::string>();

    if (! ViewModel::isKeyCommand (event.hit))
        throw std::runtime_error ("unknown key '" + event.hit + "'");
}

void readTouch (const nlohmann::json& entry, Event& event)
{
    expectKeys (entry, { "t", "touch" });
    const auto& touch = entry.at ("touch");

    // null ends the touch and becomes a release event; no coordinates are read.
    if (touch.is_null())
    {
        event.kind = Event::Kind::release;
        return;
    }

    if (! touch.is_array() || touch.size() != 2)
        throw std::runtime_error ("touch must be [x, y] or null");

    event.kind = Event::Kind::touch;
    event.x = unitNumber (touch[0], "touch x");
    event.y = unitNumber (touch[1], "touch y");
}

/** Which hits each kind of widget takes: buttons press and release, switches also take a
    double click and a segment, sliders a position (a move and let go), a hold (a press at a
    position, kept until the next one or a release) and a release.
*/
void checkHit (const Widget& widget, const Event& event, bool hasIndex)
{
    const auto* button = std::get_if<Button*> (&widget.model);
    const auto* nswitch = std::get_if<NSwitch*> (&widget.model);
    // A click counts as a pointer hit because hitWidget splits it into a press and a release.
    const bool pointerHit = event.hit == "press" || event.hit == "release" || event.hit == "click";
    bool takes = false;

    // A button has no segments, so giving it an index makes the hit invalid.
    if (button != nullptr)
        takes = pointerHit && ! hasIndex;
    else if (nswitch != nullptr)
        takes = (pointerHit || event.hit == "double") && event.index < (*nswitch)->options.size();
    else
        takes = event.hit == "position" || event.hit == "hold" || event.hit == "release";

    if (! takes)
        throw std::runtime_error ("widget '" + event.widget + "' does not take that hit");
}

void readWidget (const nlohmann::json& entry, Event& event, const std::vector<Widget>& widgets)
{
    expectKeys (entry, { "t", "widget", "hit", "index", "position", "file" });
    event.kind = Event::Kind::widget;
    event.widget = entry.at ("widget").get<std::string>();
    const auto found = std::find_if (widgets.begin(), widgets.end(), [&] (const Widget& w) { return w.name == event.widget; });

    if (found == widgets.end())
        throw std::runtime_error ("unknown widget '" + event.widget + "'");

    const bool hasIndex = entry.contains ("index");

    if (entry.contains ("position"))
    {
        // A position with hit "press" becomes a hold, which leaves the slider touched; any other
        // hit alongside a position is refused.
        const bool held = entry.contains ("hit") && entry.at ("hit") == "press";

        if ((entry.contains ("hit") && ! held) || hasIndex)
            throw std::runtime_error ("a position stands alone or with the hit press");

        // These two hit names are made only here, from a position; they carry the position in
        // value.
        event.hit = held ? "hold" : "position";
        event.value = unitNumber (entry.at ("position"), "position");
    }
    else
    {
        // A segment without a hit is a click on it.
        event.hit = entry.contains ("hit") ? entry.at ("hit").get<std::string>() : "click";

        // When both hit and index are given, the given hit is applied to that segment.
        if (hasIndex)
            event.index = entry.at ("index").get<std::uint64_t>();
        else if (! entry.contains ("hit"))
            throw std::runtime_error ("a widget event needs hit, index or position");
    }

    // Checked against the widget found in widgets, so for a switch the segment count comes from
    // the model parseEvents built.
    checkHit (*found, event, hasIndex);

    if (entry.contains ("file"))
    {
        if (! std::holds_alternative<Button*> (found->model))
            throw std::runtime_error ("only a button opens a file dialog");

        // Relative to the folder the render runs in, as a dialog's answer is always a full path.
        const auto name = entry.at ("file").get<std::string>();
        // An empty name stays empty so the dialog is cancelled; any other name is made absolute
        // against the working folder, so "scenes/a.json" becomes a full path under it.
        event.file = name.empty() ? name : juce::File::getCurrentWorkingDirectory().getChildFile (name).getFullPathName().toStdString();
    }
}


/** A number as a person writes it: 0.5, 2, 0.333. */
std::string number (double value)
{
    // Default stream formatting: up to six significant digits, so 0.5 prints "0.5" and 2.0 prints
    // "2".
    std::ostringstream text;
    text << value;
    return text.str();
}

/** Why a hit on the widget does nothing now, if it does nothing: the reason its tooltip gives
    while disabled, or only that it is disabled.
*/
template <typename Model>
std::optional<std::string> disabledReason (const Model& model)
{
    if (model.enabled)
        return std::nullopt;

    // An NSwitch gives only the generic reason; the tooltip is read only for the other two kinds.
    if constexpr (std::is_same_v<Model, NSwitch>)
        return std::string ("it is disabled");
    else
        return model.disabledTooltip.empty() ? std::string ("it is disabled") : model.disabledTooltip;
}
} // namespace

std::vector<Event> parseEvents (const std::string& text)
{
    // Malformed JSON throws from the parser itself, before any entry index can be added to the
    // message.
    const auto document = nlohmann::json::parse (text);

    if (! document.is_array())
        throw std::runtime_error ("the events file must hold a JSON array");

    // A fresh model is built only for names and switch option counts; no event is performed on it.
    ViewModel::ViewModel names;
    const auto widgets = widgetsOf (names);
    std::vector<Event> events;

    for (size_t i = 0; i < document.size(); ++i)
    {
        const auto& entry = document[i];
        Event event;

        try
        {
            if (! entry.is_object())
                throw std::runtime_error ("an event must be an object");

            // t is required, and at() throws if it is missing; the message gets the event index
            // below.
            event.time = entry.at ("t").get<double>();

            // Written negated so that any value not at least 0 fails the test.
            if (! (event.time >= 0.0))
                throw std::runtime_error ("t must be at least 0");

            // Only the first matching key decides the reader, and that reader's expectKeys then
            // rejects any other kind key, so an entry holding both param and touch fails in
            // readParameter.
            if (entry.contains ("param"))
                readParameter (entry, event);
            else if (entry.contains ("touch"))
                readTouch (entry, event);
            else if (entry.contains ("widget"))
                readWidget (entry, event, widgets);
            else if (entry.contains ("tempo"))
                readTempo (entry, event);
            else if (entry.contains ("program"))
                readProgram (entry, event);
            else if (entry.contains ("transport"))
                readTransport (entry, event);
            else if (entry.contains ("bypass"))
                readBypass (entry, event);
            else if (entry.contains ("key"))
                readKey (entry, event);
            else
                throw std::runtime_error ("an event needs param, touch, widget, tempo, program, transport, bypass or key");
        }
        catch (const std::exception& e)
        {
            // The index is the entry's position in the file, before sorting; for example "event 3:
            // unknown parameter 'foo'".
            throw std::runtime_error ("event " + std::to_string (i) + ": " + e.what());
        }

        events.push_back (event);
    }

    // Stable, so events with equal times keep their file order; a press and a release both at t 1
    // run press first.
    std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return a.time < b.time; });
    return events;
}

// widgetsOf points into this model's own members, so the player must not outlive model.
EventPlayer::EventPlayer (ViewModel::ViewModel& model) : viewModel (model), widgets (widgetsOf (model)) {}

Desktop EventPlayer::scriptedDesktop()
{
    Desktop desktop;
    desktop.openURL = [] (const std::string&) {};
    desktop.showMessage = [] (const std::string& message) { std::cerr << message << "\n"; };
    // current is non-null only inside perform, so a dialog opened at any other time receives an
    // empty answer and is cancelled.
    desktop.showOpenDialog = [this] (AbstractUI::ViewModel::DialogFileOpenAsync& dialog)
    { AbstractUI::DisplayDialog::finishFileOpen (dialog, current != nullptr ? current->file : std::string()); };
    desktop.showSaveDialog = [this] (AbstractUI::ViewModel::DialogFileSaveAsync& dialog)
    { AbstractUI::DisplayDialog::finishFileSave (dialog, current != nullptr ? current->file : std::string()); };
    // Milliseconds become render seconds from now: 250 ms queued at 2.0 s falls due at 2.25 s.
    desktop.afterDelay = [this] (int milliseconds, std::function<void()> function)
    { delayed.emplace_back (now + milliseconds / 1000.0, std::move (function)); };
    return desktop;
}

void EventPlayer::advanceTo (double seconds)
{
    now = seconds;
    // Due functions are moved out before any runs, so one that calls afterDelay appends to delayed
    // without disturbing the loop; what it adds waits for the next advanceTo, even if already due.
    std::vector<std::function<void()>> due;

    for (auto it = delayed.begin(); it != delayed.end();)
    {
        if (it->first <= now)
        {
            due.push_back (std::move (it->second));
            it = delayed.erase (it);
        }
        else
        {
            ++it;
        }
    }

    for (auto& function : due)
        function();
}

void EventPlayer::perform (const Event& event)
{
    advanceTo (event.time);
    // Set before the hit so a dialog it opens sees event.file, and cleared afterwards so later
    // dialogs get no answer.
    current = &event;
    if (event.kind == Event::Kind::touch)
        touch (event.x, event.y);
    else if (event.kind == Event::Kind::release)
        release();
    else if (event.kind == Event::Kind::widget)
        hitWidget (event);
    else if (event.kind == Event::Kind::key)
        ViewModel::performKeyCommand (viewModel, event.hit);

    current = nullptr;
}

/** The pad view's pointer handlers: a press, or a drag while pressed. */
void EventPlayer::touch (float x, float y)
{
    auto& pad = viewModel.mainView.xyView;

    if (! pad.touchEnabled.value)
    {
        reportRefused ("the touch at [" + number (x) + ", " + number (y) + "]", "the pad is veiled while a scene change runs");
        return;
    }

    // Scripts give y upward while the pad's start and delta values use y downward: y 0.25 becomes
    // 0.75.
    const float downY = 1.0f - y;

    // The first touch zeroes both deltas and records the start point instead of moving.
    if (! pressed)
    {
        pad.deltaX.value = 0.0f;
        pad.deltaY.value = 0.0f;
        pad.deltaX.action.perform();
        pad.deltaY.action.perform();
        pad.touch.hit.value = true;
        pad.touchStartX.value = x;
        pad.touchStartY.value = downY;
    }
    else
    {
        // A drag sends the change since the previous point, clamped to -1..1, and deltaY is
        // flipped back to upward: moving from y 0.2 to 0.5 gives downY 0.8 to 0.5, a difference of
        // -0.3, so deltaY is 0.3.
        pad.deltaX.set (std::clamp (x - lastX, -1.0f, 1.0f));
        pad.deltaY.set (-std::clamp (downY - lastY, -1.0f, 1.0f));
    }

    lastX = x;
    lastY = downY;
    pad.touch.x.value = x;
    pad.touch.y.value = y;
    pad.touch.x.action.perform();
    pad.touch.y.action.perform();

    // The hit action runs only for the first touch, after x and y have been stored and performed.
    if (! pressed)
        pad.touch.hit.action.perform();

    pressed = true;
}

void EventPlayer::release()
{
    auto& pad = viewModel.mainView.xyView;

    // The veil refuses presses and drags, never the end of a touch it let through.
    if (! pressed)
        return;

    pressed = false;
    pad.touch.hit.set (false);
}

void EventPlayer::reportRefused (const std::string& what, const std::string& why) const
{
    std::cerr << "render: at " << number (current != nullptr ? current->time : now) << " s " << what
              << " did nothing: " << why << "\n";
}

void EventPlayer::hitWidget (const Event& event)
{
    // Dereferenced without a check, relying on parseEvents having matched the name against the
    // same widget list.
    const auto& widget = *std::find_if (widgets.begin(), widgets.end(), [&] (const Widget& w) { return w.name == event.widget; });
    const auto why = std::visit ([] (auto* model) { return disabledReason (*model); }, widget.model);

    if (why.has_value())
    {
        // An empty hit prints as position.
        reportRefused ("\"" + event.widget + "\" " + (event.hit.empty() ? std::string ("position") : event.hit), *why);
        return;
    }

    // A click is both down and up, so it runs the press and then the release.
    const bool down = event.hit == "press" || event.hit == "click";
    const bool up = event.hit == "release" || event.hit == "click";

    if (auto* const* button = std::get_if<Button*> (&widget.model))
    {
        auto& b = **button;

        if (down && b.enabled)
            b.pressed.perform();

        if (up && b.enabled)
            b.released.perform();
    }
    else if (auto* const* nswitch = std::get_if<NSwitch*> (&widget.model))
    {
        auto& s = **nswitch;

        if (event.hit == "double")
            s.doubleHit.perform();

        // For a switch, hitIndex is set before each action; a click runs hitDown then hitUp on the
        // same segment, while "double" runs only doubleHit, since it is neither down nor up.
        for (auto* action : { down ? &s.hitDown : nullptr, up ? &s.hitUp : nullptr })
        {
            if (action != nullptr)
            {
                s.hitIndex = event.index;
                action->perform();
            }
        }
    }
    else
    {
        auto& s = **std::get_if<Slider*> (&widget.model);

        // A position sets the value and touches the slider, then lets go below; a hold stays
        // touched until a later release; a release only clears touched.
        if (event.hit != "release")
        {
            s.position = event.value;
            s.valueChanged.perform();
            s.valueSet.perform();
            s.touched = true;
            s.touchChanged.perform();
        }

        if (event.hit != "hold")
        {
            s.touched = false;
            s.touchChanged.perform();
        }
    }
}

} // namespace morvane::cli
