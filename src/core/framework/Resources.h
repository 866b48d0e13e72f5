#pragma once
// Data assets of the content, registered by path ("Scriptable/{0}/{1}", catalogue names). A
// path holds a factory: Load builds the shared asset once; Instantiate builds a fresh copy with
// the same content, for callers that change their copy.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ScriptableObject.h"

class Resources {
public:
    using Factory = std::function<std::unique_ptr<Engine::ScriptableObject>()>;

    static void Register(std::string path, Factory factory);
    // Registers an asset that is already built; copies are not available for it.
    static void RegisterAsset(std::string path, std::unique_ptr<Engine::ScriptableObject> asset);
    static bool Has(std::string_view path);
    // Drops every registered asset (a new run, or a test).
    static void Clear();

    // The shared asset at path as a T, or null when there is none or it is another type.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadObject(path));
    }
    // A fresh copy of the asset at path, or null.
    template <class T>
    static std::shared_ptr<T> Instantiate(std::string_view path) {
        std::unique_ptr<Engine::ScriptableObject> object = InstantiateObject(path);
        if (auto* typed = dynamic_cast<T*>(object.get())) {
            object.release();
            return std::shared_ptr<T>(typed);
        }
        return nullptr;
    }

private:
    static Engine::ScriptableObject* LoadObject(std::string_view path);
    static std::unique_ptr<Engine::ScriptableObject> InstantiateObject(std::string_view path);
};
