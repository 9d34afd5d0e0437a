#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Velloran {

struct RoutineTask;

/// A function that spans frames. Hand it to `Component::Run`, or `co_await` it from another routine to run it as a
/// part of that one. It takes values or `Ref`s, never references, and is never itself a capturing lambda.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame frame) const noexcept { return frame.promise().caller; }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(Frame caller) const;
    void await_resume() const;

private:
    friend class Scheduler;
    explicit Routine(Frame created) : frame(created) {}

    Frame frame;
};

/// A routine that was started. Dropping the handle leaves it running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineTask> started) : task(std::move(started)) {}

    bool IsRunning() const;
    /// Harmless when nothing runs. A routine that stops itself goes on to its next wait.
    void Stop();

private:
    std::shared_ptr<RoutineTask> task;
};

/// What a routine waits for; made by the four functions below.
struct Delay {
    enum class Kind { Scaled, Real, EndOfFrame };
    Kind kind = Kind::Real;
    float seconds = 0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame waiter) const;
    void await_resume() const {}
};

/// Seconds of scaled time, which stands still while the game is paused. Zero still waits a frame.
[[nodiscard]] inline Delay Wait(float seconds) {
    return {Delay::Kind::Scaled, seconds};
}

[[nodiscard]] inline Delay WaitRealtime(float seconds) {
    return {Delay::Kind::Real, seconds};
}

[[nodiscard]] inline Delay NextFrame() {
    return WaitRealtime(0);
}

/// Until this frame has been drawn; asked for after that, until the next one has.
[[nodiscard]] inline Delay EndOfFrame() {
    return {Delay::Kind::EndOfFrame, 0};
}

/// One frame of a tween: gets the share of the time that has passed, 0 to 1, and may return false to end it early.
/// It is made only from a named lambda, as GCC 12 destroys one written inside a `co_await` expression twice.
class TweenStep {
public:
    template <class Step>
    requires std::is_invocable_v<Step&, float> TweenStep(Step& step)
        : call([step](float t) mutable {
              if constexpr (std::is_void_v<std::invoke_result_t<Step&, float>>) {
                  step(t);
                  return true;
              } else {
                  return static_cast<bool>(step(t));
              }
          }) {}

    bool Apply(float t) const { return call(t); }

private:
    std::function<bool(float)> call;
};

/// Each frame, beginning at once: counts the frame's scaled time, calls `step` and waits for the next frame.
/// The last step is given exactly 1.
Routine Tween(float seconds, TweenStep step);
Routine TweenRealtime(float seconds, TweenStep step);
/// Like `Tween`, but counts a frame's time after its step: the first step is given 0 and none is given 1.
Routine TweenFromZero(float seconds, TweenStep step);

} // namespace Velloran
