/*
 * Keeps the tree of game objects: who owns whom, which objects are active, and how they are
 * destroyed. Each object in the tree is held by a unique_ptr in its parent's children_ or its
 * scene's roots_, and parent_ points back without owning. Moving an object takes that pointer out
 * with Detach and puts it into another list, so the object itself stays where it is in memory.
 * Active state runs down from parent to child through RefreshActive, which wakes or disables the
 * components it passes. Destruction marks the whole subtree before detaching it, then either
 * leaves it to the runtime or runs the hooks and frees it at once.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Engine {
namespace {

// Hooks may change the lists being walked, so walks go over snapshots of handles. The snapshot
// buffers are borrowed from a per-thread free list and keep their capacity, so activating and
// deactivating pooled objects allocates nothing once warmed up. Nested walks borrow their own.
template <class T>
class ScratchList {
public:
    ScratchList() {
        auto& free = FreeList();
        if (!free.empty()) {
            items_ = std::move(free.back());
            free.pop_back();
        }
    }
    ~ScratchList() {
        // Clearing first drops the handles but keeps the capacity, which is what the next borrower
        // gains.
        items_.clear();
        FreeList().push_back(std::move(items_));
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& items() { return items_; }

private:
    static std::vector<std::vector<T>>& FreeList() {
        thread_local std::vector<std::vector<T>> free;
        return free;
    }
    std::vector<T> items_;
};

void NoteHierarchyChange() {
    if (Runtime::HasCurrent()) Runtime::Current().NoteHierarchyChange();
}

}  // namespace

// Walks the live component list, not a snapshot, so it depends on the hook leaving the hierarchy
// alone.
void GameObject::NotifyChildrenChanged() {
    for (auto& c : components_)
        if (!c->markedForDestroy_) c->OnTransformChildrenChanged();
}

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components go before children, as the members are declared; both are already detached
    // from every list of the runtime by their own destructors.
    components_.clear();
    children_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Runtime& runtime = Runtime::Current();
    Scene* scene = parent ? parent->scene_ : runtime.targetScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    object->parent_ = parent;
    // Set directly, without RefreshActive: the new object has no components or children to tell
    // yet.
    object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (parent) parent->children_.push_back(std::move(owned));
    else scene->roots_.push_back(std::move(owned));
    runtime.NoteHierarchyChange();
    if (parent) parent->NotifyChildrenChanged();
    return object;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Goes down one child name per slash, taking the first match that is not marked for destruction.
// For "A/B" the first pass looks for "A" and leaves "B"; the second finds no slash and leaves an
// empty path, which ends the loop. An empty path returns this object, and a missing part returns
// null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : current->children_)
            if (!child->markedForDestroy_ && child->name() == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name();
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name() + "/" + path;
    return path;
}

// Hands ownership to the caller, so dropping the result destroys the object. Returns null if the
// object is in neither list, as after an earlier Detach. scene_ keeps its old value; whoever takes
// the object in must update it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& o) { return o.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    GameObject* from = parent_;
    parent_ = nullptr;
    NoteHierarchyChange();
    if (from) from->NotifyChildrenChanged();
    return owned;
}

void GameObject::AdoptAt(std::unique_ptr<GameObject> child, int index) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    // The whole subtree carries the scene pointer, because a root finds its owning list through
    // it.
    raw->SetSceneRecursive(scene_);
    if (index < 0 || index > childCount()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    NotifyChildrenChanged();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, int index) {
    if (markedForDestroy_) return;
    // Under one of its own descendants the object would end up owning itself, cut off from every
    // scene, so the chain above the new parent is checked before anything moves.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("Cannot make '{0}' a child of itself or of its own children", name());
            return;
        }
    }
    Scene* scene = newParent ? newParent->scene_ : scene_;
    // From here index counts places in a list without this object: with siblings A, B, C, moving A
    // to index 1 under the same parent gives B, A, C.
    std::unique_ptr<GameObject> owned = Detach();
    if (!owned) return;
    if (newParent) {
        newParent->AdoptAt(std::move(owned), index);
    } else {
        SetSceneRecursive(scene);
        auto& roots = scene->roots_;
        if (index < 0 || index > static_cast<int>(roots.size())) roots.push_back(std::move(owned));
        else roots.insert(roots.begin() + index, std::move(owned));
    }
    for (auto& c : components_)
        if (!c->markedForDestroy_) c->OnTransformParentChanged();
    // Comes after the parent hooks, so those still see the active state from before the move.
    RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = GetSiblingIndex();
    // GetSiblingIndex also gives 0 for an object it did not find, so the slot is checked before
    // its pointer is moved out.
    if (list.empty() || list[static_cast<size_t>(current)].get() != this) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    std::unique_ptr<GameObject> owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // index is the final position: moving A to 2 in A, B, C leaves B, C after the erase, and the
    // insert gives B, C, A.
    list.insert(list.begin() + index, std::move(owned));
    if (parent_) parent_->NotifyChildrenChanged();
}

// The huge index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here, since the children depend only on this value and
    // their own flag. Switching an object under an inactive parent therefore just stores
    // activeSelf_.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (markedForDestroy_) return;
    // Hooks may add components, children or destroy things: walk snapshots, check liveness.
    ScratchList<Ref<Component>> components;
    for (auto& c : components_) components.items().emplace_back(c.get());
    Runtime& runtime = Runtime::Current();
    for (auto& ref : components.items()) {
        Component* c = ref.Get();
        if (!c || c->markedForDestroy_ || c->pendingAwake_) continue;
        if (now) {
            // Checked again for each component, because an earlier hook may have switched the
            // object off.
            if (activeInHierarchy_) runtime.Wake(c);
        } else {
            c->RunDisable();
            c->StopAllCoroutines();
        }
    }
    ScratchList<Ref<GameObject>> children;
    // Taken after the component hooks, so children they added are included.
    for (auto& o : children_) children.items().emplace_back(o.get());
    for (auto& ref : children.items()) {
        GameObject* child = ref.Get();
        // Passes the current value rather than now, and skips a child that a hook has moved
        // elsewhere.
        if (child && child->parent_ == this) child->RefreshActive(activeInHierarchy_);
    }
}

void GameObject::Attach(std::unique_ptr<Component> owned) {
    Component* component = owned.get();
    component->gameObject_ = this;
    component->SetName(name());
    // Joins the list before Wake, so the component's own hooks can already find it on the object.
    components_.push_back(std::move(owned));
    Runtime& runtime = Runtime::Current();
    runtime.Register(component);
    runtime.NoteHierarchyChange();
    if (markedForDestroy_) {
        component->markedForDestroy_ = true;
        return;
    }
    if (runtime.DeferAwake(component)) return;
    // On an inactive object the component stays asleep until RefreshActive wakes it.
    if (activeInHierarchy_) runtime.Wake(component);
}

void GameObject::MarkForDestroyRecursive() {
    markedForDestroy_ = true;
    for (auto& c : components_) c->markedForDestroy_ = true;
    for (auto& child : children_) child->MarkForDestroyRecursive();
}

void GameObject::RunDestroyHooksRecursive() {
    // Indexes with the size read anew each time, so a hook that appends to the list does not break
    // the loop.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooksRecursive();
}

void Destroy(Object* object) {
    if (!object || !Runtime::HasCurrent()) return;
    Runtime& runtime = Runtime::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->markedForDestroy_) return;
        go->MarkForDestroyRecursive();
        // The hooks do not run here; the runtime takes ownership of the detached tree.
        if (auto owned = go->Detach()) runtime.Graveyard(std::move(owned));
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        runtime.MarkComponentForDestroy(c);
        runtime.NoteHierarchyChange();
    } else {
        Log::Warning("Destroy: '{0}' is not a game object or a component", object->name());
    }
}

void DestroyImmediate(Object* object) {
    if (!object || !Runtime::HasCurrent()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->MarkForDestroyRecursive();
        std::unique_ptr<GameObject> owned = go->Detach();
        // owned still holds the tree while the hooks run, though parent_ is already null. After
        // the reset, pointers into the tree dangle.
        go->RunDestroyHooksRecursive();
        owned.reset();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->markedForDestroy_ = true;
        NoteHierarchyChange();
        c->RunDestroy();
        auto& list = c->gameObject_->components_;
        std::erase_if(list, [c](auto& owned) { return owned.get() == c; });
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    Runtime& runtime = Runtime::Current();
    Scene& keep = runtime.keepAliveScene();
    if (object->scene() == &keep) return;
    std::unique_ptr<GameObject> owned = object->Detach();
    if (!owned) return;
    object->SetSceneRecursive(&keep);
    // No RefreshActive is needed: the object was a root before and still is, so its active state
    // cannot change.
    keep.roots_.push_back(std::move(owned));
}

}  // namespace Engine
