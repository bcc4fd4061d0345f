#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace AbstractUI
{

class ActionFunction;

/** A synchronous, thread-safe observer list.

    perform() runs every subscribed ActionFunction's fn on the calling thread
    while the lock is held, so a subscriber must never perform, subscribe to or
    unsubscribe from the action that is calling it.
*/
class Action
{
public:
    Action() = default;
    virtual ~Action();

    /** Subscribes every subscriber of other to this action (each runs once). */
    Action (const Action& other);
    Action& operator= (const Action& other);

    /** Moves every subscriber of other to this action (each runs once). */
    Action (Action&& other);
    Action& operator= (Action&& other);

    void addActionFunction (ActionFunction* function);
    void removeActionFunction (ActionFunction* function);

    /** Calls the first function, every subscriber, then the last function; allocates nothing.
        Any thread.
    */
    void perform();

    mutable std::mutex lock;
    std::unordered_map<std::uint64_t, ActionFunction*> subscribers;
    /** Run before and after every subscriber (a user's input bracketed as one step); at most
        one each, set through ActionFunction::subscribeFirstTo and subscribeLastTo. Guarded by lock.
    */
    ActionFunction* first = nullptr;
    ActionFunction* last = nullptr;

private:
    friend class ActionFunction;

    std::vector<ActionFunction*> copySubscribers (const char* failureLine, bool withFirstAndLast = false) const;
    void setFirstOrLast (ActionFunction* function, bool isFirst);
    void takeSubscribersOf (const Action& other, Action* moveFrom);
};

/** A reaction that can be subscribed to any number of actions.

    Destroying either side of a subscription ends it on both sides. Destroying an
    ActionFunction waits for a perform() of its actions running on another thread.
*/
class ActionFunction
{
public:
    using Function = std::function<void()>;

    explicit ActionFunction (Function function = [] {});
    virtual ~ActionFunction();

    ActionFunction (const ActionFunction&) = delete;
    ActionFunction& operator= (const ActionFunction&) = delete;

    /** Subscribes, then calls fn once so that the subscriber takes the current state. */
    ActionFunction* subscribeTo (Action& action);
    /** subscribeTo for each non-null action, in order. */
    ActionFunction* subscribeTo (const std::vector<Action*>& actions);
    ActionFunction* subscribeWithoutUpdateTo (Action& action);
    /** Subscribes without running, to run before (or after) every other subscriber of action,
        in place of the function that held that place.
    */
    ActionFunction* subscribeFirstTo (Action& action);
    ActionFunction* subscribeLastTo (Action& action);
    void unsubscribeFrom (Action& action);

    virtual void _update();

    std::mutex lock;
    std::unordered_map<std::uint64_t, Action*> subscriptions;
    Function fn;

private:
    bool subscribe (Action& action, const char* failureLine);
    ActionFunction* subscribeFirstOrLast (Action& action, bool isFirst);
};

/** An ActionFunction that subscribes to one action on construction and runs once. */
class SubscribeActionFunction : public ActionFunction
{
public:
    SubscribeActionFunction (Action& action, const Function& function);
};

/** An ActionFunction that subscribes to one action on construction without running. */
class SubscribeWithoutUpdateToActionFunction : public ActionFunction
{
public:
    SubscribeWithoutUpdateToActionFunction (Action& action, const Function& function);
};

} // namespace AbstractUI
