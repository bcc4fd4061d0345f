#include "plugin/CommonProcessorEditor.h"

#include "abstract_ui/AnimationController.h"
#include "abstract_ui/ColorScheme.h"
#include "abstract_ui/CommonLookAndFeel.h"
#include "abstract_ui/RootComponent.h"
#include "abstract_ui/Typefaces.h"
#include "app/views/KeyCommands.h"
#include "plugin/CommonProcessor.h"

#include <algorithm>
#include <utility>

namespace morvane
{

void installProgramLook()
{
    // The same values at every opening; the typeface is loaded once per process.
    auto& scheme = *AbstractUI::ColorScheme::instance();
    scheme.typeface = AbstractUI::getNunitoFont();
    // A light accent under dark text: both the page's light text and the accent's dark text
    // read at 4.5 : 1 and more.
    scheme.accent = juce::Colour::fromString ("0xff5fb3b9");
    scheme.background = juce::Colour::fromString ("0xFF202020");
    scheme.highlightedText = scheme.background;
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
    // The size first: limits set on the empty window would pass it through the smallest
    // arrangement (which ends a transform mode) and store that size.
    const auto& setup = owner.controller.data.dataModel.setup;
    const auto width = std::clamp ((int) std::min<std::uint64_t> (setup.editorWidth.value, maximumSide), minimumWidth, maximumSide);
    const auto height = std::clamp ((int) std::min<std::uint64_t> (setup.editorHeight.value, maximumSide), minimumHeight, maximumSide);
    setResizable (true, false);
    setSize (width, height);
    setResizeLimits (minimumWidth, minimumHeight, maximumSide, maximumSide);
    setWantsKeyboardFocus (true);
    // Tab and shift+Tab go round this window's controls in reading order.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    rootComponent.setVisible (true);
    addAndMakeVisible (rootComponent);

    AbstractUI::registerRootComponent (*this);
    application.viewModel.dialogParent = this;
    addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

CommonProcessorEditor::~CommonProcessorEditor()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    removeMouseListener (this);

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
    auto& setup = processor.controller.data.dataModel.setup;

    for (auto [value, size] : { std::pair { &setup.editorWidth, getWidth() }, std::pair { &setup.editorHeight, getHeight() } })
        if (value->value != (std::size_t) size)
            value->set ((std::size_t) size);
}

namespace
{
/** The key as the key commands name it: "ctrl+", "shift+", then the lower-case letter. */
std::string keyCommandName (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    std::string name;

    if (modifiers.isCommandDown())
        name += "ctrl+";

    if (modifiers.isShiftDown())
        name += "shift+";

    const auto code = key.getKeyCode();

    if (code >= 'A' && code <= 'Z')
        name += static_cast<char> (code - 'A' + 'a');
    else if (code >= 'a' && code <= 'z')
        name += static_cast<char> (code);
    else if (code == juce::KeyPress::escapeKey)
        name += "escape";

    return name;
}
} // namespace

bool CommonProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::tabKey) && hasKeyboardFocus (false))
        return focusEdgeStop (! key.getModifiers().isShiftDown());

    return ViewModel::performKeyCommand (application.viewModel, keyCommandName (key));
}

bool CommonProcessorEditor::focusEdgeStop (bool first)
{
    const auto stops = createKeyboardFocusTraverser()->getAllComponents (this);

    if (stops.empty())
        return false;

    (first ? stops.front() : stops.back())->grabKeyboardFocus();
    return true;
}

void CommonProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent == nullptr || ! event.eventComponent->hasKeyboardFocus (false))
        grabKeyboardFocus();
}

void CommonProcessorEditor::globalFocusChanged (juce::Component* focused)
{
    if (focused != nullptr && focused != this && focused == getTopLevelComponent() && isShowing())
        grabKeyboardFocus();
}

//==============================================================================
juce::AudioProcessorEditor* CommonProcessor::createEditor()
{
    return new CommonProcessorEditor (*this);
}

} // namespace morvane
