#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenTarget.h"

namespace Tween {

using detail::Motion;
using detail::Property;
using detail::TweenCore;
using Engine::Vector3;

namespace {

// The manager the tween functions reach; checked against the running runtime on every use.
Engine::Ref<TweenManager> s_manager;

// Ends due within this much count as reached, as the engine's waits do.
constexpr double kTolerance = Engine::Time::kDueTolerance;

float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// The offset of a shake at eased progress p: straight runs between the turning points.
Vector3 ShakeOffset(const TweenCore& t, float p) {
    size_t segments = t.points.size() - 1;
    float f = p * static_cast<float>(segments);
    size_t i = std::min(static_cast<size_t>(f), segments - 1);
    return Lerp(t.points[i], t.points[i + 1], f - static_cast<float>(i));
}

// Turning points of a shake: vibrato of them a second, each pointing roughly away from the
// last (randomness is how far, in degrees, it may stray from straight back), shrinking to
// nothing when it fades out. The first and last are the resting value.
void MakeShakePoints(TweenCore& t) {
    int segments = std::max(2, static_cast<int>(std::lround(t.vibrato * t.duration)));
    float spread = Engine::Mathf::Clamp(t.randomness, 0.0f, 180.0f);
    bool oneAxis = t.property == Property::Rotation || t.property == Property::LocalRotation;
    t.points.assign(static_cast<size_t>(segments) + 1, Vector3{});
    float angle = Engine::Random::Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) angle += 180.0f + Engine::Random::Range(-spread, spread);
        float s = t.fadeOut ? t.strength * static_cast<float>(segments - i) / static_cast<float>(segments)
                            : t.strength;
        float rad = angle * Engine::Mathf::Deg2Rad;
        if (oneAxis) t.points[static_cast<size_t>(i)] = {0, 0, std::cos(rad) * s};
        else t.points[static_cast<size_t>(i)] = {std::cos(rad) * s, std::sin(rad) * s, 0};
    }
}

}  // namespace

TweenManager::TweenManager() : runtime_(&Engine::Runtime::Current()) {
    // Slot 0 stays empty so that a default handle never resolves.
    pool_.push_back(std::make_unique<TweenCore>());
    Engine::Ref<TweenManager> self(this);
    systemId_ = runtime_->AddSystem(Engine::FramePhase::AfterUpdate, [self] {
        if (TweenManager* m = self.Get(); m && !m->IsMarkedForDestroy()) m->Step();
    });
}

TweenManager::~TweenManager() {
    // The manager belongs to its runtime's scene, so the runtime outlives it.
    runtime_->RemoveSystem(systemId_);
}

TweenManager* TweenManager::Find() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    TweenManager* m = s_manager.Get();
    if (m && m->runtime_ == &runtime && !m->IsMarkedForDestroy()) return m;
    // Another runtime's manager (nested runtimes), or none yet: look in this one.
    m = runtime.keepAliveScene().FindObjectOfType<TweenManager>(true);
    if (m && m->IsMarkedForDestroy()) m = nullptr;
    s_manager = m;
    return m;
}

TweenManager& TweenManager::Get() {
    if (TweenManager* m = Find()) return *m;
    Engine::GameObject* holder = Engine::GameObject::Create("[Tween]");
    Engine::DontDestroyOnLoad(holder);
    TweenManager* m = holder->AddComponent<TweenManager>();
    s_manager = m;
    return *m;
}

void TweenManager::OnDestroy() {
    // Tweens end with their manager; nothing of theirs runs any more.
    for (uint32_t slot : active_)
        if (pool_[slot]->inUse) pool_[slot]->killed = true;
}

uint32_t TweenManager::Create(Property property, Motion motion) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(pool_.size());
        pool_.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& t = *pool_[slot];
    t.Reset();
    t.inUse = true;
    t.property = property;
    t.motion = motion;
    t.createdFrame = Engine::Time::frameCount();
    active_.push_back(slot);
    return slot;
}

TweenCore* TweenManager::Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= pool_.size()) return nullptr;
    TweenCore& t = *pool_[slot];
    return t.inUse && t.generation == generation ? &t : nullptr;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (uint32_t slot : active_) {
        const TweenCore& t = *pool_[slot];
        if (t.inUse && !t.nested && !t.Done()) ++count;
    }
    return count;
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    TweenCore& t = *pool_[slot];
    if (!t.inUse || t.Done()) return;
    if (complete) {
        // Inside its own step the walk finishes it once the callback has returned.
        if (t.stepping) t.completeRequested = true;
        else Complete(slot);
        return;
    }
    t.killed = true;
    MarkDone();
    if (busy_ == 0) Sweep();
}

int TweenManager::KillTarget(Engine::HandleId target, bool complete) {
    if (target.slot == 0) return 0;
    int count = 0;
    // Tweens made by callbacks during the kill are not looked at.
    size_t n = pool_.size();
    for (uint32_t slot = 1; slot < n; ++slot) {
        TweenCore& t = *pool_[slot];
        if (!t.inUse || t.Done() || t.target.kind == detail::LinkKind::None || !(t.target.id == target)) continue;
        ++count;
        if (!t.nested) {
            Kill(slot, complete);
            continue;
        }
        // Inside a sequence: the tween stops touching the target, the sequence goes on.
        if (complete && !t.stepping) {
            ++busy_;
            GotoEnd(slot);
            --busy_;
        }
        t.killed = true;
    }
    MarkDone();
    if (busy_ == 0) Sweep();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    ++busy_;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = active_[i];
        TweenCore& t = *pool_[slot];
        if (!t.inUse || t.nested || t.Done()) continue;
        ++count;
        Kill(slot, complete);
    }
    --busy_;
    MarkDone();
    if (busy_ == 0) Sweep();
    return count;
}

bool TweenManager::AddToSequence(uint32_t sequence, uint32_t child, double position) {
    TweenCore& s = *pool_[sequence];
    TweenCore& c = *pool_[child];
    const char* problem = nullptr;
    if (sequence == child) problem = "a sequence cannot contain itself";
    else if (s.Done() || c.Done()) problem = "the sequence or the tween has already ended";
    else if (s.started || s.nested) problem = "the sequence has started or is inside another sequence";
    else if (c.started || c.nested) problem = "the tween has started or is already inside a sequence";
    if (problem) {
        Engine::Log::Warning("Tween: not added to the sequence: {0}", problem);
        return false;
    }
    c.nested = true;
    c.parent = sequence;
    position = std::max(0.0, position);
    detail::SequenceItem item;
    item.position = position;
    item.slot = child;
    s.items.push_back(std::move(item));
    s.lastItemAt = position;
    s.appendAt = std::max(s.appendAt, position + c.delay + c.duration);
    s.duration = std::max(s.duration, s.appendAt);
    MarkDone();  // the child leaves the top-level walk at the next sweep
    return true;
}

bool TweenManager::AddCallbackToSequence(uint32_t sequence, std::function<void()> callback, double position) {
    TweenCore& s = *pool_[sequence];
    if (s.Done() || s.started || s.nested) {
        Engine::Log::Warning("Tween: callback not added: the sequence has started, ended or is inside another");
        return false;
    }
    position = std::max(0.0, position);
    detail::SequenceItem item;
    item.position = position;
    item.isCallback = true;
    item.callback = std::move(callback);
    s.items.push_back(std::move(item));
    s.lastItemAt = position;
    s.appendAt = std::max(s.appendAt, position);
    s.duration = std::max(s.duration, s.appendAt);
    return true;
}

void TweenManager::Step() {
    const long long frame = Engine::Time::frameCount();
    const double scaled = Engine::Time::deltaTime();
    const double unscaled = Engine::Time::unscaledDeltaTime();
    ++busy_;
    // Tweens made during the walk join it next frame.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = active_[i];
        TweenCore& t = *pool_[slot];
        if (!t.inUse || t.nested || t.Done() || t.createdFrame == frame) continue;
        StepTop(slot, t.ignoreTimeScale ? unscaled : scaled);
    }
    --busy_;
    if (busy_ == 0) Sweep();
}

void TweenManager::StepTop(uint32_t slot, double dt) {
    TweenCore& t = *pool_[slot];
    t.stepping = true;
    t.elapsed += dt;
    if (t.elapsed + kTolerance >= t.delay) Goto(slot, std::max(0.0, t.elapsed - t.delay));
    t.stepping = false;
    if (t.completeRequested && !t.Done()) Complete(slot);
}

void TweenManager::Startup(TweenCore& t) {
    t.started = true;
    switch (t.motion) {
    case Motion::To:
        if (t.property != Property::Callback) t.from = detail::Read(t);
        if (t.property == Property::Rotation || t.property == Property::LocalRotation) {
            // Turn the shorter way; the end value is still the angle asked for.
            t.to = t.from;
            t.to.z = t.from.z + Wrap180(t.end.z - t.from.z);
        } else {
            t.to = t.end;
        }
        break;
    case Motion::Shake:
        t.from = detail::Read(t);
        MakeShakePoints(t);
        break;
    case Motion::Sequence: {
        std::stable_sort(t.items.begin(), t.items.end(),
                         [](const detail::SequenceItem& a, const detail::SequenceItem& b) {
                             return a.position < b.position;
                         });
        double end = t.appendAt;
        for (auto& item : t.items)
            if (!item.isCallback) {
                const TweenCore& c = *pool_[item.slot];
                end = std::max(end, item.position + c.delay + c.duration);
            }
        t.duration = end;
        break;
    }
    case Motion::Delay:
        break;
    }
}

void TweenManager::Goto(uint32_t slot, double local) {
    TweenCore& t = *pool_[slot];
    if (t.Done()) return;
    if (!detail::IsAlive(t.target) || !detail::IsAlive(t.link)) {
        t.killed = true;
        MarkDone();
        return;
    }
    if (!t.started) {
        Startup(t);
        if (t.Done()) return;  // a getter may have ended it
    }
    const bool reached = local + kTolerance >= t.duration;
    switch (t.motion) {
    case Motion::To:
        if (reached) {
            detail::Write(t, t.end);
        } else {
            float p = Evaluate(t.ease, static_cast<float>(local / t.duration));
            detail::Write(t, Lerp(t.from, t.to, p));
        }
        break;
    case Motion::Shake:
        if (reached) {
            detail::Write(t, t.from);
        } else {
            float p = Evaluate(t.ease, static_cast<float>(local / t.duration));
            detail::Write(t, t.from + ShakeOffset(t, p));
        }
        break;
    case Motion::Sequence:
        GotoSequence(slot, std::min(local, t.duration));
        break;
    case Motion::Delay:
        break;
    }
    if (!reached || t.Done()) return;
    t.complete = true;
    MarkDone();
    if (t.onComplete) Engine::Guard("tween OnComplete", t.onComplete);
}

void TweenManager::GotoSequence(uint32_t slot, double local) {
    TweenCore& s = *pool_[slot];
    // A long frame may cross several starts, ends and callbacks: the timeline is brought to
    // each of them in turn, so that they happen in the order of their times.
    double cursor = s.cursor;
    do {
        double next = local;
        for (const auto& item : s.items) {
            if (item.isCallback) {
                if (!item.fired && item.position > cursor + kTolerance) next = std::min(next, item.position);
                continue;
            }
            const TweenCore& c = *pool_[item.slot];
            if (c.Done()) continue;
            double start = item.position + c.delay;
            if (start > cursor + kTolerance) next = std::min(next, start);
            else if (start + c.duration > cursor + kTolerance) next = std::min(next, start + c.duration);
        }
        EvaluateSequence(slot, next);
        cursor = next;
    } while (cursor + kTolerance < local && !s.Done());
    s.cursor = cursor;
}

void TweenManager::EvaluateSequence(uint32_t slot, double local) {
    TweenCore& s = *pool_[slot];
    // Items in timeline order; a callback may end the sequence, which stops it.
    for (size_t i = 0; i < s.items.size() && !s.Done(); ++i) {
        detail::SequenceItem& item = s.items[i];
        if (item.isCallback) {
            if (item.fired || local + kTolerance < item.position) continue;
            item.fired = true;
            if (item.callback) Engine::Guard("tween sequence callback", item.callback);
            continue;
        }
        TweenCore& c = *pool_[item.slot];
        if (c.Done()) continue;
        double start = item.position + c.delay;
        if (local + kTolerance < start) continue;
        c.stepping = true;
        Goto(item.slot, std::max(0.0, local - start));
        c.stepping = false;
    }
}

void TweenManager::Complete(uint32_t slot) {
    TweenCore& t = *pool_[slot];
    if (!t.inUse || t.Done()) return;
    ++busy_;
    t.stepping = true;
    GotoEnd(slot);
    t.stepping = false;
    --busy_;
    if (busy_ == 0) Sweep();
}

void TweenManager::GotoEnd(uint32_t slot) {
    TweenCore& t = *pool_[slot];
    // A sequence knows its length only once it has started.
    if (t.motion == Motion::Sequence && !t.started && detail::IsAlive(t.target) && detail::IsAlive(t.link)) Startup(t);
    Goto(slot, t.duration);
}

void TweenManager::Release(uint32_t slot) {
    TweenCore& t = *pool_[slot];
    if (!t.inUse) return;
    t.inUse = false;
    if (++t.generation == 0) t.generation = 1;
    for (auto& item : t.items)
        if (!item.isCallback) Release(item.slot);
    // Drop captured state now rather than when the slot is reused.
    t.Reset();
    free_.push_back(slot);
}

void TweenManager::Sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    // Freeing drops captured callbacks, whose destructors may call back into the library.
    ++busy_;
    std::erase_if(active_, [this](uint32_t slot) {
        TweenCore& t = *pool_[slot];
        if (!t.inUse || t.nested) return true;
        if (!t.Done()) return false;
        Release(slot);
        return true;
    });
    --busy_;
}

}  // namespace Tween
