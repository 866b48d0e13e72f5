/*
 * Runs a component's life hooks, its coroutines and its delayed calls, catching exceptions so that
 * one failing hook does not stop the caller. Stopping or cancelling only sets a flag on the entry;
 * SweepRoutines later erases flagged entries. That lets user code start, stop and cancel work from
 * inside a running step while the Advance methods walk the lists by index. Handles carry an owner
 * reference and an id, and report nothing running once either can no longer be found.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

// Runs a hook; an escaping exception is logged with the component and the hook it came from.
template <class F>
void CallHook(const Component& c, const char* hook, F&& body) {
    try {
        body();
    } catch (...) {
        std::string where = std::string(c.GetTypeName()) + "." + hook;
        if (c.gameObject()) where += " on " + c.gameObject()->Path();
        LogEscapedException(where, std::current_exception());
    }
}

}  // namespace

// The owner is looked up on each call, so a handle may outlive its component and then simply
// answers false.
bool Coroutine::IsRunning() const {
    Component* c = owner.Get();
    return c && c->IsCoroutineRunning(id);
}

bool Invocation::IsPending() const {
    Component* c = owner.Get();
    return c && c->IsInvocationPending(id);
}

void Invocation::Cancel() const {
    if (Component* c = owner.Get()) c->CancelInvoke(*this);
}

Component::Component() = default;

Component::~Component() {
    // A component may be destroyed after the runtime is gone; then there is nothing to unregister
    // from.
    if (Runtime::HasCurrent()) Runtime::Current().Unregister(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !markedForDestroy_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Runtime::HasCurrent()) Runtime::Current().NoteHierarchyChange();
    // Outside these states the new value is only stored and no hook runs. The awoken_ test comes
    // first, so gameObject_ is not touched before Awake.
    if (!awoken_ || pendingAwake_ || markedForDestroy_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) RunEnable();
    else RunDisable();
}

void Component::RunAwake() {
    if (awoken_) return;
    // Set before the hook, so neither a nested call nor an exception can make Awake run twice.
    awoken_ = true;
    CallHook(*this, "Awake", [this] { Awake(); });
}

void Component::RunEnable() {
    // enabledState_ records whether OnEnable has run without a matching OnDisable. It is separate
    // from enabled_, the requested value, and keeps the two hooks strictly paired.
    if (enabledState_) return;
    enabledState_ = true;
    CallHook(*this, "OnEnable", [this] { OnEnable(); });
    if (!started_ && Runtime::HasCurrent()) Runtime::Current().QueueStart(this);
}

void Component::RunDisable() {
    if (!enabledState_) return;
    enabledState_ = false;
    CallHook(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunDestroy() {
    // OnDisable comes before OnDestroy. A component that never woke gets no OnDestroy, and others
    // get it once.
    RunDisable();
    if (!awoken_ || destroyHookRan_) return;
    destroyHookRan_ = true;
    CallHook(*this, "OnDestroy", [this] { OnDestroy(); });
}

Coroutine Component::StartCoroutine(IEnumerator routine) {
    if (!routine.Valid()) return {};
    // Only an inactive object or pending destruction refuses the start; a disabled component can
    // still run coroutines.
    if (markedForDestroy_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{0}' is inactive!",
                   gameObject_ ? gameObject_->name() : std::string());
        return {};
    }
    uint64_t id = nextRoutineId_++;
    // Registered before its first step so the sequence can stop itself; the task is put in
    // place after the step because the list may grow (and move) while the step runs.
    routines_.push_back(RoutineEntry{id, IEnumerator{}});
    Runtime::Current().NoteTimedWork(this);
    IEnumerator running = std::move(routine);
    // Starts as true so that an exception, which skips the assignment below, ends the sequence.
    bool ended = true;
    CallHook(*this, "sequence", [&] {
        running.Begin();
        ended = running.Done();
    });
    // Only the end of the sequence sets stopped here; a stop requested during the first step is
    // kept, not overwritten.
    if (RoutineEntry* entry = FindRoutine(id)) {
        entry->task = std::move(running);
        if (ended) entry->stopped = true;
    }
    return Coroutine{Ref<Component>(this), id};
}

Component::RoutineEntry* Component::FindRoutine(uint64_t id) {
    for (auto& e : routines_)
        if (e.id == id) return &e;
    return nullptr;
}

bool Component::IsCoroutineRunning(uint64_t id) const {
    for (auto& e : routines_)
        if (e.id == id) return !e.stopped;
    return false;
}

void Component::StopCoroutine(const Coroutine& coroutine) {
    if (coroutine.owner.Get() != this) return;
    for (auto& e : routines_)
        if (e.id == coroutine.id) e.stopped = true;
}

void Component::StopAllCoroutines() {
    for (auto& e : routines_) e.stopped = true;
}

size_t Component::RunningCoroutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

void Component::AdvanceRoutines(RoutinePhase phase) {
    // Indices, not iterators: a sequence may start others, which appends to the list.
    size_t count = routines_.size();
    // The count is taken beforehand: if the first of two sequences starts a third, the third,
    // whose first step has already run, waits for the next call.
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        uint64_t id = routines_[i].id;
        // The task is taken out of the list while it runs, so growth of the list cannot move it
        // mid-step.
        IEnumerator running(routines_[i].task.Release());
        bool ended = true;
        CallHook(*this, "sequence", [&] { ended = running.Advance(phase); });
        // The list may have grown (and moved) while the step ran.
        if (RoutineEntry* entry = FindRoutine(id)) {
            entry->task = std::move(running);
            if (ended) entry->stopped = true;
        }
        // Once a step deactivates or destroys the object, the remaining sequences do not advance
        // in this pass.
        if (markedForDestroy_ || !gameObject_->activeInHierarchy()) break;
    }
}

// Must not run during AdvanceRoutines or AdvanceInvokes: erasing entries would shift the indices
// those loops use.
void Component::SweepRoutines() {
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

Invocation Component::Invoke(std::string name, std::function<void()> action, float delay) {
    uint64_t id = nextInvokeId_++;
    // The due time is absolute game time, and the final 0 is the rate that marks a one-shot call.
    invokes_.push_back(InvokeEntry{id, std::move(name), std::move(action), Time::timeAsDouble() + delay, 0});
    Runtime::Current().NoteTimedWork(this);
    return Invocation{Ref<Component>(this), id};
}

Invocation Component::InvokeRepeating(std::string name, std::function<void()> action, float delay, float rate) {
    // A rate of zero or less becomes 0.0001, since a stored rate of 0 would make the call
    // one-shot.
    uint64_t id = nextInvokeId_++;
    invokes_.push_back(
        InvokeEntry{id, std::move(name), std::move(action), Time::timeAsDouble() + delay, rate > 0 ? rate : 0.0001f});
    Runtime::Current().NoteTimedWork(this);
    return Invocation{Ref<Component>(this), id};
}

void Component::CancelInvoke(const Invocation& invocation) {
    if (invocation.owner.Get() != this) return;
    for (auto& e : invokes_)
        if (e.id == invocation.id) e.cancelled = true;
}

bool Component::IsInvocationPending(uint64_t id) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [id](const InvokeEntry& e) { return e.id == id && !e.cancelled; });
}

void Component::CancelInvoke() {
    for (auto& e : invokes_) e.cancelled = true;
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& e : invokes_)
        if (e.name == name) e.cancelled = true;
}

bool Component::IsInvoking() const {
    return std::any_of(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.cancelled; });
}

bool Component::IsInvoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return !e.cancelled && e.name == name; });
}

void Component::AdvanceInvokes() {
    double now = Time::timeAsDouble() + Time::kDueTolerance;
    size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || now < invokes_[i].due) continue;
        // A copy, because the action may schedule more calls and so move the list while it is
        // running.
        std::function<void()> action = invokes_[i].action;
        if (invokes_[i].rate > 0) {
            // At most once a frame, however long the frame was.
            invokes_[i].due += invokes_[i].rate;
            // With due 1.0 and rate 0.5, a frame at 1.2 sets 1.5 and keeps the rhythm. A frame at
            // 3.2 would leave 1.5 in the past, so the next call is due at 3.7 and the missed ones
            // are dropped.
            if (invokes_[i].due <= now) invokes_[i].due = now + invokes_[i].rate;
        } else {
            // Flagged before the call, so inside its own action a one-shot no longer counts as
            // pending.
            invokes_[i].cancelled = true;
        }
        CallHook(*this, "Invoke", [&] { action(); });
        // Unlike AdvanceRoutines, this loop stops only for destruction; deactivating the object
        // does not hold back the remaining calls.
        if (markedForDestroy_) break;
    }
}

}  // namespace Engine
