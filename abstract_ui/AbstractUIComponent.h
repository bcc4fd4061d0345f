#pragma once

#include "abstract_ui/JUCEImplementation.h"
#include "abstract_ui/ViewBase.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace AbstractUI
{

/** The JUCE component of one view.

    It mirrors the view's frame, visibility and input flags, draws the view through its
    JUCEImplementation, turns mouse events into hits, and makes a child component for
    every subview, so the component tree follows the view tree. Repaint requests and
    bounds changes may come from any thread; they are moved to the message thread.
    Made and destroyed on the message thread; the view must outlive its component.
*/
class AbstractUIComponent : public juce::Component, public juce::TooltipClient
{
public:
    explicit AbstractUIComponent (ViewBase* viewToShow);
    /** Detaches the view's callbacks, so that later changes of the view reach nothing. */
    ~AbstractUIComponent() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    /** The view's tooltip where the mouse is. */
    juce::String getTooltip() override;

    /** Draws the focus ring while the component has the keyboard focus, or while shown is
        set: pictures of the interface, made without a display, show it that way.
    */
    void showFocusRing (bool shown);

    /** Hit bookkeeping of the mouse handlers for the contact id (pointer source index
        plus one) at position, in this component's pixels.
    */
    void hitDown (std::uint64_t id, juce::Point<int> position);
    void hitDrag (std::uint64_t id, juce::Point<int> position);
    void hitUp (std::uint64_t id, juce::Point<int> position);
    void hitDouble (std::uint64_t id, juce::Point<int> position);

    std::mutex childrenLock;
    std::unordered_map<const ViewBase*, std::unique_ptr<AbstractUIComponent>> children;
    ViewBase* view;
    JUCEImplementation implementation;
    /** A repaint job is queued for the message thread and has not run yet. */
    std::atomic<bool> repaintQueued { false };

private:
    void requestRepaint();
    /** Redraws the widget and tells a screen reader that its state or value may have changed. */
    void showChange();
    void syncBounds();
    void applyBounds();
    void updateFocusStop();
    void addChildFor (ViewBase& subview);
    void removeChildFor (ViewBase& subview);
    Hit hitAt (std::uint64_t id, juce::Point<int> position) const;
    /** Moves a held contact to position and announces the change; null when id is not held. */
    Hit* moveHeldHit (std::uint64_t id, juce::Point<int> position);

    const SafePointer<AbstractUIComponent> self;
    bool focusRingShown = false;
};

} // namespace AbstractUI
