#pragma once
// Timed sequences: C++20 coroutines owned by a component (StartCoroutine) and resumed by the
// frame loop when what they wait for has happened.
//
//   IEnumerator Blink() {
//       co_await WaitForSecondsRealtime(0.5f);
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await Fade();               // another sequence, run to its end
//   }
//
// Sequence code is member functions or free functions taking arguments by value: a capturing
// coroutine lambda dies before its frame does.

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Child };

// The phase of the frame in which sequences are resumed.
enum class RoutinePhase { Update, EndOfFrame };

class IEnumerator {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;          // game or real time to reach
        long long sinceFrame = 0;  // frame in which the wait began
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;  // owned while waiting on it
        std::exception_ptr error;

        IEnumerator get_return_object() {
            return IEnumerator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    IEnumerator() = default;
    explicit IEnumerator(Handle h) : handle_(h) {}
    IEnumerator(IEnumerator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    IEnumerator& operator=(IEnumerator&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    IEnumerator(const IEnumerator&) = delete;
    IEnumerator& operator=(const IEnumerator&) = delete;
    ~IEnumerator() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Runs the sequence until its first wait. Throws what the sequence threw.
    void Begin();
    // Resumes the sequence if what it waits for has happened. Returns true once it has ended.
    // Throws what the sequence threw.
    bool Advance(RoutinePhase phase);

    // Awaiting a sequence runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What the awaitables below need from the frame loop.
struct RoutineClock {
    static double GameTime();
    static double RealTime();
    static long long Frame();
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(IEnumerator::Handle h) {
        auto& p = h.promise();
        p.wait = kind;
        p.sinceFrame = RoutineClock::Frame();
        if (kind == WaitKind::GameTime) p.until = RoutineClock::GameTime() + seconds;
        if (kind == WaitKind::RealTime) p.until = RoutineClock::RealTime() + seconds;
        p.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes after this frame has been rendered.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Seconds of game time: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Seconds of real time: the time scale does not matter.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
// Resumes in the first frame (after this one) in which the condition holds.
// The condition may capture only what is trivially destructible (`this`, raw pointers,
// numbers): GCC 12 destroys some temporaries of a co_await expression twice, which is
// harmless for those but corrupts, say, a captured shared_ptr's count. Read owned state
// through `this` instead.
template <class Condition>
requires std::is_trivially_destructible_v<Condition> && std::is_invocable_r_v<bool, Condition&> detail::WaitAwaiter
WaitUntil(Condition condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}
template <class Condition>
requires std::is_trivially_destructible_v<Condition> && std::is_invocable_r_v<bool, Condition&> detail::WaitAwaiter
WaitWhile(Condition condition) {
    return {WaitKind::Condition, 0, [condition]() mutable { return !condition(); }};
}

}  // namespace Engine
