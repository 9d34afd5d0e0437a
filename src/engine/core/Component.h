#pragma once

#include <bitset>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Velloran {

class Collider;
class Node;
enum class Keep;

/// The calls that a component can get every frame.
enum class Phase { PhysicsStep, Update, Animate, LateUpdate, Count };

/// A piece of behaviour on a node. Override the hooks; never call them, nor the ones of this class from an override.
/// An exception that escapes a hook or a routine is logged, and the game goes on.
class Component : public Object {
public:
    Node& GetNode() const { return *node; }

    /// The component's own switch.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Switched on and on an active node: between `OnEnable` and `OnDisable`.
    bool IsLive() const { return live; }

    /// Runs the routine to its first wait. It stops when the node is deactivated or destroyed, and does not start on
    /// a node that is.
    RoutineHandle Run(Routine routine);
    /// Calls `action` after that much scaled time, unless stopped like a routine.
    RoutineHandle CallAfter(float seconds, std::function<void()> action);
    void StopRoutines() { ++routineEpoch; }

protected:
    /// Once, when the node is first active. Settings are in place; other components may not be created yet.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, at the beginning of the first frame that finds the component live.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that was created.
    virtual void OnDestroy() {}

    /// The component has just been put on its node, active or not. For the engine's own components.
    virtual void OnAttach() {}
    virtual void OnParentChanged(Keep /*keep*/) {}

private:
    friend class Node;
    friend class PhysicsWorld;
    friend class Scheduler;
    friend class Stage;
    friend class Ui;
    friend struct RoutineTask;

    // A component that does not override one of these drops out of that phase on the first call.
    virtual void OnPhysicsStep() { Skip(Phase::PhysicsStep); }
    virtual void OnUpdate() { Skip(Phase::Update); }
    /// After routines; for animators and fades.
    virtual void OnAnimate() { Skip(Phase::Animate); }
    virtual void OnLateUpdate() { Skip(Phase::LateUpdate); }

    /// The node's collider has begun to touch `other`, and both are solid.
    virtual void OnContact(Collider& /*other*/) {}
    /// The node's collider has begun to overlap `other`, and one of them is a trigger.
    virtual void OnTrigger(Collider& /*other*/) {}

    virtual void OnAppPause() {}
    virtual void OnAppResume() {}
    virtual void OnAppQuit() {}

    template <class Hook, class... Args>
    void Call(Hook hook, Args&... args) {
        try {
            (this->*hook)(args...);
        } catch (...) {
            LogCurrentException();
        }
    }

    void LogCurrentException() const;
    void Skip(Phase phase) { skippedPhases.set(static_cast<std::size_t>(phase)); }
    void Create();
    /// Enables or disables the component, so that it agrees with its switch and its node.
    void Refresh();

    enum class State { New, Creating, Created };

    Node* node = nullptr;
    State state = State::New;
    bool enabled = true;
    bool live = false;
    bool started = false;
    std::bitset<static_cast<std::size_t>(Phase::Count)> skippedPhases;
    unsigned routineEpoch = 0;
};

} // namespace Velloran
