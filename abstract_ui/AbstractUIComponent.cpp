/*
 * Binds one ViewBase to a JUCE component and keeps the two in step. The constructor copies the
 * view's JUCE callbacks, installs the view's change, resize and subview hooks under the view's
 * callbackLock, and builds a child component for each existing subview, so the component tree
 * follows the view tree; the destructor swaps those hooks for empty ones. Changes reported on
 * other threads reach the message thread through callAsync jobs that hold a SafePointer, so a job
 * whose component is gone does nothing. Mouse events become hits in the view's unit space, held by
 * the view from down to up, while painting, keys and accessibility go to the copied callbacks.
 */
#include "abstract_ui/AbstractUIComponent.h"

#include "abstract_ui/WidgetDrawing.h"

#include <cmath>

namespace AbstractUI
{

namespace
{
    bool onMessageThread()
    {
        return juce::MessageManager::existsAndIsCurrentThread();
    }

    /** Truncates toward zero; NaN and sizes beyond any screen are clamped, since converting
        them to an integer would be undefined.
    */
    int toPixels (float v)
    {
        // Examples: 3.7 gives 3, -2.5 gives -2, NaN gives 0 and 1e9 is clamped to 16777216 before
        // truncation.
        constexpr float limit = 16777216.0f;
        return std::isnan (v) ? 0 : static_cast<int> (juce::jlimit (-limit, limit, v));
    }

    juce::Rectangle<int> pixelsOf (const Frame& f)
    {
        return { toPixels (f.x), toPixels (f.y), toPixels (f.width), toPixels (f.height) };
    }

    std::uint64_t idOf (const juce::MouseEvent& e)
    {
        // Pointer source index 0 becomes contact id 1, so contact ids start at 1.
        return static_cast<std::uint64_t> (e.source.getIndex()) + 1;
    }
} // namespace

AbstractUIComponent::AbstractUIComponent (ViewBase* viewToShow)
    : view (viewToShow)
    , self (this)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (view->implementation.holds<JUCEImplementation>())
        implementation = view->implementation.get<JUCEImplementation>();

    implementation.fnInit (*this);

    {
        // Held until the subtree is attached, so no widget redraws through half-replaced callbacks.
        const std::lock_guard<std::mutex> guard (view->callbackLock);

        // The hooks capture this; the destructor replaces them under the same lock before this
        // goes away.
        view->onDataChanged = [this] { requestRepaint(); };
        view->onResized = [this] { syncBounds(); };
        view->onSubViewBaseAdded = [this] (ViewBase& subview) { addChildFor (subview); };
        view->onSubViewBaseRemoved = [this] (ViewBase& subview) { removeChildFor (subview); };

        // Subviews already present get components here; later ones arrive through
        // onSubViewBaseAdded.
        for (auto* subview : view->getSubViewBases())
            addChildFor (*subview);

        const auto bounds = getBounds().toFloat();
        // The view's frame starts from the component's current bounds; the onResized call below
        // then reaches syncBounds, which applies the frame back to the component and repaints.
        view->setFrame ({ bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() });
        view->onViewImplementationResized();
        view->onResized();
    }

    repaint();
    // A click gives no focus, so the ring shows only where the keyboard went.
    setMouseClickGrabsKeyboardFocus (false);
    // Runs after the callbacks are copied, since the focus stop depends on fnKey.
    updateFocusStop();
}

void AbstractUIComponent::updateFocusStop()
{
    // Only widgets that take keys, and only while they have room: a layout collapses the
    // buttons that mean nothing in the current mode to no width.
    setWantsKeyboardFocus (implementation.fnKey != nullptr && ! getLocalBounds().isEmpty());
}

AbstractUIComponent::~AbstractUIComponent()
{
    const std::lock_guard<std::mutex> guard (view->callbackLock);
    view->onDataChanged = [] {};
    view->onResized = [] {};
    view->onSubViewBaseAdded = [] (ViewBase&) {};
    view->onSubViewBaseRemoved = [] (ViewBase&) {};
}

//==============================================================================
void AbstractUIComponent::requestRepaint()
{
    // On the message thread the change is shown at once, with no queued job.
    if (onMessageThread())
    {
        showChange();
        return;
    }

    // Requests coalesce until the queued job runs; it repaints with whatever changed by then.
    if (repaintQueued.exchange (true))
        return;

    // The job holds the SafePointer rather than this, so it is harmless if the component was
    // destroyed before it runs.
    const auto queued = juce::MessageManager::callAsync ([target = self]
                                                         {
                                                             if (auto* component = target.getComponent())
                                                             {
                                                                 // The flag is cleared before showing the change, so
                                                                 // a request arriving during showChange queues a
                                                                 // fresh job.
                                                                 component->repaintQueued = false;
                                                                 component->showChange();
                                                             }
                                                         });

    // When the job could not be queued the flag is cleared again; otherwise every later request
    // would be dropped.
    if (! queued)
        repaintQueued = false;
}

void AbstractUIComponent::showChange()
{
    repaint();

    if (implementation.fnAccessibility == nullptr)
        return;

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void AbstractUIComponent::syncBounds()
{
    if (onMessageThread())
    {
        applyBounds();
        // Only the message-thread path also reports a data change; the queued path applies the
        // bounds alone.
        view->onDataChanged();
        return;
    }

    juce::MessageManager::callAsync ([target = self]
                                     {
                                         if (auto* component = target.getComponent())
                                             component->applyBounds();
                                     });
}

void AbstractUIComponent::applyBounds()
{
    setBounds (pixelsOf (view->getFrame()));
    setVisible (view->isVisible());

    const bool acceptsClicks = view->isEnabled() && ! view->isIgnoringHit();
    // Both flags follow the view, so a disabled or hit-ignoring view blocks clicks for its whole
    // subtree as well.
    setInterceptsMouseClicks (acceptsClicks, acceptsClicks);

    repaint();
    view->onViewImplementationResized();
}

void AbstractUIComponent::addChildFor (ViewBase& subview)
{
    // Subviews added from another thread get no component here.
    if (! onMessageThread())
        return;

    // The child is built before childrenLock is taken; its constructor builds its own subtree.
    auto child = std::make_unique<AbstractUIComponent> (&subview);
    const std::lock_guard<std::mutex> guard (childrenLock);
    auto& slot = children[&subview];

    // A duplicate add replaces the old child: it leaves the component tree before the assignment
    // below destroys it.
    if (slot != nullptr)
        removeChildComponent (slot.get());

    slot = std::move (child);
    slot->setVisible (true);
    addChildComponent (slot.get());
}

void AbstractUIComponent::removeChildFor (ViewBase& subview)
{
    if (! onMessageThread())
        return;

    const std::lock_guard<std::mutex> guard (childrenLock);
    const auto found = children.find (&subview);

    if (found != children.end())
    {
        removeChildComponent (found->second.get());
        // Erasing destroys the child, whose destructor detaches the subview's hooks.
        children.erase (found);
    }
}

//==============================================================================
void AbstractUIComponent::paint (juce::Graphics& g)
{
    implementation.fnPaint (*this, g);

    // The ring is drawn after the widget, so it lies on top.
    if (focusRingShown || hasKeyboardFocus (false))
        WidgetDrawing::drawFocusRing (g, getLocalBounds());
}

bool AbstractUIComponent::keyPressed (const juce::KeyPress& key)
{
    // Returning false without fnKey lets the key go on to parent components.
    return implementation.fnKey != nullptr && implementation.fnKey (key);
}

bool AbstractUIComponent::keyStateChanged (bool)
{
    implementation.fnKeyState();
    // Always false, so key-state changes keep travelling up the hierarchy.
    return false;
}

void AbstractUIComponent::focusGained (FocusChangeType)
{
    repaint();
}

void AbstractUIComponent::focusLost (FocusChangeType)
{
    // Key-state events stop arriving once focus is gone, so the implementation is told of the
    // change here.
    implementation.fnKeyState();
    repaint();
}

void AbstractUIComponent::showFocusRing (bool shown)
{
    focusRingShown = shown;
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> AbstractUIComponent::createAccessibilityHandler()
{
    // Views that only hold others leave their widgets to the screen reader directly.
    if (implementation.fnAccessibility == nullptr)
        return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);

    return implementation.fnAccessibility (*this);
}

juce::String AbstractUIComponent::getTooltip()
{
    const auto mouse = getMouseXYRelative().toFloat();
    // The clamp to 1 avoids dividing by zero for an empty component; e.g. mouse x 50 on a width of
    // 200 asks for 0.25.
    const auto w = static_cast<float> (std::max (1, getWidth()));
    const auto h = static_cast<float> (std::max (1, getHeight()));
    return juce::String::fromUTF8 (view->tooltipAt (mouse.x / w, mouse.y / h).c_str());
}

void AbstractUIComponent::resized()
{
    // Bounds that came from the view's own frame need no second layout of its subtree.
    if (pixelsOf (view->getFrame()) != getBounds())
    {
        const auto bounds = getBounds().toFloat();
        view->setFrame ({ bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() });
    }

    updateFocusStop();
    // Runs after the focus stop is updated, on every resize, whether or not the frame changed.
    view->onViewImplementationResized();
}

//==============================================================================
Hit AbstractUIComponent::hitAt (std::uint64_t id, juce::Point<int> position) const
{
    const auto f = view->getFrame();
    Hit hit;
    hit.id = id;
    // Positions are fractions of the view's frame: x 30 on a frame of width 120 gives 0.25.
    hit.x = static_cast<float> (position.x) / f.width;
    hit.y = static_cast<float> (position.y) / f.height;
    // A new contact starts where it is, so start equals the current position.
    hit.startX = hit.x;
    hit.startY = hit.y;
    return hit;
}

void AbstractUIComponent::hitDown (std::uint64_t id, juce::Point<int> position)
{
    const auto hit = hitAt (id, position);
    // The hit is stored before onHitDown runs, so the handler can already look it up by id.
    view->addHit (hit);
    view->onViewChanged();
    view->onHitDown (hit);
    repaint();
}

Hit* AbstractUIComponent::moveHeldHit (std::uint64_t id, juce::Point<int> position)
{
    // Drags and releases of a contact whose down this component never saw are ignored.
    if (! view->hasHit (id))
        return nullptr;

    auto& stored = view->getMutableHit (id);
    const auto now = hitAt (id, position);
    // Only the current position moves; startX and startY keep the position of the down.
    stored.x = now.x;
    stored.y = now.y;
    repaint();
    view->onViewChanged();
    return &stored;
}

void AbstractUIComponent::hitDrag (std::uint64_t id, juce::Point<int> position)
{
    if (auto* stored = moveHeldHit (id, position))
    {
        view->onHitChange (*stored);
        repaint();
    }
}

void AbstractUIComponent::hitUp (std::uint64_t id, juce::Point<int> position)
{
    if (auto* stored = moveHeldHit (id, position))
    {
        // The view no longer holds the contact while its onHitUp runs.
        const auto released = *stored;
        view->removeHit (id);
        view->onHitUp (released);
    }
}

void AbstractUIComponent::hitDouble (std::uint64_t id, juce::Point<int> position)
{
    auto hit = hitAt (id, position);
    // A double click carries no start position, and it is never added to the view's held hits.
    hit.startX = 0.0f;
    hit.startY = 0.0f;
    view->onHitDouble (hit);
    repaint();
}

//==============================================================================
void AbstractUIComponent::mouseEnter (const juce::MouseEvent&)
{
    // Hover is set even for a view whose component ignores clicks, since enter and exit do not
    // depend on the intercept flags.
    view->setHover (true);
}

void AbstractUIComponent::mouseExit (const juce::MouseEvent&)
{
    view->setHover (false);
}

void AbstractUIComponent::mouseDown (const juce::MouseEvent& e)
{
    hitDown (idOf (e), e.getPosition());
}

void AbstractUIComponent::mouseDrag (const juce::MouseEvent& e)
{
    hitDrag (idOf (e), e.getPosition());
}

void AbstractUIComponent::mouseUp (const juce::MouseEvent& e)
{
    hitUp (idOf (e), e.getPosition());
}

void AbstractUIComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    hitDouble (idOf (e), e.getPosition());
}

} // namespace AbstractUI
