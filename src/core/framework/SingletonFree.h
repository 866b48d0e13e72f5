#pragma once
// A framework singleton that a lookup creates on an object of its own when none is in the
// loaded scenes.

#include "core/framework/ASingletonMono.h"

namespace Brix {

template <class T>
class SingletonFree : public ASingletonMono<T> {
    using Base = ASingletonMono<T>;

public:
    static T* Instance() {
        auto& state = Base::State();
        if (!state.instance && !state.destroying) {
            T* found = Engine::FindObjectOfType<T>();
            if (!found) found = Engine::GameObject::Create(Base::Name())->template AddComponent<T>();
            Base::Adopt(found);
        }
        return state.instance.Get();
    }
};

template <class T>
class SingletonFreeAlive : public SingletonFree<T> {
public:
    bool KeepAlive() const override { return true; }
};

}  // namespace Brix
