#pragma once

#include "abstract_ui/AbstractUIComponent.h"
#include "app/views/Application.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace morvane
{

class CommonProcessor;

/** The plug-in's window: the root view on the processor's view models, 932 x 430 at first,
    resizable by the host.

    Several instances in one process each open their own editor: what the process shares
    (the look, the animation service, the fallback dialog parent) is set up by whichever
    editor comes first and outlives any one of them. Message thread.
*/
class CommonProcessorEditor : public juce::AudioProcessorEditor, private juce::FocusChangeListener
{
public:
    static constexpr int defaultWidth = 932;
    static constexpr int defaultHeight = 430;
    /** The smallest window: the strip of small buttons around the pad. */
    static constexpr int minimumWidth = 400;
    static constexpr int minimumHeight = 50;
    /** Larger than any screen; a stored size beyond it is taken as this. */
    static constexpr int maximumSide = 8192;

    explicit CommonProcessorEditor (CommonProcessor& owner);
    ~CommonProcessorEditor() override;

    void paint (juce::Graphics&) override {}
    /** Lays the page out at the new size and keeps the size in the project (Setup::editorWidth
        and editorHeight), so that the next editor of this instance opens at it.
    */
    void resized() override;
    /** Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo while the editor has the keyboard focus;
        Tab and shift+Tab take the focus from the editor to its first or last control.
    */
    bool keyPressed (const juce::KeyPress& key) override;
    /** A click anywhere on the page gives the editor the keys (the widgets never take the focus
        from a click, so no ring shows) and takes the focus from a control tabbed to before.
    */
    void mouseDown (const juce::MouseEvent& event) override;

    CommonProcessor& processor;
    View::Application application;
    AbstractUI::AbstractUIComponent rootComponent;
    /** This window's tooltips, after the usual delay; it belongs to the window, so each
        instance's editor has its own.
    */
    juce::TooltipWindow tooltipWindow { this, 700 };

private:
    /** The standalone app's window takes the focus itself when it is activated: it hands the
        keys on to the editor.
    */
    void globalFocusChanged (juce::Component* focused) override;
    bool focusEdgeStop (bool first);
};

/** Sets the interface's look for the whole process: the embedded typeface, the accent and
    background colours, the common look and feel as JUCE's default. Message thread.
*/
void installProgramLook();

} // namespace morvane
