/*
 * Turns the builder calls on a sequence handle into items on its timeline. Append, Join and Insert
 * choose a time and share Add, which passes both slots to the manager. Callbacks go to the manager
 * directly, while a pause only moves the record's own marks. Refused calls still return the
 * sequence, so a chain carries on.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

namespace Tween {

Sequence MakeSequence(const Handle& handle) {
    Sequence s;
    static_cast<Handle&>(s) = handle;
    return s;
}

Sequence& Sequence::Add(const Handle& tween, double position) {
    TweenManager* m = Manager();
    if (!Core()) {
        Engine::Log::Warning("Tween: the sequence has ended; nothing added");
        return *this;
    }
    // Slots index one manager's pool, so a slot from another manager would name an unrelated
    // record here.
    if (!tween.Core() || tween.Manager() != m) {
        Engine::Log::Warning("Tween: the tween added to a sequence has ended");
        return *this;
    }
    m->AddToSequence(slot_, tween.slot_, position);
    return *this;
}

Sequence& Sequence::Append(const Handle& tween) {
    detail::TweenCore* s = Core();
    return Add(tween, s ? s->appendAt : 0);
}

Sequence& Sequence::Join(const Handle& tween) {
    detail::TweenCore* s = Core();
    return Add(tween, s ? s->lastItemAt : 0);
}

Sequence& Sequence::Insert(float atPosition, const Handle& tween) { return Add(tween, atPosition); }

Sequence& Sequence::AppendInterval(float seconds) {
    detail::TweenCore* s = Core();
    if (!s || s->Done() || s->started || s->nested) {
        Engine::Log::Warning("Tween: interval not added: the sequence has started, ended or is inside another");
        return *this;
    }
    // With appendAt at 0.5, a pause of 0.2 leaves lastItemAt at 0.5 and appendAt at 0.7: a Join
    // next starts with the pause, an Append after it.
    s->lastItemAt = s->appendAt;
    s->appendAt += seconds > 0 ? seconds : 0;
    s->duration = std::max(s->duration, s->appendAt);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    detail::TweenCore* s = Core();
    if (!s) return *this;
    Manager()->AddCallbackToSequence(slot_, std::move(callback), s->appendAt);
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    // A time past the end lengthens the sequence, so the next Append follows the callback.
    if (Core()) Manager()->AddCallbackToSequence(slot_, std::move(callback), atPosition);
    return *this;
}

}  // namespace Tween
