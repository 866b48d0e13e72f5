#pragma once
// A scene: the root objects that a registered builder made, and their name and build position.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_.at(static_cast<size_t>(index)).get(); }
    // An object by path from a root ("HUD/Home/btnVideoCall"), or null.
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive) const {
        for (auto& root : roots_)
            if (!root->IsMarkedForDestroy())
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void CollectObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
        for (auto& root : roots_)
            if (!root->IsMarkedForDestroy()) {
                auto found = root->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), found.begin(), found.end());
            }
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend void DontDestroyOnLoad(GameObject*);

    // Destroys every root at once (the scene is being unloaded).
    void DestroyAllRoots();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
