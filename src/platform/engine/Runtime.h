#pragma once
// The frame loop and the world it runs: the loaded scene, the scene that survives scene
// changes, the build list, every component, the systems of other modules (input, tweens,
// rendering) and the application's pause and quit notifications.
//
// One frame: advance the clock; input systems; the main-thread dispatcher; Start of new
// components; Update; sequences and delayed calls; after-update systems (tweens); LateUpdate;
// render systems; sequences waiting for the end of the frame; deferred destroys and scene loads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"

namespace Engine {

enum class FramePhase { Input, AfterUpdate, Render };

class Runtime {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Runtime(IClock& clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running now. Throws when there is none.
    static Runtime& Current();
    static bool HasCurrent();

    IClock& clock() const { return clock_; }

    // Runs one frame.
    void Tick();

    // Systems of other modules, called in their phase each frame in the order added.
    int AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(int id);

    // Scenes. The build list gives each name a position in the order they are added.
    void AddSceneToBuild(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(std::string_view name) const;
    // Replaces the loaded scene at the end of the frame. An unknown name or position is
    // logged and changes nothing.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    Scene* activeScene() const { return active_.get(); }
    Scene& keepAliveScene() { return *keepAlive_; }
    // The scene new root objects go to.
    Scene* targetScene() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (active_)
            if (auto* t = active_->FindObjectOfType<T>(includeInactive)) return t;
        return keepAlive_->FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if (active_) active_->CollectObjectsOfType<T>(out, includeInactive);
        keepAlive_->CollectObjectsOfType<T>(out, includeInactive);
        return out;
    }
    // An object by path in the loaded scene, then in the surviving one.
    GameObject* Find(std::string_view path) const;

    // Application notifications, delivered to every live component.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    size_t componentCount() const;
    // Goes up whenever an object changes parent, gains or loses a child or a component, or a
    // component is enabled or disabled: what is worked out from an object's ancestors (its
    // canvas groups) may be kept until it moves.
    uint64_t hierarchyRevision() const { return hierarchyRevision_; }
    void NoteHierarchyChange() { ++hierarchyRevision_; }

private:
    friend class GameObject;
    friend class Component;
    friend class BuildScope;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);

    struct PendingAwake {
        std::vector<Ref<Component>> components;
    };
    struct AsyncLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> staged;
        PendingAwake pending;
        int framesWaited = 0;
    };
    struct System {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };

    void Register(Component* component);
    void Unregister(Component* component);
    void QueueStart(Component* component);
    void NoteTimedWork(Component* component);
    void Wake(Component* component);
    bool DeferAwake(Component* component);
    void CommitAwake(PendingAwake& pending);
    void Graveyard(std::unique_ptr<GameObject> object);
    void MarkComponentForDestroy(Component* component);

    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunTimedWork(RoutinePhase phase);
    void SweepDestroyed();
    void ApplySceneLoads();
    void ActivateScene(int buildIndex, std::unique_ptr<Scene> staged, PendingAwake* pending);
    void BuildInto(Scene& scene, PendingAwake& pending, int buildIndex);
    template <class F>
    void ForEachLive(F&& f);

    IClock& clock_;
    Runtime* previous_ = nullptr;
    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> keepAlive_;
    Scene* building_ = nullptr;
    std::vector<Component*> components_;
    // The components whose type may have an Update or a LateUpdate of its own, in creation order.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    bool updatersHaveGaps_ = false;
    size_t liveComponents_ = 0;
    bool componentsHaveGaps_ = false;
    std::vector<Ref<Component>> startQueue_;
    // Components with sequences or delayed calls: only these are visited for timed work.
    std::vector<Ref<Component>> timedWork_;
    std::vector<PendingAwake*> awakeStack_;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<Component*> graveyardComponents_;
    std::vector<System> systems_;
    int nextSystemId_ = 1;
    int pendingLoad_ = -1;
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
    bool paused_ = false;
    bool quitRequested_ = false;
    uint64_t hierarchyRevision_ = 0;
};

// Components created while a build scope is open wake (Awake, then OnEnable) together, in
// creation order, when the outermost scope ends. Scene builders and prefab factories run in one.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Runtime::PendingAwake pending_;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
