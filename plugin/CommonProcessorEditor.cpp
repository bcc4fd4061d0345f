#include "plugin/CommonProcessorEditor.h"

#include "abstract_ui/AnimationController.h"
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/CommonLookAndFeel.h"
#include "abstract_ui/RootComponent.h"
#include "abstract_ui/Typefaces.h"
#include "plugin/CommonProcessor.h"

namespace morvane
{

void installProgramLook()
{
    // The same values at every opening; the typeface is loaded once per process.
    auto& scheme = *AbstractUI::ColorScheme::instance();
    scheme.typeface = AbstractUI::getNunitoFont();
    scheme.accent = juce::Colour::fromString ("0xff358389");
    scheme.background = juce::Colour::fromString ("0xFF202020");
    AbstractUI::DefaultCommonLookAndFeel()->updateColorScheme();

    // Set again at every opening: a host that shut JUCE's GUI down and started it again
    // since the last editor has a new desktop with the stock look. No editor takes it back.
    juce::LookAndFeel::setDefaultLookAndFeel (AbstractUI::DefaultCommonLookAndFeel());
}

namespace
{
    ViewModel::ViewModel& rootViewModelOf (CommonProcessor& processor)
    {
        installProgramLook();
        return processor.controller.data.viewModel;
    }
} // namespace

CommonProcessorEditor::CommonProcessorEditor (CommonProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , processor (owner)
    , application (rootViewModelOf (owner))
    , rootComponent (&application)
{
    AbstractUI::AnimationController::instance()->addUser();
    setResizable (true, false);
    setSize (defaultWidth, defaultHeight);
    setWantsKeyboardFocus (true);
    // Tab and shift+Tab go round this window's controls in reading order.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    rootComponent.setVisible (true);
    addAndMakeVisible (rootComponent);

    AbstractUI::registerRootComponent (*this);
    application.viewModel.dialogParent = this;
}

CommonProcessorEditor::~CommonProcessorEditor()
{
    // The instance's file dialog belongs to this window: it closes with it.
    if (application.viewModel.dialogParent == this)
    {
        application.viewModel.dialogParent = nullptr;
        application.viewModel.fileChooser.reset();
    }

    AbstractUI::unregisterRootComponent (*this);
    AbstractUI::AnimationController::instance()->removeUser();
}

void CommonProcessorEditor::resized()
{
    rootComponent.setBounds (getLocalBounds());
}

//==============================================================================
juce::AudioProcessorEditor* CommonProcessor::createEditor()
{
    return new CommonProcessorEditor (*this);
}

} // namespace morvane
