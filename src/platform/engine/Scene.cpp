/*
 * Looks up objects by path among a scene's roots and destroys the roots together.
 */
#include "platform/engine/Scene.h"

namespace Engine {

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->IsMarkedForDestroy() || root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed search below one moves on to the next.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::DestroyAllRoots() {
    for (auto& root : roots_) root->MarkForDestroyRecursive();
    // Indexing stays valid if a hook grows the list.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RunDestroyHooksRecursive();
    roots_.clear();
}

}  // namespace Engine
