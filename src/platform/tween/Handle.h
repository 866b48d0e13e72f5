#pragma once
// What every tween function returns: a handle to a tween, a sequence or a delayed call. It is
// a weak handle (slot and generation): once the tween has ended it reads as inactive, and
// every call on it does nothing, so it is safe to keep and kill later (`tween1.Kill()`).
//
// Setters return the handle so that calls chain:
//   Tween::Fade(group, 1, 0.3f).SetEase(Tween::Ease::OutBack).OnComplete([this] { ... });
//
// A callback runs on the main thread inside the frame's tween step. When it uses a component
// other than the tween's target, link the tween to it (SetLink): the tween then ends quietly
// when that component is destroyed instead of calling into it.

#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace Tween {

class TweenManager;
namespace detail {
struct TweenCore;
struct TweenExtras;
}  // namespace detail

class Handle {
public:
    Handle() = default;

    // Whether the tween exists and has not ended: neither killed nor, unless kept
    // (SetAutoKill(false)), complete. A paused tween is active.
    bool IsActive() const;
    // Active, not paused and not held at its end.
    bool IsPlaying() const;
    // Whether it has reached the end of its last loop (a kept tween stays complete until
    // rewound or restarted).
    bool IsComplete() const;
    // Length in seconds of one loop without the delay (a sequence's grows as items are added).
    float Duration() const;
    // Seconds since it was created or last restarted, delay included; paused time not counted.
    float Elapsed() const;
    // Loops asked for (-1: endless) and loops finished so far.
    int Loops() const;
    int CompletedLoops() const;

    // Ends it. With complete, it first jumps to its end and OnComplete runs (once). Called on a
    // tween inside a sequence it does nothing: the sequence controls it.
    void Kill(bool complete = false);

    // Control, for tweens outside sequences (inside one they log a warning and do nothing).
    // Called from inside the tween's own callback, Complete, Rewind and Restart wait until the
    // callback has returned: a tween is never stepped from inside its own callback.
    // Pause holds its time where it is; Play lets it run on.
    void Pause();
    void Play();
    // Back to its start with the start values written back, paused. The start values are
    // those it captured when it first started; before that there is nothing to write.
    void Rewind();
    // Back to its start and running again, delay included.
    void Restart();
    // Jumps to the end of its last loop (of the current loop when endless); OnComplete runs
    // once. It then ends unless kept.
    void Complete();

    // Runs when the tween reaches the end of its last loop (not when killed or its target dies).
    Handle& OnComplete(std::function<void()> action);
    // Runs once, when it first starts after its delay.
    Handle& OnStart(std::function<void()> action);
    // Runs every frame it moves, after the value is written.
    Handle& OnUpdate(std::function<void()> action);
    // Runs at the end of each loop, the last one included; once a frame even when a long frame
    // crosses several loops.
    Handle& OnStepComplete(std::function<void()> action);
    // Runs once when a tween outside a sequence ends by a kill or by completing. Not when its
    // target or linked owner died (it ends quietly then), nor when the library itself ends.
    Handle& OnKill(std::function<void()> action);

    // Runs it loops times (-1: until killed), each loop after the first restarting, going
    // back the way it came (yoyo), or adding the same change again (incremental). Set before
    // it starts; an endless tween inside a sequence runs once.
    Handle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // False keeps it after its end, held there, so that it can be rewound or restarted; it then
    // lasts until killed or until its target dies.
    Handle& SetAutoKill(bool autoKill);
    // Makes a tween to a value run from that value to the one the property has now; the
    // property takes the given value at once. Only before it starts, on tweens to a value.
    // Shapes the progress; out-quad unless set (sequences run their timeline straight).
    Handle& SetEase(Ease ease);
    // Seconds to wait before starting; ignored once it has started.
    Handle& SetDelay(float seconds);
    // True: advances on real time, so a time scale of 0 does not stop it and a long frame
    // counts in full. Inside a sequence the sequence's setting counts.
    Handle& SetUpdate(bool ignoreTimeScale);
    // The object kill-by-target finds it under; its destruction also ends the tween quietly.
    // For delayed calls, sequences and float tweens only: a tween of a property already has
    // the object it animates as its target (a warning says so).
    Handle& SetTarget(const Engine::Object* target);
    // An object whose destruction ends the tween quietly (the owner its callbacks use).
    Handle& SetLink(const Engine::Object* owner);
    Handle& From();

protected:
    friend class Sequence;
    friend Handle MakeHandle(TweenManager& manager, uint32_t slot);

    detail::TweenCore* Core() const;
    TweenManager* Manager() const;
    // The record when it is alive and outside any sequence; otherwise null (with a warning
    // for a nested one, which its sequence controls).
    detail::TweenCore* TopLevel(const char* what) const;
    Handle& SetCallback(std::function<void()> detail::TweenExtras::*member, std::function<void()> action,
                        uint8_t listener = 0);

    Engine::Ref<TweenManager> manager_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to a record that the manager has just made.
Handle MakeHandle(TweenManager& manager, uint32_t slot);

}  // namespace Tween
