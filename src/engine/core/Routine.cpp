/*
 * Links routines to the scheduler through their shared task. Awaiting a Delay records there which
 * frame to resume and when; awaiting another routine runs it at once as part of the same task.
 * Stopping only flags the task, and the scheduler frees its frames later.
 */
#include "engine/core/Routine.h"

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace Velloran {
namespace {

Routine TweenOn(float (*frameTime)(), float seconds, TweenStep step) {
    float elapsed = 0;
    do {
        elapsed += frameTime();
        // Of a 1 second tween, 1.02 elapsed is clamped to 1 and ends the loop after one more wait.
        // With zero seconds, `step` gets a single 1.
        if (!step.Apply(seconds > 0 ? Clamp01(elapsed / seconds) : 1)) co_return;
        co_await NextFrame();
    } while (elapsed < seconds);
}

} // namespace

Routine::Frame Routine::await_suspend(Frame caller) const {
    // The inner routine's own waits go through this task, so it must be set before the frame runs.
    frame.promise().task = caller.promise().task;
    frame.promise().caller = caller;
    return frame;
}

void Routine::await_resume() const {
    // An error in an awaited routine surfaces in its caller; from the outermost one,
    // Scheduler::Resume logs it.
    if (frame.promise().error) std::rethrow_exception(frame.promise().error);
}

bool RoutineHandle::IsRunning() const {
    return task && task->IsRunning();
}

void RoutineHandle::Stop() {
    if (task) task->ended = true;
}

void Delay::await_suspend(Routine::Frame waiter) const {
    RoutineTask& task = *waiter.promise().task;
    task.resumePoint = waiter;
    task.waitKind = kind;
    task.waitFrame = Time::Frame();
    task.wakeTime = (kind == Kind::Scaled ? Time::Now() : Time::RealNow()) + seconds;
}

Routine Tween(float seconds, TweenStep step) {
    return TweenOn(Time::Delta, seconds, std::move(step));
}

Routine TweenRealtime(float seconds, TweenStep step) {
    return TweenOn(Time::RealDelta, seconds, std::move(step));
}

Routine TweenFromZero(float seconds, TweenStep step) {
    float elapsed = 0;
    while (elapsed < seconds) {
        if (!step.Apply(elapsed / seconds)) co_return;
        elapsed += Time::Delta();
        co_await NextFrame();
    }
}

} // namespace Velloran
