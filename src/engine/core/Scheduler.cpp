#include "engine/core/Scheduler.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Velloran {
namespace {

bool HasCome(double time, double now) {
    // Sixty frames of a sixtieth of a second must count as a second, whichever way the sum was rounded.
    constexpr double Tolerance = 1e-6;
    return now + Tolerance >= time;
}

bool IsDue(const RoutineTask& task) {
    if (task.waitKind == Delay::Kind::EndOfFrame) return false;
    if (task.waitFrame == Time::Frame()) return false;
    return HasCome(task.wakeTime, task.waitKind == Delay::Kind::Scaled ? Time::Now() : Time::RealNow());
}

} // namespace

bool RoutineTask::IsRunning() const {
    const Component* component = ended ? nullptr : owner.Get();
    return component && component->routineEpoch == epoch;
}

Scheduler::~Scheduler() {
    for (const auto& task : tasks) task->ended = true;
    Sweep();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const auto task = std::make_shared<RoutineTask>();
    task->owner = owner;
    task->epoch = owner.routineEpoch;
    task->resumePoint = routine.frame;
    routine.frame.promise().task = task.get();
    task->routine = std::move(routine);
    tasks.push_back(task);
    Resume(*task);
    return RoutineHandle(task);
}

void Scheduler::DestroyLater(Node& node, float seconds) {
    doomed.push_back({node, Time::Now() + seconds});
}

// These loops count, because what they run may add to the list.
void Scheduler::RunDue() {
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        if (tasks[i]->IsRunning() && IsDue(*tasks[i])) Resume(*tasks[i]);
    }
    for (std::size_t i = 0, count = doomed.size(); i < count; ++i) {
        if (doomed[i].node && HasCome(doomed[i].time, Time::Now())) doomed[i].node->Destroy();
    }
}

void Scheduler::RunEndOfFrame() {
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        if (tasks[i]->waitKind == Delay::Kind::EndOfFrame && tasks[i]->IsRunning()) Resume(*tasks[i]);
    }
}

void Scheduler::Sweep() {
    std::erase_if(tasks, [](const auto& task) {
        if (task->IsRunning()) return false;
        // A handle may keep the task for long; it must not keep the routine's variables too.
        task->routine = {};
        return true;
    });
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.node; });
}

void Scheduler::Resume(RoutineTask& task) {
    Component& owner = *task.owner;
    task.resumePoint.resume();
    if (!task.routine.frame.done()) return;
    task.ended = true;
    try {
        task.routine.await_resume();
    } catch (...) {
        owner.LogCurrentException();
    }
}

} // namespace Velloran
