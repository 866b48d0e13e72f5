#pragma once
// Component look-ups for the UI's hot paths (layout, raycasts, drawing), which ask every
// object of a tree for its transform, groups, masks and graphics many times a frame. A
// dynamic_cast that fails walks the class hierarchy and compares type names, which made
// those passes several times slower than their own arithmetic. Here the answer "is a
// component of this dynamic type a T?" is worked out once per type and remembered, keyed by
// the type's type_info; the look-up itself is then a pointer comparison and a static_cast.
//
// The memo only ever holds true facts about a type, so a second type_info object for the
// same type (possible across shared objects) merely costs one more dynamic_cast.

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

namespace UI::ComponentLookup {

template <class T>
bool IsA(const Engine::Component* c) {
    // Main-thread UI code uses it; thread_local keeps other threads from sharing the memo.
    thread_local std::vector<std::pair<const std::type_info*, bool>> memo;
    const std::type_info* type = &typeid(*c);
    for (auto& [t, is] : memo)
        if (t == type) return is;
    bool is = dynamic_cast<const T*>(c) != nullptr;
    memo.emplace_back(type, is);
    return is;
}

// The component as a T, or null. T must be a component class (a static_cast down from
// Component is only sound then).
template <class T>
T* As(Engine::Component* c) {
    static_assert(std::is_base_of_v<Engine::Component, T>);
    return IsA<T>(c) ? static_cast<T*>(c) : nullptr;
}

// The first component of go that is a T and not being destroyed, as GameObject::GetComponent.
template <class T>
T* Get(const Engine::GameObject* go) {
    for (auto& c : go->components())
        if (!c->IsMarkedForDestroy())
            if (T* t = As<T>(c.get())) return t;
    return nullptr;
}

// The same, if that component is enabled.
template <class T>
T* GetEnabled(const Engine::GameObject* go) {
    T* t = Get<T>(go);
    return t && t->enabled() ? t : nullptr;
}

}  // namespace UI::ComponentLookup
