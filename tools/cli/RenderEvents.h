#pragma once

#include "WidgetTable.h"

#include "app/controllers/SetupController.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvane::cli
{

/** The highest tempo a render takes, beats per minute. */
constexpr double maximumTempo = 1000.0;
/** The farthest song position a render takes, quarter notes either side of 0. */
constexpr double maximumPosition = 1000000.0;

/** What a transport event changes on the host's play head; keys left out keep their value. */
struct TransportChange
{
    std::optional<bool> playing;
    std::optional<double> ppq;
    std::optional<double> bpm;
    std::optional<std::pair<int, int>> signature;  // numerator, denominator
};

/** One scripted input of a render: a host parameter, the host's tempo, incoming MIDI, a touch
    of the pad or a widget hit.
*/
struct Event
{
    enum class Kind
    {
        parameter,  // "param", "value"
        touch,      // "touch": [x, y], y upward
        release,    // "touch": null
        widget,     // "widget" with "hit", "index" or "position"
        tempo,      // "tempo": the host's beats per minute from then on, in value
        program,    // "program" (and "channel"): a Program Change coming in from the host
        transport,  // "transport": the host's play head starts, stops, seeks or changes tempo or signature
        bypass,     // "bypass": the host bypasses the plug-in from then on (true) or no more (false), in value
        key         // "key": a key pressed while the editor has the keyboard focus, in hit
    };

    double time = 0.0;
    Kind kind = Kind::parameter;
    int parameter = 0;
    float value = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    std::string widget;
    std::string hit;          // "press", "release", "click", "double", "position" or "hold" (a slider pressed at a position); a key's name
    std::uint64_t index = 0;  // segment of a switch; a Program Change's program
    int channel = 1;          // a Program Change's channel, 1..16
    std::string file;         // the answer of a file dialog the hit opens; empty cancels it
    TransportChange transport;
};

/** Reads an events document: a JSON array of events, returned by time. Throws a line naming
    the bad entry for malformed events, unknown names and hits the widget does not take.
*/
std::vector<Event> parseEvents (const std::string& text);

/** Performs events on the processor's view models as the editor's views do for a user's input.
    A hit on a disabled widget, or a touch the pad's veil refuses, does nothing, as on the
    page, and says so on standard error. Message thread.
*/
class EventPlayer
{
public:
    explicit EventPlayer (ViewModel::ViewModel& viewModel);

    void perform (const Event& event);

    /** A desktop without windows: a dialog takes its answer from the event being performed,
        a message box is printed on standard error, no browser is opened, and delays run in
        the render's time (advanceTo), so that a render never depends on the clock.
    */
    Desktop scriptedDesktop();

    /** Runs the delayed functions that are due at the render's time seconds. */
    void advanceTo (double seconds);

private:
    void touch (float x, float y);
    void release();
    void hitWidget (const Event& event);
    /** One line on standard error: the event's time, what it tried and why nothing happened. */
    void reportRefused (const std::string& what, const std::string& why) const;

    ViewModel::ViewModel& viewModel;
    std::vector<Widget> widgets;
    const Event* current = nullptr;
    double now = 0.0;
    std::vector<std::pair<double, std::function<void()>>> delayed;  // due time, function
    bool pressed = false;
    float lastX = 0.0f;  // the pointer's previous position, y downward
    float lastY = 0.0f;
};

} // namespace morvane::cli
