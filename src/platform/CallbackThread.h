#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Velloran::Platform {

/// Runs callbacks in order on a thread of its own, and finishes them before it goes.
class CallbackThread {
public:
    void Post(std::function<void()> callback);
    /// Returns once all that was posted so far has run.
    void Flush();

private:
    void Work(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any posted;
    std::deque<std::function<void()>> pending;
    // Last, so that it starts after the rest and is joined before that goes.
    std::jthread thread{[this](const std::stop_token& stop) { Work(stop); }};
};

} // namespace Velloran::Platform
