/*
 * Guards a first-in, first-out list with one mutex; `Pop` hands an action out for the caller to
 * run after the lock is gone.
 */
#include "services/ads/MainThreadQueue.h"

namespace Velloran::Fizzlark {

void MainThreadQueue::Push(Action action) {
    const std::scoped_lock lock(mutex);
    if (action && !closed) actions.push_back(std::move(action));
}

MainThreadQueue::Action MainThreadQueue::Pop() {
    const std::scoped_lock lock(mutex);
    if (actions.empty()) return {};
    Action oldest = std::move(actions.front());
    actions.pop_front();
    return oldest;
}

void MainThreadQueue::Close() {
    // Declared before the lock, so the dropped actions are destroyed after the mutex is released.
    std::list<Action> dropped;
    const std::scoped_lock lock(mutex);
    closed = true;
    dropped.swap(actions);
}

} // namespace Velloran::Fizzlark
