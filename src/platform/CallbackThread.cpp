/*
 * Post queues callbacks under the mutex and Work takes them off one at a time, so Flush can wait
 * for a marker that it queues behind the others.
 */
#include "platform/CallbackThread.h"

#include <future>

namespace Velloran::Platform {

void CallbackThread::Post(std::function<void()> callback) {
    const std::scoped_lock lock(mutex);
    pending.push_back(std::move(callback));
    posted.notify_one();
}

void CallbackThread::Flush() {
    const auto reached = std::make_shared<std::promise<void>>();
    const std::future<void> done = reached->get_future();
    Post([reached] { reached->set_value(); });
    done.wait();
}

void CallbackThread::Work(const std::stop_token& stop) {
    for (;;) {
        std::unique_lock lock(mutex);
        // After a stop request this still gives true until the queue is empty.
        if (!posted.wait(lock, stop, [this] { return !pending.empty(); })) return;
        const std::function<void()> callback = std::move(pending.front());
        pending.pop_front();
        // Unlocked first, so that the callback can itself post.
        lock.unlock();
        if (callback) callback();
    }
}

} // namespace Velloran::Platform
