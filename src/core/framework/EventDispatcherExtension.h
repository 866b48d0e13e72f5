#pragma once
// Shorthands for components that use the bus of their scene. A listener registered through
// here is only called while the listener object is alive, so a destroyed screen never gets a
// call on freed memory.

#include <any>

#include "core/framework/EventDispatcher.h"

namespace EventDispatcherExtension {

inline void RegisterListener(const Engine::Object* listener, EventID eventID, const EventCallback& callback) {
    EventDispatcher::Instance()->RegisterListener(eventID, listener ? callback.BoundTo(listener) : callback);
}

inline void PostEvent(const Engine::Object* sender, EventID eventID, const std::any& param) {
    EventDispatcher::Instance()->PostEvent(eventID, param);
}

inline void PostEvent(const Engine::Object* sender, EventID eventID) {
    EventDispatcher::Instance()->PostEvent(eventID, std::any());
}

}  // namespace EventDispatcherExtension
