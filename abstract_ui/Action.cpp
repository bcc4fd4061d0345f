/*
 * Records each subscription on both sides: an Action maps ActionFunction addresses to functions
 * and an ActionFunction maps Action addresses to actions, so whichever side is destroyed can
 * remove itself from the other. Each change takes one side's lock at a time through lockOrReport,
 * which prints a line and skips the change when locking throws. perform() runs the first function,
 * the map's subscribers and the last function while the action's lock is held. Copying an action
 * subscribes its subscribers to the copy and runs each once; moving also unsubscribes them from
 * the source.
 */
#include "abstract_ui/Action.h"

#include <cstdio>
#include <initializer_list>
#include <system_error>

namespace AbstractUI
{

namespace
{
    std::uint64_t keyOf (const void* object)
    {
        // Addresses serve as keys, so subscribing the same function twice keeps one entry.
        return static_cast<std::uint64_t> (reinterpret_cast<std::uintptr_t> (object));
    }

    /** Locks m; a lock that fails prints the operation's line and returns a guard that owns nothing. */
    std::unique_lock<std::mutex> lockOrReport (std::mutex& m, const char* failureLine)
    {
        try
        {
            // std::mutex::lock reports failure by throwing std::system_error, which is caught
            // below.
            return std::unique_lock<std::mutex> (m);
        }
        catch (const std::system_error&)
        {
            std::printf ("%s\n", failureLine);
            // An empty unique_lock owns nothing, so callers check owns_lock before touching
            // guarded state.
            return {};
        }
    }
} // namespace

//==============================================================================
Action::~Action()
{
    // Unsubscribing takes the functions' locks, so our own lock is released first.
    for (auto* function : copySubscribers ("Action ~Action() mutex error", true))
        function->unsubscribeFrom (*this);
}

Action::Action (const Action& other)
{
    // Only the map's subscribers are copied; first and last stay with other.
    takeSubscribersOf (other, nullptr);
}

Action& Action::operator= (const Action& other)
{
    if (this != &other)
        takeSubscribersOf (other, nullptr);

    return *this;
}

Action::Action (Action&& other)
{
    // Each subscriber joins this action before leaving other, so it stays subscribed to one of the
    // two throughout.
    takeSubscribersOf (other, &other);
}

Action& Action::operator= (Action&& other)
{
    if (this != &other)
        takeSubscribersOf (other, &other);

    return *this;
}

void Action::takeSubscribersOf (const Action& other, Action* moveFrom)
{
    // The subscriber list is a snapshot taken under other's lock, which is released before
    // subscribing, since subscribing takes this action's lock and the function's lock.
    for (auto* function : other.copySubscribers ("Action copy mutex error"))
    {
        function->subscribeTo (*this);

        if (moveFrom != nullptr)
            function->unsubscribeFrom (*moveFrom);
    }
}

std::vector<ActionFunction*> Action::copySubscribers (const char* failureLine, bool withFirstAndLast) const
{
    std::vector<ActionFunction*> result;
    const auto guard = lockOrReport (lock, failureLine);

    if (! guard.owns_lock())
        return result;

    // Two extra places leave room for first and last without reallocating.
    result.reserve (subscribers.size() + 2);

    for (const auto& entry : subscribers)
        result.push_back (entry.second);

    for (auto* function : { first, last })
        if (withFirstAndLast && function != nullptr)
            result.push_back (function);

    return result;
}

void Action::setFirstOrLast (ActionFunction* function, bool isFirst)
{
    const auto guard = lockOrReport (lock, "Action setFirstOrLast() mutex error");

    // The previous first or last function is replaced but keeps its own record of this action.
    if (guard.owns_lock())
        (isFirst ? first : last) = function;
}

void Action::addActionFunction (ActionFunction* function)
{
    const auto guard = lockOrReport (lock, "Action addActionFunction() mutex error");

    if (guard.owns_lock())
        subscribers[keyOf (function)] = function;
}

void Action::removeActionFunction (ActionFunction* function)
{
    const auto guard = lockOrReport (lock, "Action removeActionFunction() mutex error");

    if (! guard.owns_lock())
        return;

    // Erasing an unknown function changes nothing.
    subscribers.erase (keyOf (function));

    // A function set as first or last is cleared as well, so perform never calls a removed
    // function.
    for (auto* place : { &first, &last })
        if (*place == function)
            *place = nullptr;
}

void Action::perform()
{
    const auto guard = lockOrReport (lock, "Action perform() mutex error");

    if (! guard.owns_lock())
        return;

    if (first != nullptr)
        first->fn();

    // Order among the map's subscribers is that of the unordered map, not the order of
    // subscribing.
    for (const auto& entry : subscribers)
        entry.second->fn();

    if (last != nullptr)
        last->fn();
}

//==============================================================================
ActionFunction::ActionFunction (Function function) : fn (std::move (function)) {}

ActionFunction::~ActionFunction()
{
    auto guard = lockOrReport (lock, "Action ~ActionFunction() mutex error");

    // Our lock stays held while each action's lock is taken (function, then action).
    for (const auto& entry : subscriptions)
        entry.second->removeActionFunction (this);

    subscriptions.clear();
}

bool ActionFunction::subscribe (Action& action, const char* failureLine)
{
    // The action side is added first, then the subscription is recorded here under this function's
    // lock.
    action.addActionFunction (this);

    const auto guard = lockOrReport (lock, failureLine);

    if (! guard.owns_lock())
        return false;

    subscriptions[keyOf (&action)] = &action;
    return true;
}

ActionFunction* ActionFunction::subscribeTo (Action& action)
{
    // fn runs only when the subscription was recorded here; a failed lock leaves the action side
    // added but skips the initial call.
    if (subscribe (action, "Action ~subscribeTo() mutex error"))
        fn();

    return this;
}

ActionFunction* ActionFunction::subscribeTo (const std::vector<Action*>& actions)
{
    for (auto* action : actions)
        if (action != nullptr)
            subscribeTo (*action);

    return this;
}

ActionFunction* ActionFunction::subscribeWithoutUpdateTo (Action& action)
{
    subscribe (action, "Action ~subscribeWithoutUpdateTo() mutex error");
    return this;
}

ActionFunction* ActionFunction::subscribeFirstTo (Action& action)
{
    // Unlike subscribeTo, these do not run fn when subscribing.
    return subscribeFirstOrLast (action, true);
}

ActionFunction* ActionFunction::subscribeLastTo (Action& action)
{
    return subscribeFirstOrLast (action, false);
}

ActionFunction* ActionFunction::subscribeFirstOrLast (Action& action, bool isFirst)
{
    action.setFirstOrLast (this, isFirst);
    const auto guard = lockOrReport (lock, "Action subscribeFirstOrLast() mutex error");

    if (guard.owns_lock())
        subscriptions[keyOf (&action)] = &action;

    return this;
}

void ActionFunction::unsubscribeFrom (Action& action)
{
    // Removes this function from the action's map and from its first and last places before
    // forgetting the action here.
    action.removeActionFunction (this);

    const auto guard = lockOrReport (lock, "Action unsubscribeFrom() mutex error");

    if (guard.owns_lock())
        subscriptions.erase (keyOf (&action));
}

void ActionFunction::_update()
{
    fn();
}

//==============================================================================
SubscribeActionFunction::SubscribeActionFunction (Action& action, const Function& function)
    : ActionFunction (function)
{
    subscribeTo (action);
}

SubscribeWithoutUpdateToActionFunction::SubscribeWithoutUpdateToActionFunction (Action& action,
                                                                                const Function& function)
    : ActionFunction (function)
{
    subscribeWithoutUpdateTo (action);
}

} // namespace AbstractUI
