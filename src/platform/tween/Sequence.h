#pragma once
// A handle to a sequence: tweens, pauses and callbacks placed on one timeline, which then runs
// as a single tween (kill, complete, delay, time mode and OnComplete apply to the whole).
//
//   auto seq = Tween::NewSequence();
//   seq.Append(Tween::Fade(group, 1, 0.1f))
//      .Append(Tween::ShakeScale(rt, 1, 0.1f))
//      .Append(Tween::Fade(group, 0, 0.1f));
//
// Items are added before the sequence first runs (the frame after it is made); later adds are
// refused with a warning. A tween placed in a sequence leaves the manager's own walk: the
// sequence steps it, from the value its property has when the timeline reaches it.

#include <functional>

#include "platform/tween/Handle.h"

namespace Tween {

class Sequence : public Handle {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Handle& tween);
    // At the same place as the item added last.
    Sequence& Join(const Handle& tween);
    // At a given time from the sequence's start.
    Sequence& Insert(float atPosition, const Handle& tween);
    // A pause at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    // A call at the end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    friend Sequence MakeSequence(const Handle& handle);
    Sequence& Add(const Handle& tween, double position);
};

Sequence MakeSequence(const Handle& handle);

}  // namespace Tween
