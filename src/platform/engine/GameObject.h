#pragma once
// An object of a scene: a name, an active flag, a parent, ordered children (the sibling index
// is the draw and raycast order) and components. Objects are owned by their parent, or by
// their scene when they are roots.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object under parent, or as a root of the scene being built (or of the active
    // scene) when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string_view GetTypeName() const override { return "GameObject"; }

    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // A descendant by relative path ("Content/Title"), or null.
    GameObject* Find(std::string_view path) const;
    // The path from the scene root, names joined by '/'.
    std::string Path() const;

    // Moves the object under a new parent (null: a root of its scene) at the end of the
    // children, or at index when given.
    void SetParent(GameObject* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->markedForDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->markedForDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Runtime;
    friend class Scene;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);

    GameObject(std::string name, Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->markedForDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Tells the object's components that its list of children changed.
    void NotifyChildrenChanged();
    std::unique_ptr<GameObject> Detach();
    void AdoptAt(std::unique_ptr<GameObject> child, int index);
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void MarkForDestroyRecursive();
    void RunDestroyHooksRecursive();

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForDestroy_ = false;
};

// Destroys a game object (with its children) or a component at the end of the frame. From
// the call on it gets no hooks and no input; handles read null once it is gone.
void Destroy(Object* object);
// Destroys at once. Never call it on the object whose hook is running.
void DestroyImmediate(Object* object);
// Moves a root object to the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace Engine
