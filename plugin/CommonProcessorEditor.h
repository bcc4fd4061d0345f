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
class CommonProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int defaultWidth = 932;
    static constexpr int defaultHeight = 430;

    explicit CommonProcessorEditor (CommonProcessor& owner);
    ~CommonProcessorEditor() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    CommonProcessor& processor;
    View::Application application;
    AbstractUI::AbstractUIComponent rootComponent;
    /** This window's tooltips, after the usual delay; it belongs to the window, so each
        instance's editor has its own.
    */
    juce::TooltipWindow tooltipWindow { this, 700 };
};

/** Sets the interface's look for the whole process: the embedded typeface, the accent and
    background colours, the common look and feel as JUCE's default. Message thread.
*/
void installProgramLook();

} // namespace morvane
