#include "platform/tween/Handle.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTarget.h"

namespace Tween {

Handle MakeHandle(TweenManager& manager, uint32_t slot) {
    Handle h;
    h.manager_ = &manager;
    h.slot_ = slot;
    h.generation_ = manager.At(slot).generation;
    return h;
}

TweenManager* Handle::Manager() const {
    TweenManager* m = manager_.Get();
    return m && !m->IsMarkedForDestroy() ? m : nullptr;
}

detail::TweenCore* Handle::Core() const {
    TweenManager* m = Manager();
    return m ? m->Resolve(slot_, generation_) : nullptr;
}

bool Handle::IsActive() const {
    detail::TweenCore* t = Core();
    return t && !t->Done();
}

float Handle::Duration() const {
    detail::TweenCore* t = Core();
    return t ? static_cast<float>(t->duration) : 0.0f;
}

float Handle::Elapsed() const {
    detail::TweenCore* t = Core();
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

void Handle::Kill(bool complete) {
    detail::TweenCore* t = Core();
    if (!t || t->Done()) return;
    if (t->nested) {
        Engine::Log::Warning("Tween: a tween inside a sequence is killed through its sequence");
        return;
    }
    Manager()->Kill(slot_, complete);
}

Handle& Handle::OnComplete(std::function<void()> action) {
    if (detail::TweenCore* t = Core(); t && !t->Done()) t->onComplete = std::move(action);
    return *this;
}

Handle& Handle::SetEase(Ease ease) {
    if (detail::TweenCore* t = Core()) t->ease = ease;
    return *this;
}

Handle& Handle::SetDelay(float seconds) {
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
    if (t->property != Property::None && t->property != Property::Setter && t->property != Property::Callback) {
        Engine::Log::Warning("Tween: the target of a tween of a property is the object it animates");
        return *this;
    }
    t->target = detail::MakeLink(target);
    return *this;
}

Handle& Handle::SetLink(const Engine::Object* owner) {
    if (detail::TweenCore* t = Core()) t->link = detail::MakeLink(owner);
    return *this;
}

}  // namespace Tween
