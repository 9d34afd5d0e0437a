#pragma once

#include <functional>
#include <list>
#include <mutex>

namespace Velloran::Fizzlark {

/// Work that any thread leaves for the main one, in order of arrival.
class MainThreadQueue {
public:
    using Action = std::function<void()>;

    /// Drops an empty action, and any that comes after `Close`.
    void Push(Action action);
    /// The oldest action, or an empty one when none is left.
    Action Pop();
    /// Drops what is waiting, here and now, so that it is not freed by whichever thread lets go of the queue last.
    void Close();

private:
    std::mutex mutex;
    std::list<Action> actions;
    bool closed = false;
};

} // namespace Velloran::Fizzlark
