#pragma once
// A prefab is a named factory that builds an object tree. Instantiate builds a fresh copy;
// the copy's components wake (Awake, OnEnable) only once the whole tree is built, so a
// factory can set every field first.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

class Prefab {
public:
    using Factory = std::function<GameObject*(GameObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(factory_); }
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Prefabs registered by name (the "Resources" folder of the content).
    static void Register(Prefab prefab);
    static const Prefab* Find(std::string_view name);
    static void ClearRegistry();

private:
    std::string name_;
    Factory factory_;
};

inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return prefab.Instantiate(parent);
}

}  // namespace Engine
