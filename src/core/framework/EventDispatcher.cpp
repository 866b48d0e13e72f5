/*
 * Delivers events synchronously: PostEvent calls the callbacks of one event in registration order
 * before it returns. Slot() holds the registered dispatcher, which Instance() creates on demand,
 * Awake() claims and OnDestroy() gives up.
 */
#include "core/framework/EventDispatcher.h"

#include <algorithm>

#include "core/framework/SingletonSlots.h"

namespace {
// Numbering starts at 1, leaving 0 for empty callbacks, which therefore all compare equal.
uint64_t NextCallbackId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

// The id depends on function_, not on the moved-from parameter; this works because function_ is
// declared, and so initialised, before id_.
EventCallback::EventCallback(Function function)
    : function_(function ? std::make_shared<const Function>(std::move(function)) : nullptr),
      id_(function_ ? NextCallbackId() : 0) {}

// The bound copy keeps its id, so the unbound original can still be used to remove it.
EventCallback EventCallback::BoundTo(const Engine::Object* owner) const {
    EventCallback bound = *this;
    bound.bound_ = true;
    bound.owner_ = owner->handle();
    return bound;
}

bool EventCallback::Alive() const { return !bound_ || Engine::HandleTable::Resolve(owner_) != nullptr; }

void EventCallback::operator()(const std::any& param) const {
    // Alive() is asked again at the call, since an earlier callback of the same post may have
    // destroyed the owner.
    if (function_ && Alive()) (*function_)(param);
}

Engine::Ref<EventDispatcher>& EventDispatcher::Slot() {
    static Engine::Ref<EventDispatcher>& slot = []() -> Engine::Ref<EventDispatcher>& {
        static Engine::Ref<EventDispatcher> storage;
        SingletonSlots::RegisterReset([] { storage.Reset(); });
        return storage;
    }();
    return slot;
}

EventDispatcher* EventDispatcher::Instance() {
    auto& slot = Slot();
    if (!slot) {
        Engine::GameObject* object = Engine::GameObject::Create("Singleton - EventDispatcher");
        EventDispatcher* created = object->AddComponent<EventDispatcher>();
        // Inside a scene build the component wakes later; it is the bus from now on.
        if (!slot) slot = created;
    }
    return slot.Get();
}

bool EventDispatcher::HasInstance() { return static_cast<bool>(Slot()); }

void EventDispatcher::Awake() {
    auto& slot = Slot();
    if (slot && slot.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    slot = this;
}

void EventDispatcher::OnDestroy() {
    auto& slot = Slot();
    // A duplicate destroyed by Awake fails this test, so the registered bus keeps its listeners.
    if (slot.Get() == this) {
        ClearAllListener();
        slot.Reset();
    }
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
    _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    std::erase_if(it->second, [](const EventCallback& c) { return !c.Alive(); });
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // Callbacks may register or remove listeners: this post calls the ones registered now.
    std::vector<EventCallback> callbacks = it->second;
    for (const EventCallback& callback : callbacks) callback(param);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    auto it = _listeners.find(eventID);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    // The search runs backwards to remove the latest registration: A, B, A becomes A, B. Stepping
    // once past the reverse iterator makes base() point at the match itself.
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }
