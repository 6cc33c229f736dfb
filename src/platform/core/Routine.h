#pragma once
// Timed routines: C++20 coroutines that wait for game time, real time, the
// next frame, the next fixed step, a condition, or another routine.
//
//   Routine IEBlink() {
//       while (true) { co_await Seconds(0.5f); Toggle(); }
//   }
//   StartRoutine(IEBlink());
//
// A routine runs at once up to its first wait. Game-time, real-time, frame and
// condition waits resume in the frame's routine pass (after Update), at the
// earliest in the next frame; fixed-step waits resume after the next physics
// step. Refs held across a co_await must be checked again after it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace korvath {

class Component;

namespace detail {

enum class WaitKind : uint8_t { Running, Frame, GameTime, RealTime, Condition, FixedStep };

// One started routine: the chain of frames from the started coroutine down to
// the innermost nested routine, and what that innermost one waits for.
struct RoutineRecord {
    std::coroutine_handle<> top;    // owns the chain
    std::coroutine_handle<> leaf;   // resumed next
    Component* owner = nullptr;
    WaitKind wait = WaitKind::Running;
    uint64_t frame = 0;             // frame in which it last suspended
    uint64_t fixedStep = 0;         // fixed step count when it last suspended
    double until = 0;               // game or real time to wait for
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

} // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto& p = h.promise();
                    // A failed nested routine stops the whole chain instead of returning to its caller.
                    if (p.continuation && !(p.record && p.record->stopped)) return p.continuation;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested: the caller resumes when it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    // Internal: hands the frame to the scheduler.
    Handle Release() { auto h = handle_; handle_ = nullptr; return h; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

// Refers to a started routine; empty when starting failed. Safe to keep after
// the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}
    bool IsRunning() const;
    std::shared_ptr<detail::RoutineRecord> record() const { return record_.lock(); }

private:
    std::weak_ptr<detail::RoutineRecord> record_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double duration = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

// Game time (scaled): twice as fast at time scale 2, frozen at 0.
inline detail::WaitAwaiter Seconds(float seconds) { return {detail::WaitKind::GameTime, seconds}; }
// Real time: unaffected by the time scale.
inline detail::WaitAwaiter RealSeconds(float seconds) { return {detail::WaitKind::RealTime, seconds}; }
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frame, 0}; }
inline detail::WaitAwaiter NextFixedStep() { return {detail::WaitKind::FixedStep, 0}; }
// Checked at once, then once per frame until it holds.
inline detail::ConditionAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }

} // namespace korvath
