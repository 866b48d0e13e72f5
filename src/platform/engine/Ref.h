#pragma once
// A weak handle to an object. It reads as null once the target is destroyed; using a null or
// dead handle throws MissingReferenceError instead of touching freed memory.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"

namespace Engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->handle() : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null when there is none or it has been destroyed.
    T* Get() const {
        Object* object = HandleTable::Resolve(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // The target as a U when it is one, else a null handle.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    HandleId id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    T* Require() const {
        T* target = Get();
        if (!target) {
            throw MissingReferenceError(id_.slot == 0 ? "The reference is not set"
                                                      : "The object of this reference has been destroyed");
        }
        return target;
    }

    HandleId id_;
};

}  // namespace Engine
