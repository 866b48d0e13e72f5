/*
 * Both templates keep their one object in a ScriptableSlot made per type, which Instance fills on
 * first use and Dispose empties. The first touch of a slot also registers a reset with
 * SingletonSlots and a quit handler with ScriptableQuitRelay. The templates differ in where the
 * object comes from: one constructs it, the other copies a registered asset and can fail. Once the
 * destroying mark is set, an empty slot stays empty until SingletonSlots::ResetAll clears the
 * mark.
 */
#pragma once
// Data-asset singletons. SingletonScriptable makes a fresh in-memory asset on first use;
// SingletonResourcesScriptable copies the asset registered as "Scriptable/{name}/{name}".
// Instance hands out shared ownership, so Dispose() on the instance itself is safe.

#include <memory>
#include <string>

#include "core/framework/Logs.h"
#include "core/framework/Resources.h"
#include "core/framework/ScriptableQuitRelay.h"
#include "core/framework/SingletonSlots.h"
#include "platform/engine/Engine.h"

namespace Brix {

namespace detail {

// The shared instance of T and the mark that stops a new one from being made after quit. The
// instance is empty before first use, after Dispose and after a reset.
template <class T>
struct ScriptableSlot {
    std::shared_ptr<T> instance;
    bool destroying = false;

    static ScriptableSlot& Get() {
        // The lambda runs once per T, so the reset and the quit handler are registered once
        // however often Get is called.
        static ScriptableSlot& slot = []() -> ScriptableSlot& {
            // The handle table must outlive the asset this slot may hold at exit.
            Engine::HandleTable::LiveCount();
            // Statics are destroyed in reverse order of construction, so storage has to be built
            // after the call above to go first at exit.
            static ScriptableSlot storage;
            // Drops the slot's share and clears the mark together, so the next Instance call
            // builds anew. A caller that still holds a share keeps the old object alive.
            SingletonSlots::RegisterReset([] { storage = ScriptableSlot{}; });
            ScriptableQuitRelay::AddHandler([] {
                // The local share keeps the object alive through its own quit callback, even if
                // that callback disposes of it.
                if (auto instance = storage.instance) instance->OnApplicationQuit();
                // Set here as well as in the base callback: an override may not call the base, and
                // an empty slot has no object to call.
                storage.destroying = true;
            });
            return storage;
        }();
        return slot;
    }
};

}  // namespace detail

template <class T>
class SingletonScriptable : public Engine::ScriptableObject {
    using Slot = detail::ScriptableSlot<T>;

public:
    static std::shared_ptr<T> Instance() {
        auto& slot = Slot::Get();
        if (!slot.instance && !slot.destroying) {
            ScriptableQuitRelay::Ensure();
            // The slot is filled before Initialize runs, so an Instance call made from inside
            // Initialize returns this object instead of building another.
            slot.instance = std::make_shared<T>();
            slot.instance->Initialize();
            Logs::Log("[SingletonScriptable][" + Name() + "] Initialized.", LogColor::Green,
                      Logs::Settings::CoreLogEnable);
        }
        return slot.instance;
    }

    // Leaves the destroying mark alone, so a later Instance call builds a new object. The reset
    // may release the last share; Name is static, so the log line needs no live object.
    virtual void Dispose() {
        auto& slot = Slot::Get();
        if (!slot.instance) return;
        slot.instance.reset();
        Logs::Log("[SingletonScriptable][" + Name() + "] Destroyed.", LogColor::Green, Logs::Settings::CoreLogEnable);
    }
    virtual void Initialize() {}
    virtual void OnApplicationQuit() { Slot::Get().destroying = true; }

protected:
    static std::string Name() { return SingletonSlots::SimpleName(T::kTypeName); }
};

template <class T>
class SingletonResourcesScriptable : public Engine::ScriptableObject {
    using Slot = detail::ScriptableSlot<T>;

public:
    // A type name of "Nocturo.DataManager" gives "Scriptable/DataManager/DataManager".
    static std::string ResourcePath() { return Engine::Log::Format("Scriptable/{0}/{1}", Name(), Name()); }

    static std::shared_ptr<T> Instance() {
        auto& slot = Slot::Get();
        if (!slot.instance && !slot.destroying) {
            const std::string path = ResourcePath();
            // The copy is null when the path is unknown, when the asset was registered already
            // built, or when it is not a T.
            std::shared_ptr<T> copy = Resources::Instantiate<T>(path);
            if (!copy) {
                Logs::LogError("[SingletonResourcesScriptable][" + Name() + "] Wrong resources path: " + path + "!",
                               LogColor::Red);
                return nullptr;
            }
            // Reached only with a valid copy: a failed lookup leaves the slot empty, and the next
            // call tries again.
            ScriptableQuitRelay::Ensure();
            slot.instance = std::move(copy);
            slot.instance->Initialize();
            Logs::Log("[SingletonResourcesScriptable][" + Name() + "] Initialized.", LogColor::Green,
                      Logs::Settings::CoreLogEnable);
        }
        return slot.instance;
    }

    virtual void Dispose() {
        auto& slot = Slot::Get();
        if (!slot.instance) return;
        slot.instance.reset();
        Logs::Log("[SingletonResourcesScriptable][" + Name() + "] Destroyed.", LogColor::Green,
                  Logs::Settings::CoreLogEnable);
    }
    virtual void Initialize() {}
    virtual void Preload() {}
    virtual void OnApplicationQuit() { Slot::Get().destroying = true; }

protected:
    static std::string Name() { return SingletonSlots::SimpleName(T::kTypeName); }
};

}  // namespace Brix
