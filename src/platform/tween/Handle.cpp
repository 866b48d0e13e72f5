/*
 * Each call finds its tween afresh: Manager yields the live manager, Core resolves slot and
 * generation to a record, and TopLevel also turns away tweens that have ended or sit in a
 * sequence. Setters write straight into the record, while calls that move or end the tween go to
 * the manager by slot. No record pointer is kept from one call to the next, so a handle whose
 * tween is gone reads as false or 0 and its setters just return it.
 */
#include "platform/tween/Handle.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTarget.h"

namespace Tween {

Handle MakeHandle(TweenManager& manager, uint32_t slot) {
    Handle h;
    h.manager_ = &manager;
    h.slot_ = slot;
    // Copied now, so that the handle stops matching once the slot holds a record of another
    // generation.
    h.generation_ = manager.At(slot).generation;
    return h;
}

TweenManager* Handle::Manager() const {
    TweenManager* m = manager_.Get();
    // A manager marked for destruction already counts as gone, so handles go inactive before it is
    // actually destroyed.
    return m && !m->IsMarkedForDestroy() ? m : nullptr;
}

detail::TweenCore* Handle::Core() const {
    TweenManager* m = Manager();
    return m ? m->Resolve(slot_, generation_) : nullptr;
}

detail::TweenCore* Handle::TopLevel(const char* what) const {
    detail::TweenCore* t = Core();
    // Tested before nested, so a call on an ended tween stays silent even if it was part of a
    // sequence.
    if (!t || t->Done()) return nullptr;
    if (t->nested) {
        Engine::Log::Warning("Tween: {0} of a tween inside a sequence is left to its sequence", what);
        return nullptr;
    }
    return t;
}

bool Handle::IsActive() const {
    detail::TweenCore* t = Core();
    return t && !t->Done();
}

bool Handle::IsPlaying() const {
    detail::TweenCore* t = Core();
    // Done() alone is not enough: a tween kept by SetAutoKill(false) can be complete and still
    // active.
    return t && !t->Done() && !t->paused && !t->complete;
}

bool Handle::IsComplete() const {
    detail::TweenCore* t = Core();
    return t && t->complete;
}

float Handle::Duration() const {
    detail::TweenCore* t = Core();
    return t ? static_cast<float>(t->duration) : 0.0f;
}

float Handle::Elapsed() const {
    detail::TweenCore* t = Core();
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

int Handle::Loops() const {
    detail::TweenCore* t = Core();
    return t ? t->loops : 0;
}

int Handle::CompletedLoops() const {
    detail::TweenCore* t = Core();
    return t ? t->completedLoops : 0;
}

void Handle::Kill(bool complete) {
    detail::TweenCore* t = Core();
    if (!t || t->Done()) return;
    if (t->nested) {
        Engine::Log::Warning("Tween: a tween inside a sequence is killed through its sequence");
        return;
    }
    // Manager() cannot be null here, since Core() has just found the record through it; the
    // control calls below rely on the same after TopLevel.
    Manager()->Kill(slot_, complete);
}

void Handle::Pause() {
    if (TopLevel("Pause")) Manager()->SetPaused(slot_, true);
}

void Handle::Play() {
    if (TopLevel("Play")) Manager()->SetPaused(slot_, false);
}

void Handle::Rewind() {
    if (TopLevel("Rewind")) Manager()->Rewind(slot_);
}

void Handle::Restart() {
    if (TopLevel("Restart")) Manager()->Restart(slot_);
}

void Handle::Complete() {
    if (TopLevel("Complete")) Manager()->Complete(slot_);
}

Handle& Handle::SetCallback(std::function<void()> detail::TweenExtras::*member, std::function<void()> action,
                            uint8_t listener) {
    detail::TweenCore* t = Core();
    if (!t || t->Done()) return *this;
    // The listener bit follows the callback: a non-empty action sets it, an empty one clears it.
    // OnKill leaves listener at 0, and then neither branch changes a bit.
    if (action) t->listeners |= listener;
    else t->listeners &= static_cast<uint8_t>(~listener);
    t->More().*member = std::move(action);
    return *this;
}

Handle& Handle::OnComplete(std::function<void()> action) {
    // This callback sits in the record itself and not in the extras, and it has no listener bit to
    // maintain.
    if (detail::TweenCore* t = Core(); t && !t->Done()) t->onComplete = std::move(action);
    return *this;
}

Handle& Handle::OnStart(std::function<void()> action) {
    return SetCallback(&detail::TweenExtras::onStart, std::move(action), detail::kListensStart);
}

Handle& Handle::OnUpdate(std::function<void()> action) {
    return SetCallback(&detail::TweenExtras::onUpdate, std::move(action), detail::kListensUpdate);
}

Handle& Handle::OnStepComplete(std::function<void()> action) {
    return SetCallback(&detail::TweenExtras::onStepComplete, std::move(action), detail::kListensStep);
}

Handle& Handle::OnKill(std::function<void()> action) {
    return SetCallback(&detail::TweenExtras::onKill, std::move(action));
}

Handle& Handle::SetLoops(int loops, LoopType type) {
    detail::TweenCore* t = Core();
    if (!t || t->Done()) return *this;
    // A tween turned round by From() is exempt from the started check, so SetLoops may still
    // follow From() in a chain.
    if ((t->started && !t->isFrom) || t->nested) {
        Engine::Log::Warning("Tween: loops are set before the tween starts and before it joins a sequence");
        return *this;
    }
    // Any negative count becomes -1 (endless) and 0 becomes 1, so the record never holds 0 loops
    // from here: -5 gives -1, 3 stays 3.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
    return *this;
}

Handle& Handle::SetAutoKill(bool autoKill) {
    if (detail::TweenCore* t = Core(); t && !t->Done()) t->autoKill = autoKill;
    return *this;
}

Handle& Handle::From() {
    if (Core()) Manager()->MakeFrom(slot_);
    return *this;
}

Handle& Handle::SetEase(Ease ease) {
    if (detail::TweenCore* t = Core()) t->ease = ease;
    return *this;
}

Handle& Handle::SetDelay(float seconds) {
    // Negative seconds become 0, and so does NaN, because it fails the comparison.
    if (detail::TweenCore* t = Core(); t && !t->started) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Handle& Handle::SetUpdate(bool ignoreTimeScale) {
    if (detail::TweenCore* t = Core()) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Handle& Handle::SetTarget(const Engine::Object* target) {
    detail::TweenCore* t = Core();
    if (!t) return *this;
    using detail::Property;
    // Only these three kinds do not animate a property of their target. For the others the target
    // is the object being written, so it must not be swapped.
    if (t->property != Property::None && t->property != Property::Setter && t->property != Property::Callback) {
        Engine::Log::Warning("Tween: the target of a tween of a property is the object it animates");
        return *this;
    }
    t->target = detail::MakeLink(target);
    return *this;
}

Handle& Handle::SetLink(const Engine::Object* owner) {
    // Kept apart from target, so a tween of a property can take a link as well.
    if (detail::TweenCore* t = Core()) t->link = detail::MakeLink(owner);
    return *this;
}

}  // namespace Tween
