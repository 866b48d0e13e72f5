#include "platform/engine/Coroutine.h"

#include "platform/engine/Time.h"

namespace Engine {
namespace {

void RethrowIfFailed(IEnumerator::Handle h) {
    if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
}

bool WaitIsOver(IEnumerator::promise_type& p, RoutinePhase phase) {
    if (p.wait == WaitKind::EndOfFrame) return phase == RoutinePhase::EndOfFrame;
    if (phase != RoutinePhase::Update) return false;
    // Every other wait lasts at least until the next frame.
    if (RoutineClock::Frame() <= p.sinceFrame) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return RoutineClock::GameTime() + Time::kDueTolerance >= p.until;
        case WaitKind::RealTime:
            return RoutineClock::RealTime() + Time::kDueTolerance >= p.until;
        case WaitKind::Condition:
            return !p.condition || p.condition();
        default:
            return false;
    }
}

// Resumes h (and the sequence it waits on, innermost first). True when h has ended.
bool Step(IEnumerator::Handle h, RoutinePhase phase) {
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
        if (!Step(p.child, phase)) return false;
        auto child = std::exchange(p.child, {});
        // The child's failure ends the parent too: it stands for the parent's own code.
        std::exception_ptr error = std::exchange(child.promise().error, nullptr);
        child.destroy();
        if (error) std::rethrow_exception(error);
    } else if (!WaitIsOver(p, phase)) {
        return false;
    }
    p.wait = WaitKind::None;
    p.condition = nullptr;
    h.resume();
    RethrowIfFailed(h);
    return h.done();
}

}  // namespace

double RoutineClock::GameTime() { return Time::timeAsDouble(); }
double RoutineClock::RealTime() { return Time::realtimeSinceStartupAsDouble(); }
long long RoutineClock::Frame() { return Time::frameCount(); }

void IEnumerator::Begin() {
    if (!handle_ || handle_.done()) return;
    handle_.resume();
    RethrowIfFailed(handle_);
}

bool IEnumerator::Advance(RoutinePhase phase) {
    if (!handle_ || handle_.done()) return true;
    return Step(handle_, phase);
}

bool IEnumerator::await_suspend(Handle parent) {
    Handle child = Release();
    if (!child) return false;
    child.resume();
    if (child.done()) {
        std::exception_ptr error = std::exchange(child.promise().error, nullptr);
        child.destroy();
        if (error) std::rethrow_exception(error);
        return false;  // ran to its end at once: the parent goes on without waiting
    }
    auto& p = parent.promise();
    p.wait = WaitKind::Child;
    p.child = child;
    return true;
}

}  // namespace Engine
