/*
 * Checks what the editor's widgets offer to screen readers and the keyboard through
 * AbstractUIComponent. Every widget must have a non-empty tooltip, and its accessibility role,
 * title and value interface must fit its kind. Layout components must be ignored, and every entry
 * of tooltipTable must point at a widget one of the pages shows. Further tests cover the Tab
 * order, a button's tooltip by enabled state, holding a button with Space or Return, choosing
 * switch segments with arrows, and slider steps. The fixture builds a whole Application on one
 * ViewModel inside a juce window that acts as a keyboard focus container.
 */
#include "app/views/Tooltips.h"

#include "abstract_ui/AbstractUIComponent.h"
#include "abstract_ui/ButtonView.h"
#include "abstract_ui/IndexedOptionValueView.h"
#include "abstract_ui/NSwitchView.h"
#include "abstract_ui/SliderView.h"
#include "app/views/Application.h"
#include "app/views/XYView.h"

#include <gtest/gtest.h>

#include <set>

namespace morvane::View
{

namespace
{
    namespace Widget = AbstractUI::View;

    /** Both pages of a new editor, 932 x 430, with their components; every panel's views are
        built with the page, open or not.
    */
    struct EditorPages : testing::Test
    {
        EditorPages()
        {
            // Making the window a keyboard focus container lets its traverser walk all components
            // inside it.
            window.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
            window.setBounds (0, 0, 932, 430);
            // The root gets the window's bounds before it is added, so every widget already has a
            // size when the tests read frames and focus order.
            root.setBounds (window.getLocalBounds());
            window.addAndMakeVisible (root);
        }

        /** Every component under component, depth first. */
        static void collect (AbstractUI::AbstractUIComponent& component, std::vector<AbstractUI::AbstractUIComponent*>& all)
        {
            // Adds the parent before its children, so the root itself is included.
            all.push_back (&component);

            // Each entry maps a view to the component built for it; only the component is followed
            // down.
            for (auto& [view, child] : component.children)
                collect (*child, all);
        }

        ViewModel::ViewModel model;
        Application application { model };
        juce::Component window;
        AbstractUI::AbstractUIComponent root { &application };
    };

    // x and y are fractions of the view's size, so 0.5 asks for the middle; the text is read as
    // UTF-8 so non-ASCII titles compare correctly.
    juce::String tooltipOf (AbstractUI::ViewBase& view, float x = 0.5f)
    {
        return juce::String::fromUTF8 (view.tooltipAt (x, 0.5f).c_str());
    }

    /** Checks one widget's tooltip and what its accessibility handler says; returns its model. */
    const void* checkWidget (AbstractUI::AbstractUIComponent& component)
    {
        // Runs checks that depend on the widget's kind and returns the address of its model, the
        // same identity that tooltipTable entries point at.
        auto& view = *component.view;
        const auto handler = component.createAccessibilityHandler();
        const auto role = handler->getRole();
        const auto tooltip = tooltipOf (view);
        SCOPED_TRACE (tooltip);
        EXPECT_TRUE (tooltip.isNotEmpty());

        if (auto* button = dynamic_cast<Widget::Button*> (&view))
        {
            const auto& m = button->model;
            SCOPED_TRACE (m.title);
            // A toggling button must report the toggle role, and its checked state must follow
            // on.value.
            EXPECT_EQ (role, m.toggles ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::button);
            EXPECT_EQ (handler->getTitle(), tooltip) << "the name is the tooltip's words";
            EXPECT_EQ (handler->getCurrentState().isCheckable(), m.toggles);
            EXPECT_EQ (handler->getCurrentState().isChecked(), m.toggles && m.on.value);
            EXPECT_NE (handler->getActions().contains (juce::AccessibilityActionType::press), false);
            // The component's enabled state must follow the model's enabled flag.
            EXPECT_EQ (component.isEnabled(), m.enabled);
            return &m;
        }

        if (auto* slider = dynamic_cast<Widget::Slider*> (&view))
        {
            EXPECT_EQ (role, juce::AccessibilityRole::slider);
            EXPECT_EQ (handler->getTitle(), tooltip);
            auto* value = handler->getValueInterface();
            // Each check tests for nullptr first, so a missing value interface fails the assertion
            // without dereferencing.
            EXPECT_TRUE (value != nullptr && value->getRange().isValid());
            EXPECT_TRUE (value != nullptr && value->getCurrentValueAsString().isNotEmpty());
            return &slider->model;
        }

        if (auto* choice = dynamic_cast<Widget::NSwitch*> (&view))
        {
            const auto& m = choice->model;
            EXPECT_EQ (role, juce::AccessibilityRole::group);
            // A switch's accessible title comes from its model's tooltip rather than from
            // tooltipAt.
            EXPECT_EQ (handler->getTitle(), juce::String::fromUTF8 (m.tooltip.c_str()));
            EXPECT_TRUE (m.tooltip.size() > 0);
            EXPECT_TRUE (handler->getValueInterface() != nullptr);
            EXPECT_EQ (m.segmentTooltips.size(), m.options.size()) << "one tooltip per segment";

            // Samples the centre of each segment; with four options x is 0.125, 0.375, 0.625 and
            // 0.875, and each tooltip must start with that segment's option text.
            for (size_t i = 0; i < m.options.size(); ++i)
                EXPECT_TRUE (tooltipOf (view, (static_cast<float> (i) + 0.5f) / static_cast<float> (m.options.size()))
                                 .startsWith (juce::String::fromUTF8 (m.options[i].c_str())))
                    << "segment " << m.options[i];

            return &m;
        }

        if (auto* list = dynamic_cast<Widget::IndexedOptionValue*> (&view))
        {
            EXPECT_EQ (role, juce::AccessibilityRole::list);
            EXPECT_TRUE (handler->getValueInterface() != nullptr);
            return &list->model;
        }

        // A reference cast, which is reached only by the remaining widget kind that isWidget
        // accepts.
        auto& pad = dynamic_cast<XYView&> (view);
        EXPECT_EQ (role, juce::AccessibilityRole::group);
        EXPECT_EQ (handler->getTitle(), tooltip);
        // A fresh pad reports both axes at 0% and no touch.
        EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "x 0%, y 0%, released");
        return &pad.viewModel;
    }

    // Accepts the same five kinds that checkWidget handles.
    bool isWidget (const AbstractUI::ViewBase& view)
    {
        return dynamic_cast<const Widget::Button*> (&view) || dynamic_cast<const Widget::Slider*> (&view)
               || dynamic_cast<const Widget::NSwitch*> (&view) || dynamic_cast<const Widget::IndexedOptionValue*> (&view)
               || dynamic_cast<const XYView*> (&view);
    }
} // namespace

TEST_F (EditorPages, EveryWidgetOfBothPagesAndThePanelsExplainsItselfAndTheTableNamesNoOther)
{
    std::vector<AbstractUI::AbstractUIComponent*> all;
    collect (root, all);
    std::set<const void*> shown;

    for (auto* component : all)
    {
        // Anything that is not a widget must be ignored by screen readers.
        if (isWidget (*component->view))
            shown.insert (checkWidget (*component));
        else
            EXPECT_EQ (component->createAccessibilityHandler()->getRole(), juce::AccessibilityRole::ignored)
                << "layouts leave their widgets to the screen reader";
    }

    // Fewer would mean the tree walk missed the pages or the panels.
    EXPECT_GT (shown.size(), 100u);

    for (const auto& entry : tooltipTable (model))
        std::visit ([&] (auto* widget) { EXPECT_EQ (shown.count (widget), 1u) << "no page shows: " << entry.text; },
                    entry.widget);
}

TEST_F (EditorPages, ADisabledButtonSaysWhyAndAToggleSaysItsState)
{
    auto& jump = model.mainView.jumpButton;
    Widget::Button view (jump);
    // The tooltip changes with enabled: disabled it says when the button can be used, enabled it
    // says what it does.
    jump.enabled = false;
    EXPECT_EQ (view.tooltipAt (0.5f, 0.5f), "jump: only while a scene change runs");

    jump.enabled = true;
    EXPECT_EQ (view.tooltipAt (0.5f, 0.5f), "jump: end the scene change at once");

    auto& ping = model.mainView.pingButton;
    Widget::Button pingView (ping);
    AbstractUI::AbstractUIComponent component (&pingView);
    ping.on.set (true);
    // A handler created after on.set must report the button as checked.
    EXPECT_TRUE (component.createAccessibilityHandler()->getCurrentState().isChecked());
}

TEST_F (EditorPages, TabVisitsTheShownPageInReadingOrderAndGoesOnFromEveryStop)
{
    auto traverser = window.createKeyboardFocusTraverser();
    const auto order = traverser->getAllComponents (&window);
    ASSERT_GE (order.size(), 8u) << "pad, hold mode, setup and the page toggles";

    const auto viewOfStop = [] (juce::Component* c) { return dynamic_cast<AbstractUI::AbstractUIComponent&> (*c).view; };
    // The pad must take the first stop.
    EXPECT_TRUE (dynamic_cast<XYView*> (viewOfStop (order.front())) != nullptr) << "the pad first";

    for (auto* stop : order)
    {
        EXPECT_FALSE (stop->getLocalBounds().isEmpty()) << "nothing collapsed takes the focus";
        EXPECT_TRUE (isWidget (*viewOfStop (stop))) << "only widgets take the focus";
    }

    // Rows top to bottom, each left to right.
    for (size_t i = 1; i < order.size(); ++i)
    {
        // Maps each stop's bounds into window coordinates, so stops under different parents can be
        // compared.
        const auto previous = window.getLocalArea (order[i - 1], order[i - 1]->getLocalBounds());
        const auto next = window.getLocalArea (order[i], order[i]->getLocalBounds());
        // Each stop must lie lower than the one before it or further right.
        EXPECT_TRUE (next.getY() > previous.getY() || next.getX() > previous.getX())
            << tooltipOf (*viewOfStop (order[i - 1])) << " before " << tooltipOf (*viewOfStop (order[i]));
    }

    // Tab goes on from each stop to the next (from the last the window comes round to the first).
    for (size_t i = 1; i < order.size(); ++i)
    {
        // Next and previous must be inverse: each adjacent pair must be linked both ways.
        EXPECT_EQ (traverser->getNextComponent (order[i - 1]), order[i]);
        EXPECT_EQ (traverser->getPreviousComponent (order[i]), order[i - 1]);
    }
}

// A key held is a button held: "toggle" plays from the key's press (repeats included) to its
// release, or until the focus leaves.
TEST_F (EditorPages, SpaceOrReturnHoldsTheFocusedControlUntilLetGo)
{
    auto& toggle = model.mainView.toggleButton;
    // Records "v" for each press and "^" for each release, in order.
    std::string events;
    AbstractUI::SubscribeWithoutUpdateToActionFunction pressed (toggle.pressed, [&] { events += "v"; });
    AbstractUI::SubscribeWithoutUpdateToActionFunction released (toggle.released, [&] { events += "^"; });
    Widget::Button button (toggle);
    AbstractUI::AbstractUIComponent component (&button);

    EXPECT_TRUE (component.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (component.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));  // the key repeats
    EXPECT_EQ (events, "v");
    // A key state change with no key down ends the hold and releases the button.
    component.keyStateChanged (false);
    EXPECT_EQ (events, "v^");

    EXPECT_TRUE (component.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    // Losing focus while a key is held also releases the button.
    component.focusLost (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (events, "v^v^");
    EXPECT_FALSE (component.keyPressed (juce::KeyPress (juce::KeyPress::tabKey))) << "Tab moves on";

    // While disabled, neither the key press nor its release reaches the button.
    toggle.enabled = false;
    component.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey));
    component.keyStateChanged (false);
    EXPECT_EQ (events, "v^v^");
}

TEST_F (EditorPages, ASwitchSegmentIsChosenWithArrowsAndPressedWithSpace)
{
    auto& holdMode = model.mainView.holdModeSwitch;
    std::vector<std::uint64_t> presses;
    // Records which segment each hitUp reports.
    AbstractUI::SubscribeWithoutUpdateToActionFunction pressed (holdMode.hitUp, [&] { presses.push_back (holdMode.hitIndex); });
    Widget::NSwitch view (holdMode);
    AbstractUI::AbstractUIComponent component (&view);

    // Trace: Space presses segment 0, two rights move to 2, Return presses 2, three lefts go 1, 0
    // and then wrap to 3, and Space presses 3.
    component.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    component.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey));

    EXPECT_EQ (presses, (std::vector<std::uint64_t> { 0, 2, 3 })) << "left from the first comes round to the last";
}

TEST_F (EditorPages, ASliderStepsByOnePercentOrTenWithShift)
{
    auto& transition = model.mainView.transitionSlider;
    Widget::Slider view (transition);
    AbstractUI::AbstractUIComponent component (&view);
    // The transition slider starts at position 0.1.
    const auto startValue = transition.position;

    // Right adds 0.01, giving 0.11; Shift with Down then subtracts 0.10, giving 0.01, which is the
    // start minus 0.09.
    component.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    EXPECT_NEAR (transition.position, startValue + 0.01f, 1e-6f);
    component.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_NEAR (transition.position, startValue - 0.09f, 1e-6f);
    // End jumps straight to the top of the range, position 1.0.
    component.keyPressed (juce::KeyPress (juce::KeyPress::endKey));
    EXPECT_EQ (transition.position, 1.0f);

    const auto handler = component.createAccessibilityHandler();
    // The value interface works in seconds on the 0..10 range, so 2.5 s sets position 0.25.
    handler->getValueInterface()->setValue (2.5);
    EXPECT_NEAR (transition.position, 0.25f, 1e-6f) << "a screen reader sets the value in seconds";
}

} // namespace morvane::View
