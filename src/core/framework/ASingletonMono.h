#pragma once
// The framework's scene singleton base. The first component of type T registers itself; a
// second one destroys its object. Once any T has been destroyed (or the app quits), the
// Instance accessors of the subclasses stop looking for or creating one and return whatever
// registers itself later.

#include <string>

#include "core/framework/Logs.h"
#include "core/framework/SingletonSlots.h"
#include "platform/engine/Engine.h"

namespace Brix {

template <class T>
class ASingletonMono : public Engine::Component {
public:
    static bool Initialized() { return State().instance.Get() != nullptr; }

    virtual bool KeepAlive() const { return false; }
    virtual void Preload() {}

    // Destroys this component's object.
    void Dispose() { Engine::Destroy(gameObject()); }

protected:
    struct SlotState {
        Engine::Ref<T> instance;
        bool destroying = false;
    };

    static SlotState& State() {
        static SlotState& state = []() -> SlotState& {
            static SlotState storage;
            SingletonSlots::RegisterReset([] { storage = SlotState{}; });
            return storage;
        }();
        return state;
    }

    static std::string Name() { return SingletonSlots::SimpleName(T::kTypeName); }

    virtual void OnAwake() {}

    // Subclasses that override these hooks call the base first.
    void Awake() override {
        auto& state = State();
        if (!state.instance) {
            state.instance = static_cast<T*>(this);
        } else if (state.instance.Get() != this) {
            Logs::Log("[SingletonMono][" + Name() + "] Initialized multiple times", LogColor::Red,
                      Logs::Settings::CoreLogEnable);
            Engine::Destroy(gameObject());
            return;
        }
        if (KeepAlive()) Engine::DontDestroyOnLoad(gameObject());
        Logs::Log(Engine::Log::Format("[SingletonMono][{0}] Initialized. KeepAlive={1}", Name(), KeepAlive()),
                  LogColor::Green, Logs::Settings::CoreLogEnable);
        OnAwake();
    }

    void OnDestroy() override {
        auto& state = State();
        // A duplicate that removes itself must not unregister the instance that stays.
        if (state.instance.Get() == this) state.instance.Reset();
        state.destroying = true;
        Logs::Log("[SingletonMono][" + Name() + "] Destroyed.", LogColor::Green, Logs::Settings::CoreLogEnable);
    }

    void OnApplicationQuit() override { State().destroying = true; }

    // Registers a component found or made by an accessor whose own creation step is still
    // pending (inside a scene build).
    static T* Adopt(T* component) {
        auto& state = State();
        if (!state.instance && component && !component->IsMarkedForDestroy()) state.instance = component;
        return state.instance.Get();
    }
};

}  // namespace Brix
