/*
 * Fills a singleton's slot by instantiating a prefab whose path is made from the type's name.
 * Instance does this when the slot is empty and not marked destroying, then hands the component
 * found on the copy to Adopt. It does not search the loaded scenes first. Each failure is logged
 * and returns null.
 */
#pragma once
// A framework singleton built from the prefab registered as "Prefabs/{name}/{name}".

#include <string>

#include "core/framework/ASingletonMono.h"

namespace Brix {

template <class T>
class SingletonResourcesPrefab : public ASingletonMono<T> {
    using Base = ASingletonMono<T>;

public:
    // A Name() of "Hud" gives "Prefabs/Hud/Hud".
    static std::string ResourcePath() { return Engine::Log::Format("Prefabs/{0}/{1}", Base::Name(), Base::Name()); }

    static T* Instance() {
        auto& state = Base::State();
        // The destroying mark keeps a late lookup from building a new copy; such a call gets what
        // the slot still holds, or null.
        if (!state.instance && !state.destroying) {
            const std::string path = ResourcePath();
            const Engine::Prefab* prefab = Engine::Prefab::Find(path);
            if (!prefab) {
                Logs::LogError("[SingletonMono][" + Base::Name() + "] Wrong resources path: " + path + "!",
                               LogColor::Red, true);
                // Nothing was adopted, so the next call looks for the prefab again.
                return nullptr;
            }
            Engine::GameObject* copy = prefab->Instantiate();
            T* component = copy ? copy->GetComponent<T>() : nullptr;
            if (!component) {
                Logs::LogError("[SingletonMono][" + Base::Name() + "] Component not found in object: " + path + "!",
                               LogColor::Red, true);
                return nullptr;
            }
            Base::Adopt(component);
        }
        return state.instance.Get();
    }
};

template <class T>
class SingletonResourcesPrefabAlive : public SingletonResourcesPrefab<T> {
public:
    bool KeepAlive() const override { return true; }
};

}  // namespace Brix
