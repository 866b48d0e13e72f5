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

namespace Tween {

class TweenManager;
namespace detail {
struct TweenCore;
}

class Handle {
public:
    Handle() = default;

    // Whether the tween exists and has neither completed nor been killed.
    bool IsActive() const;
    // Length in seconds without the delay (a sequence's grows as items are added).
    float Duration() const;
    // Seconds since it was created, delay included.
    float Elapsed() const;

    // Ends it. With complete, it first jumps to its end and OnComplete runs (once). Called on a
    // tween inside a sequence it does nothing: the sequence controls it.
    void Kill(bool complete = false);

    // Runs when the tween reaches its end (not when it is killed or its target dies).
    Handle& OnComplete(std::function<void()> action);
    // Shapes the progress; out-quad unless set (sequences run their timeline straight).
    Handle& SetEase(Ease ease);
    // Seconds to wait before starting; ignored once it has started.
    Handle& SetDelay(float seconds);
    // True: advances on unscaled time, so a time scale of 0 does not stop it. Inside a
    // sequence the sequence's setting counts.
    Handle& SetUpdate(bool ignoreTimeScale);
    // The object kill-by-target finds it under; its destruction also ends the tween quietly.
    // For delayed calls, sequences and float tweens only: a tween of a property already has
    // the object it animates as its target (a warning says so).
    Handle& SetTarget(const Engine::Object* target);
    // An object whose destruction ends the tween quietly (the owner its callbacks use).
    Handle& SetLink(const Engine::Object* owner);

protected:
    friend class Sequence;
    friend Handle MakeHandle(TweenManager& manager, uint32_t slot);

    detail::TweenCore* Core() const;
    TweenManager* Manager() const;

    Engine::Ref<TweenManager> manager_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A handle to a record that the manager has just made.
Handle MakeHandle(TweenManager& manager, uint32_t slot);

}  // namespace Tween
