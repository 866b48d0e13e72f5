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
#include "platform/tween/TweenPath.h"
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

// A number in [-1, 1] from a seed and an index, the same every time it is asked for.
float Jitter(uint64_t seed, uint64_t index) {
    uint64_t z = seed + (index + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53)) * 2.0f - 1.0f;
}

// Turning point i of a shake: each swing points roughly opposite to the one before
// (randomness is how far, in degrees, it may stray from that), shrinking to nothing when it
// fades out. The first and last points are the resting value. Points are worked out when
// needed, so a long shake costs no memory.
Vector3 ShakePoint(const TweenCore& t, int i) {
    if (i <= 0 || i >= t.segments) return {};
    float spread = Engine::Mathf::Clamp(t.randomness, 0.0f, 180.0f);
    float angle = t.baseAngle + 180.0f * static_cast<float>(i) + spread * Jitter(t.seed, static_cast<uint64_t>(i));
    float s = t.fadeOut ? t.strength * static_cast<float>(t.segments - i) / static_cast<float>(t.segments) : t.strength;
    float rad = angle * Engine::Mathf::Deg2Rad;
    if (t.property == Property::Rotation || t.property == Property::LocalRotation) return {0, 0, std::cos(rad) * s};
    return {std::cos(rad) * s, std::sin(rad) * s, 0};
}

// The offset of a shake at eased progress p: straight runs between the turning points.
Vector3 ShakeOffset(const TweenCore& t, float p) {
    float f = p * static_cast<float>(t.segments);
    int i = std::min(static_cast<int>(f), t.segments - 1);
    return Lerp(ShakePoint(t, i), ShakePoint(t, i + 1), f - static_cast<float>(i));
}

// Vibrato turning points a second, at least two segments so that it leaves and comes back.
void StartShake(TweenCore& t) {
    double segments = std::clamp(std::round(t.vibrato * t.duration), 2.0, 1e9);
    t.segments = static_cast<int>(segments);
    t.seed = static_cast<uint64_t>(Engine::Random::Range(0, 0x7fffffff)) << 20 ^
             static_cast<uint64_t>(Engine::Random::Range(0, 0x7fffffff));
    t.baseAngle = Engine::Random::Range(0.0f, 360.0f);
}

}  // namespace

TweenManager::TweenManager()
    : runtime_(&Engine::Runtime::Current()), lastRealtime_(Engine::Time::realtimeSinceStartupAsDouble()) {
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
    // Tweens end with their manager. Their callbacks are dropped now, while the scene is whole,
    // in case what they captured calls back into the library as it goes.
    for (uint32_t slot : active_)
        if (pool_[slot]->inUse) pool_[slot]->killed = true;
    MarkDone();
    if (busy_ == 0) Sweep();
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
    t.serial = nextSerial_++;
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

int TweenManager::RunningFiniteCount() const {
    int count = 0;
    for (uint32_t slot : active_) {
        const TweenCore& t = *pool_[slot];
        if (t.inUse && !t.nested && !t.killed && !t.complete && !t.paused && t.loops >= 0 && Animates(slot)) ++count;
    }
    return count;
}

bool TweenManager::Animates(uint32_t slot) const {
    const TweenCore& t = *pool_[slot];
    if (t.motion == Motion::Delay) return false;
    if (t.motion != Motion::Sequence) return true;
    for (const detail::SequenceItem& item : t.items)
        if (!item.isCallback && Animates(item.slot)) return true;
    return false;
}

bool TweenManager::Call(TweenCore& t, const std::function<void()>& callback, const char* what) {
    if (callback) Engine::Guard(what, callback);
    return !t.killed;
}

void TweenManager::EndKilled(TweenCore& t) {
    t.killed = true;
    MarkDone();
    // OnKill may capture what it needs to tidy up; a copy keeps it whole while it runs.
    if (t.extras && t.extras->onKill && !t.nested) {
        std::function<void()> onKill = std::move(t.extras->onKill);
        t.extras->onKill = nullptr;
        Engine::Guard("tween OnKill", onKill);
    }
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    TweenCore& t = *pool_[slot];
    if (!t.inUse || t.Done()) return;
    ++busy_;
    if (complete) {
        // Inside its own step the walk finishes it once the callback has returned.
        if (t.stepping) t.pending = detail::Pending::CompleteAndKill;
        else {
            Finish(slot);
            if (t.inUse && !t.Done()) EndKilled(t);  // kept after completing: ends now
        }
    } else {
        EndKilled(t);
    }
    --busy_;
    if (busy_ == 0) Sweep();
}

void TweenManager::Complete(uint32_t slot) { Control(slot, detail::Pending::Complete); }
void TweenManager::Rewind(uint32_t slot) { Control(slot, detail::Pending::Rewind); }
void TweenManager::Restart(uint32_t slot) { Control(slot, detail::Pending::Restart); }

void TweenManager::Control(uint32_t slot, detail::Pending what) {
    TweenCore& t = *pool_[slot];
    if (!t.inUse || t.Done() || t.nested) return;
    if (t.stepping) {
        t.pending = what;
        return;
    }
    ++busy_;
    switch (what) {
        case detail::Pending::Complete:
            Finish(slot);
            break;
        case detail::Pending::Rewind:
            RewindRecord(slot, true);
            break;
        case detail::Pending::Restart:
            RewindRecord(slot, false);
            break;
        case detail::Pending::CompleteAndKill:
        case detail::Pending::None:
            break;
    }
    --busy_;
    if (busy_ == 0) Sweep();
}

void TweenManager::SetPaused(uint32_t slot, bool paused) {
    TweenCore& t = *pool_[slot];
    if (!t.inUse || t.Done() || t.nested) return;
    t.paused = paused;
}

bool TweenManager::MakeFrom(uint32_t slot) {
    TweenCore& t = *pool_[slot];
    const char* problem = nullptr;
    if (!t.inUse || t.Done()) problem = "the tween has ended";
    else if (t.motion != Motion::To || t.property == Property::None)
        problem = "only a tween to a value can run from it";
    else if (t.started || t.nested) problem = "the tween has started or is inside a sequence";
    if (problem) {
        Engine::Log::Warning("Tween: From refused: {0}", problem);
        return false;
    }
    if (!detail::IsAlive(t.target) || !detail::IsAlive(t.link)) {
        EndKilled(t);
        return false;
    }
    // The value given as the end is where it starts; where the property is now is the end.
    detail::Value given = t.end;
    t.end = t.property == Property::Callback ? t.from : detail::Read(t);
    t.from = given;
    t.isFrom = true;
    Startup(t);
    detail::Write(t, t.from);
    return true;
}

bool TweenManager::HoldsTarget(uint32_t slot, Engine::HandleId target) const {
    const TweenCore& t = *pool_[slot];
    if (t.target.kind != detail::LinkKind::None && t.target.id == target) return true;
    for (const auto& item : t.items)
        if (!item.isCallback && !pool_[item.slot]->killed && HoldsTarget(item.slot, target)) return true;
    return false;
}

bool TweenManager::HasLiveItem(uint32_t slot) const {
    for (const auto& item : pool_[slot]->items) {
        if (item.isCallback) return true;  // what a callback uses is not known
        const TweenCore& c = *pool_[item.slot];
        if (c.killed || !detail::IsAlive(c.target) || !detail::IsAlive(c.link)) continue;
        if (c.motion != Motion::Sequence || HasLiveItem(item.slot)) return true;
    }
    return false;
}

int TweenManager::ApplyToTarget(Engine::HandleId target, TargetOp op) {
    if (target.slot == 0) return 0;
    int count = 0;
    ++busy_;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = active_[i];
        TweenCore& t = *pool_[slot];
        if (!t.inUse || t.nested || t.Done() || !HoldsTarget(slot, target)) continue;
        ++count;
        switch (op) {
            case TargetOp::Rewind:
                Rewind(slot);
                break;
            case TargetOp::Restart:
                Restart(slot);
                break;
            case TargetOp::Pause:
                t.paused = true;
                break;
            case TargetOp::Play:
                t.paused = false;
                break;
        }
    }
    --busy_;
    if (busy_ == 0) Sweep();
    return count;
}

int TweenManager::KillTarget(Engine::HandleId target, bool complete) {
    if (target.slot == 0) return 0;
    int count = 0;
    // Tweens made by callbacks during the kill (OnComplete of a completed one) are left alone.
    const uint64_t madeBefore = nextSerial_;
    ++busy_;
    for (uint32_t slot = 1; slot < pool_.size(); ++slot) {
        TweenCore& t = *pool_[slot];
        // A tween inside a looping sequence may have completed this loop and run again next.
        if (!t.inUse || (t.nested ? t.killed : t.Done()) || t.serial >= madeBefore) continue;
        if (t.target.kind == detail::LinkKind::None || !(t.target.id == target)) continue;
        ++count;
        if (!t.nested) {
            Kill(slot, complete);
            continue;
        }
        // Inside a sequence: the tween stops touching the target, the sequence goes on.
        if (complete && !t.stepping && !t.complete) GotoEnd(slot);
        EndKilled(t);
    }
    --busy_;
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
    else if ((c.started && !c.isFrom) || c.nested) problem = "the tween has started or is already inside a sequence";
    if (problem) {
        Engine::Log::Warning("Tween: not added to the sequence: {0}", problem);
        return false;
    }
    if (c.loops < 0) {
        // The sequence would never reach its end.
        Engine::Log::Warning("Tween: an endless tween inside a sequence loops once");
        c.loops = 1;
    }
    c.nested = true;
    position = std::max(0.0, position);
    detail::SequenceItem item;
    item.position = position;
    item.slot = child;
    s.items.push_back(std::move(item));
    s.lastItemAt = position;
    s.appendAt = std::max(s.appendAt, position + c.Span());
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
    // Tweens that ignore the time scale run on real time, as the engine's real-time waits do:
    // a long frame (a hitch, a return from the background) is not cut short for them.
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    const double real = std::max(0.0, now - lastRealtime_);
    lastRealtime_ = now;
    ++busy_;
    // Tweens made during the walk join it next frame.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = active_[i];
        TweenCore& t = *pool_[slot];
        if (!t.inUse || t.nested || t.Done() || t.createdFrame == frame) continue;
        if (t.paused || t.complete) {
            // Held: no time passes, but a dead target still ends it, so nothing waits forever.
            // A held sequence ends once nothing it holds could still run.
            if (!detail::IsAlive(t.target) || !detail::IsAlive(t.link) ||
                (t.motion == Motion::Sequence && !t.items.empty() && !HasLiveItem(slot))) {
                t.killed = true;
                MarkDone();
            }
            continue;
        }
        StepTop(slot, t.ignoreTimeScale ? real : scaled);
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
    if (t.pending != detail::Pending::None) RunPending(slot);
}

void TweenManager::RunPending(uint32_t slot) {
    TweenCore& t = *pool_[slot];
    const detail::Pending pending = t.pending;
    t.pending = detail::Pending::None;
    if (t.Done()) return;
    switch (pending) {
        case detail::Pending::None:
            break;
        case detail::Pending::Complete:
            Complete(slot);
            break;
        case detail::Pending::CompleteAndKill:
            Kill(slot, true);
            break;
        case detail::Pending::Rewind:
            Rewind(slot);
            break;
        case detail::Pending::Restart:
            Restart(slot);
            break;
    }
}

inline TweenManager::LoopPosition TweenManager::Locate(const TweenCore& t, double local) {
    const double d = t.duration;
    // A tween of no length is over at once, however many loops it was given.
    if (d <= 0) return {0, 0, true};
    if (t.loops > 0 && local + kTolerance >= d * t.loops) return {t.loops - 1, d, true};
    // Most tweens are in their first loop; the division is left to those past it.
    if (local + kTolerance < d) return {0, local, false};
    const double loop = std::min(std::floor((local + kTolerance) / d), 2e9);
    return {static_cast<int>(loop), std::max(0.0, local - loop * d), false};
}

void TweenManager::Startup(TweenCore& t) {
    t.started = true;
    switch (t.motion) {
        case Motion::To:
            if (!t.isFrom && t.property != Property::Callback) t.from = detail::Read(t);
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
            StartShake(t);
            break;
        case Motion::Path:
            t.extras->points[0] = detail::Read(t).xyz();
            detail::MeasurePath(t);
            break;
        case Motion::Sequence: {
            std::stable_sort(
                t.items.begin(), t.items.end(),
                [](const detail::SequenceItem& a, const detail::SequenceItem& b) { return a.position < b.position; });
            double end = t.appendAt;
            for (auto& item : t.items)
                if (!item.isCallback) end = std::max(end, item.position + pool_[item.slot]->Span());
            t.duration = end;
            break;
        }
        case Motion::Delay:
            break;
    }
}

namespace {

detail::Value StartValue(const TweenCore& t) {
    return t.motion == Motion::Path ? detail::Value(t.extras->points.front()) : t.from;
}

detail::Value EndValue(const TweenCore& t) {
    switch (t.motion) {
        case Motion::To:
            return t.end;
        case Motion::Path:
            return t.extras->points.back();
        default:
            return t.from;
    }
}

// How far one loop moves it, which an incremental loop adds on each time round.
detail::Value LoopChange(const TweenCore& t) {
    switch (t.motion) {
        case Motion::To:
            return t.to - t.from;
        case Motion::Path:
            return detail::Value(t.extras->points.back() - t.extras->points.front());
        default:
            return {};
    }
}

detail::Value Sample(const TweenCore& t, float p) {
    switch (t.motion) {
        case Motion::To:
            return t.from + (t.to - t.from) * p;
        case Motion::Shake:
            return t.from + detail::Value(ShakeOffset(t, p));
        // Eases that overshoot stop at the ends of a path.
        case Motion::Path:
            return detail::PathPoint(t, p);
        default:
            return t.from;
    }
}

}  // namespace

inline void TweenManager::Render(TweenCore& t, const LoopPosition& where) {
    if (t.motion == Motion::Delay) return;
    // A yoyo runs its odd loops backwards in time, so the ease is mirrored as well.
    const bool backward = t.loopType == LoopType::Yoyo && (where.loop & 1);
    const double linear = where.reached ? 1.0 : (t.duration > 0 ? where.at / t.duration : 0.0);
    detail::Value v;
    if (linear >= 1.0) v = backward ? StartValue(t) : EndValue(t);
    else v = Sample(t, Evaluate(t.ease, static_cast<float>(backward ? 1.0 - linear : linear)));
    if (t.loopType == LoopType::Incremental && where.loop > 0) v = v + LoopChange(t) * static_cast<float>(where.loop);
    detail::Write(t, v);
}

void TweenManager::Goto(uint32_t slot, double local) {
    TweenCore& t = *pool_[slot];
    if (t.killed) return;
    if (!detail::IsAlive(t.target) || !detail::IsAlive(t.link)) {
        t.killed = true;
        MarkDone();
        return;
    }
    if (!t.started) {
        Startup(t);
        if (t.killed) return;  // a getter may have ended it
    }
    if (!t.announced) {
        t.announced = true;
        if ((t.listeners & detail::kListensStart) && !Call(t, t.extras->onStart, "tween OnStart")) return;
    }
    const LoopPosition where = Locate(t, local);
    const int loopsBefore = t.completedLoops;
    const int loopsNow = where.reached ? std::max(1, t.loops) : where.loop;
    if (t.motion == Motion::Sequence) MoveSequence(slot, where);
    else Render(t, where);
    if (t.killed) return;
    t.position = local;
    t.completedLoops = loopsNow;
    if ((t.listeners & detail::kListensUpdate) && !Call(t, t.extras->onUpdate, "tween OnUpdate")) return;
    // One call however many loops a long frame crossed, as a timer fires once a frame.
    if (loopsNow > loopsBefore && (t.listeners & detail::kListensStep) &&
        !Call(t, t.extras->onStepComplete, "tween OnStepComplete"))
        return;
    if (!where.reached) {
        t.complete = false;  // brought back from its end (inside a sequence that runs backwards)
        return;
    }
    if (t.complete) return;
    t.complete = true;
    if (t.Done() && !t.nested) MarkDone();  // a sequence frees its own children
    if (!Call(t, t.onComplete, "tween OnComplete")) return;
    // Ended by completing, unless OnComplete restarted or rewound it.
    if (t.complete && t.autoKill && !t.nested && !t.killed) EndKilled(t);
}

void TweenManager::MoveSequence(uint32_t slot, const LoopPosition& where) {
    TweenCore& s = *pool_[slot];
    const double d = s.duration;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    auto timeline = [&](int loop, double at) { return yoyo && (loop & 1) ? d - at : at; };
    const int before = Locate(s, s.position).loop;
    if (where.loop > before) {
        // The loop being left is finished first, so its remaining items and callbacks happen.
        MoveTimeline(slot, timeline(before, d));
        if (s.killed) return;
        if (!yoyo) ResetTimeline(slot);
        else if ((where.loop - before) % 2 == 0) MoveTimeline(slot, timeline(where.loop, 0));
    } else if (where.loop < before) {
        ResetTimeline(slot);
    }
    if (s.killed) return;
    MoveTimeline(slot, timeline(where.loop, where.reached ? d : where.at));
}

void TweenManager::MoveTimeline(uint32_t slot, double local) {
    TweenCore& s = *pool_[slot];
    if (local + kTolerance >= s.cursor) ForwardTimeline(slot, std::min(local, s.duration));
    else BackwardTimeline(slot, std::max(local, 0.0));
}

void TweenManager::ForwardTimeline(uint32_t slot, double local) {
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
            if (c.killed || c.complete) continue;
            double start = item.position + c.delay;
            double length = c.Span() - c.delay;
            if (start > cursor + kTolerance) next = std::min(next, start);
            else if (start + length > cursor + kTolerance) next = std::min(next, start + length);
        }
        EvaluateSequence(slot, next);
        cursor = next;
    } while (cursor + kTolerance < local && !s.killed);
    s.cursor = cursor;
}

void TweenManager::EvaluateSequence(uint32_t slot, double local) {
    TweenCore& s = *pool_[slot];
    // Items in timeline order; a callback may end the sequence, which stops it.
    for (size_t i = 0; i < s.items.size() && !s.killed; ++i) {
        detail::SequenceItem& item = s.items[i];
        if (item.isCallback) {
            if (item.fired || local + kTolerance < item.position) continue;
            item.fired = true;
            if (item.callback) Engine::Guard("tween sequence callback", item.callback);
            continue;
        }
        TweenCore& c = *pool_[item.slot];
        if (c.killed || c.complete) continue;
        double start = item.position + c.delay;
        if (local + kTolerance < start) continue;
        c.stepping = true;
        Goto(item.slot, std::max(0.0, local - start));
        c.stepping = false;
    }
}

void TweenManager::BackwardTimeline(uint32_t slot, double local) {
    TweenCore& s = *pool_[slot];
    // Items in reverse order, so that where two wrote the same property the earlier one's
    // value is left. Callbacks run going forward only; passed backwards they arm again.
    for (size_t i = s.items.size(); i-- > 0 && !s.killed;) {
        detail::SequenceItem& item = s.items[i];
        if (item.isCallback) {
            if (item.position > local + kTolerance) item.fired = false;
            continue;
        }
        TweenCore& c = *pool_[item.slot];
        if (c.killed || !c.started) continue;
        double at = std::max(0.0, local - (item.position + c.delay));
        if (!c.complete && c.position <= at + kTolerance) continue;
        c.stepping = true;
        Goto(item.slot, at);
        c.stepping = false;
    }
    s.cursor = local;
}

bool TweenManager::WriteStart(uint32_t slot) {
    TweenCore& t = *pool_[slot];
    if (t.killed) return false;
    if (!detail::IsAlive(t.target) || !detail::IsAlive(t.link)) {
        t.killed = true;
        MarkDone();
        return false;
    }
    if (t.started) {
        if (t.motion == Motion::Sequence) ResetTimeline(slot);
        else Render(t, {});
    }
    return !t.killed;
}

void TweenManager::ResetTimeline(uint32_t slot) {
    TweenCore& s = *pool_[slot];
    for (size_t i = s.items.size(); i-- > 0;) {
        detail::SequenceItem& item = s.items[i];
        item.fired = false;
        if (item.isCallback) continue;
        TweenCore& c = *pool_[item.slot];
        c.stepping = true;
        WriteStart(item.slot);
        c.stepping = false;
        c.complete = false;
        c.completedLoops = 0;
        c.position = 0;
    }
    s.cursor = 0;
}

void TweenManager::RewindRecord(uint32_t slot, bool pause) {
    TweenCore& t = *pool_[slot];
    t.stepping = true;
    bool alive = WriteStart(slot);
    t.stepping = false;
    if (!alive) return;
    t.elapsed = t.position = 0;
    t.completedLoops = 0;
    t.complete = false;
    t.paused = pause;
}

void TweenManager::Finish(uint32_t slot) {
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
    if (t.killed) return;
    // A sequence knows its length only once it has started.
    if (t.motion == Motion::Sequence && !t.started && detail::IsAlive(t.target) && detail::IsAlive(t.link)) Startup(t);
    // An endless tween ends with the loop it is in.
    if (t.loops < 0) t.loops = t.completedLoops + 1;
    Goto(slot, t.duration * t.loops);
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
