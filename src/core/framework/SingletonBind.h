#pragma once
// A framework singleton that must be placed in a scene; a lookup never creates one.

#include "core/framework/ASingletonMono.h"

namespace Brix {

template <class T>
class SingletonBind : public ASingletonMono<T> {
    using Base = ASingletonMono<T>;

public:
    static T* Instance() {
        auto& state = Base::State();
        if (!state.instance && !state.destroying) {
            if (T* found = Engine::FindObjectOfType<T>()) {
                Base::Adopt(found);
            } else {
                Logs::LogError("[SingletonMono][" + Base::Name() + "] must be added to scene before run! Instance=null",
                               LogColor::Red, true);
            }
        }
        return state.instance.Get();
    }
};

template <class T>
class SingletonBindAlive : public SingletonBind<T> {
public:
    bool KeepAlive() const override { return true; }
};

}  // namespace Brix
