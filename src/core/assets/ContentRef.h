#pragma once
// How catalogue entries point at content. A ContentRef names a content file (picture, sound,
// video) by its path below the content folder; the media and UI code load the file. An
// AssetRef<T> also holds the loaded data asset (a chat script). In stored JSON both are
// written as {"instanceID": n}; content JSON gives the path as a string (or null for none).

#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/system/Json.h"

struct ContentRef {
    std::string path;

    bool IsSet() const { return !path.empty(); }
    // A number that stands for this file during the run (0 for none).
    int instanceID() const;
    bool operator==(const ContentRef&) const = default;
};

void to_json(Engine::System::Json& json, const ContentRef& ref);
void from_json(const Engine::System::Json& json, ContentRef& ref);

template <class T>
struct AssetRef {
    std::string path;
    Engine::Ref<T> asset;

    T* Get() const { return asset.Get(); }
    T* operator->() const { return asset.operator->(); }
    explicit operator bool() const { return static_cast<bool>(asset); }
};

template <class T>
void to_json(Engine::System::Json& json, const AssetRef<T>& ref) {
    to_json(json, Engine::System::InstanceRef{ref.asset ? static_cast<int>(ref.asset.id().slot) : 0});
}
template <class T>
void from_json(const Engine::System::Json& json, AssetRef<T>& ref) {
    ref = AssetRef<T>{};
    if (json.is_string()) ref.path = json.get<std::string>();
    else if (!json.is_null() && !json.is_object()) throw std::invalid_argument("expected a path or a reference");
}

// Entries are shared between a catalogue and the user save: a shared_ptr member is written as
// its record, or null.
namespace nlohmann {
template <class T>
struct adl_serializer<std::shared_ptr<T>> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const std::shared_ptr<T>& value) {
        if (value) json = *value;
        else json = nullptr;
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, std::shared_ptr<T>& value) {
        if (json.is_null()) value = nullptr;
        else value = std::make_shared<T>(json.template get<T>());
    }
};
}  // namespace nlohmann
