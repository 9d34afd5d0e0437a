/*
 * Takes a component through creation, enabling and disabling, and starts its routines. `Refresh`
 * compares whether the component should be live with whether it is, and calls a hook only on a
 * difference.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Stage.h"

namespace Velloran {
namespace {

Routine DelayedCall(float seconds, std::function<void()> action) {
    co_await Wait(seconds);
    action();
}

} // namespace

void Component::SetEnabled(bool value) {
    enabled = value;
    Refresh();
}

RoutineHandle Component::Run(Routine routine) {
    if (!node->IsActiveInTree()) return {};
    return Scheduler::Get().Start(*this, std::move(routine));
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> action) {
    return Run(DelayedCall(seconds, std::move(action)));
}

void Component::LogCurrentException() const {
    Log::Error("Exception on '{}': {}", node->Name(), Log::DescribeCurrentException());
}

void Component::Create() {
    if (state != State::New || !node->IsActiveInTree()) return;
    // During `OnCreate`, a nested `Create` returns at once, and `SetEnabled` only sets the switch.
    state = State::Creating;
    Call(&Component::OnCreate);
    if (!IsAlive()) return;
    state = State::Created;
    Stage::Get().Enlist(*this);
}

void Component::Refresh() {
    const bool shouldLive = state == State::Created && enabled && node->IsActiveInTree();
    if (shouldLive == live) return;
    // Set before the hook runs, so that an `OnEnable` which switches the component off gets its
    // `OnDisable`.
    live = shouldLive;
    if (live && !started) Stage::Get().QueueStart(*this);
    Call(live ? &Component::OnEnable : &Component::OnDisable);
}

} // namespace Velloran
