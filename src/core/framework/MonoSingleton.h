#pragma once
// The app's scene singleton: one component of type T reached through T::Instance(). A lookup
// before any T exists creates a temporary object for it. Initiate() is the one-time set-up of
// subclasses; it runs when the component is created, and once more when a lookup finds the
// component before its creation step ran.

#include <string>

#include "core/framework/SingletonSlots.h"
#include "platform/engine/Engine.h"

template <class T>
class MonoSingleton : public Engine::Component {
public:
    static T* Instance() {
        auto& slot = Slot();
        if (T* current = slot.Get()) return current;
        const std::string fullName(T::kTypeName);
        if (T* found = Engine::FindObjectOfType<T>()) {
            slot = found;
            found->Initiate();
            return found;
        }
        Engine::Log::Warning("No instance of {0}, a temporary one is created.", fullName);
        Engine::GameObject* object = Engine::GameObject::Create("Temp Instance of " + fullName);
        T* created = object->AddComponent<T>();
        // Inside a scene build the new component wakes later; until then it is set up here.
        if (created && !created->created_ && !created->IsMarkedForDestroy()) {
            slot = created;
            created->Initiate();
        }
        if (!slot.Get()) {
            Engine::Log::Error("Problem during the creation of {0}", fullName);
            return nullptr;
        }
        return slot.Get();
    }

    // Whether an instance is registered now, without looking for or creating one.
    static bool HasInstance() { return Slot().Get() != nullptr; }

    virtual void Initiate() {}

protected:
    void Awake() override {
        created_ = true;
        Slot() = static_cast<T*>(this);
        Initiate();
    }
    void OnApplicationQuit() override { Slot().Reset(); }

private:
    static Engine::Ref<T>& Slot() {
        static Engine::Ref<T>& slot = []() -> Engine::Ref<T>& {
            static Engine::Ref<T> storage;
            SingletonSlots::RegisterReset([] { storage.Reset(); });
            return storage;
        }();
        return slot;
    }

    bool created_ = false;
};
