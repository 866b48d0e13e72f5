/*
 * Drives the frame: Tick runs systems, posted tasks and component hooks in a fixed order, then
 * frees destroyed objects and applies scene loads. Components are held in index-addressed lists
 * whose entries are set to null on removal and compacted at the end of Tick, so hooks can add and
 * remove components while a list is being walked. Objects made during a build wait on a stack of
 * pending wakes until the outermost build closes. Destruction is queued in the graveyard lists and
 * carried out by SweepDestroyed.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Guard.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {
Runtime* s_current = nullptr;
// Bounds a sweep when destroy hooks keep destroying more; what is left stays queued for the next
// sweep.
constexpr int kMaxSweepPasses = 16;
}  // namespace

// Becomes the current runtime and remembers the one before it, so nested runtimes must end in
// reverse order.
Runtime::Runtime(IClock& clock)
    : clock_(clock),
      previous_(s_current),
      active_(std::make_unique<Scene>("", -1)),
      keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    s_current = this;
    Time::Reset(clock_.Now());
}

Runtime::~Runtime() {
    // Quit-time teardown: every live component gets OnDisable and OnDestroy.
    SweepDestroyed();
    // This runtime stays current until the last line, so hooks that run during teardown can still
    // reach it.
    if (active_) active_->DestroyAllRoots();
    keepAlive_->DestroyAllRoots();
    // Scenes still staged were built but not woken, so their roots are dropped directly.
    for (auto& load : asyncLoads_)
        if (load->staged) load->staged->roots_.clear();
    asyncLoads_.clear();
    SweepDestroyed();
    active_.reset();
    keepAlive_.reset();
    // Tasks posted but not yet run, including those posted by teardown hooks, are discarded.
    MainThreadDispatcher::Clear();
    s_current = previous_;
}

Runtime& Runtime::Current() {
    if (!s_current) throw std::logic_error("No engine runtime is running");
    return *s_current;
}

bool Runtime::HasCurrent() { return s_current != nullptr; }

// While a scene is being built, new objects go to it rather than to the active scene.
Scene* Runtime::targetScene() const { return building_ ? building_ : active_.get(); }

size_t Runtime::componentCount() const { return liveComponents_; }

// Enters the component in all three lists and stores its position in each, so Unregister needs no
// search. The two update lists later drop types without their own hook.
void Runtime::Register(Component* component) {
    component->runtimeIndex_ = components_.size();
    components_.push_back(component);
    component->updateIndex_ = updaters_.size();
    updaters_.push_back(component);
    component->lateUpdateIndex_ = lateUpdaters_.size();
    lateUpdaters_.push_back(component);
    ++liveComponents_;
}

// Clears entries instead of erasing them, because a loop may be walking the list by index. Each
// entry is checked first, since the component may already have left an update list and its stored
// index may be out of date.
void Runtime::Unregister(Component* component) {
    size_t i = component->runtimeIndex_;
    if (i < components_.size() && components_[i] == component) {
        components_[i] = nullptr;
        componentsHaveGaps_ = true;
        --liveComponents_;
    }
    if (size_t u = component->updateIndex_; u < updaters_.size() && updaters_[u] == component) {
        updaters_[u] = nullptr;
        updatersHaveGaps_ = true;
    }
    if (size_t l = component->lateUpdateIndex_; l < lateUpdaters_.size() && lateUpdaters_[l] == component) {
        lateUpdaters_[l] = nullptr;
        updatersHaveGaps_ = true;
    }
}

void Runtime::QueueStart(Component* component) {
    if (component->queuedForStart_) return;
    // Keeps the component from being queued twice; RunStarts clears it.
    component->queuedForStart_ = true;
    startQueue_.emplace_back(component);
}

void Runtime::Wake(Component* component) {
    component->RunAwake();
    // Awake may have turned the object or the component off, or destroyed it.
    if (component->isActiveAndEnabled()) component->RunEnable();
}

// Returns false when no build is open, in which case nothing was postponed.
bool Runtime::DeferAwake(Component* component) {
    if (awakeStack_.empty()) return false;
    component->pendingAwake_ = true;
    awakeStack_.back()->components.emplace_back(component);
    return true;
}

// Wakes the components collected during a build, in the order they were added. Those on inactive
// objects are skipped.
void Runtime::CommitAwake(PendingAwake& pending) {
    std::vector<Ref<Component>> list;
    list.swap(pending.components);
    // All the flags are cleared before the first Awake, so no hook sees a later component of the
    // batch as still pending.
    for (auto& ref : list)
        if (Component* c = ref.Get()) c->pendingAwake_ = false;
    for (auto& ref : list) {
        // Resolved again each time, because an earlier Awake may have destroyed this component.
        Component* c = ref.Get();
        if (c && !c->markedForDestroy_ && c->gameObject_->activeInHierarchy()) Wake(c);
    }
}

// The stack keeps a pointer to this scope's own list, so scopes must close in the reverse order of
// opening.
BuildScope::BuildScope() { Runtime::Current().awakeStack_.push_back(&pending_); }

BuildScope::~BuildScope() {
    Runtime& runtime = Runtime::Current();
    // Popped before the commit, so components added by an Awake are not deferred to a list that is
    // already being emptied.
    runtime.awakeStack_.pop_back();
    if (runtime.awakeStack_.empty()) {
        runtime.CommitAwake(pending_);
    } else {
        // An inner scope passes its components to the outer one; for a prefab built inside
        // another, everything wakes when the outer one closes.
        auto& outer = runtime.awakeStack_.back()->components;
        outer.insert(outer.end(), pending_.components.begin(), pending_.components.end());
    }
}

void Runtime::Graveyard(std::unique_ptr<GameObject> object) { graveyardObjects_.push_back(std::move(object)); }

// Only queues the component, which its object still owns until the sweep. Repeated calls have no
// effect.
void Runtime::MarkComponentForDestroy(Component* component) {
    if (component->markedForDestroy_) return;
    component->markedForDestroy_ = true;
    graveyardComponents_.push_back(component);
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> system) {
    int id = nextSystemId_++;
    systems_.push_back(System{id, phase, std::move(system)});
    return id;
}

// Empties the callable and leaves the entry, so a system may remove itself or another while
// RunSystems walks the list.
void Runtime::RemoveSystem(int id) {
    for (auto& s : systems_)
        if (s.id == id) s.run = nullptr;
}

void Runtime::RunSystems(FramePhase phase) {
    // The size is read anew each time, so a system added for this phase by a running one still
    // runs in this pass.
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase || !systems_[i].run) continue;
        // Runs a copy, because the call may clear this entry or make the vector reallocate.
        auto run = systems_[i].run;
        Guard("frame system", run);
    }
    std::erase_if(systems_, [](const System& s) { return !s.run; });
}

// The count is fixed up front, so components registered by f are not visited; entries cleared by
// it are skipped.
template <class F>
void Runtime::ForEachLive(F&& f) {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->markedForDestroy_) f(c);
    }
}

void Runtime::RunStarts() {
    // Components woken by a Start start in the same frame, before their first Update.
    for (int pass = 0; pass < 8 && !startQueue_.empty(); ++pass) {
        std::vector<Ref<Component>> queue;
        // Starts queued while this batch runs go to the emptied queue for the next pass. After
        // eight passes the rest wait for the next frame.
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped because it is inactive can be
            // queued again later.
            c->queuedForStart_ = false;
            if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not repeated.
            c->started_ = true;
            Guard("Start", [c] { c->Start(); });
        }
    }
}

void Runtime::RunUpdates() {
    // Components added by an Update are not visited in this pass.
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        try {
            c->Update();
        } catch (...) {
            // The label is built only on a throw, which spares a string for each component in each
            // frame.
            LogEscapedException(std::string(c->GetTypeName()) + ".Update", std::current_exception());
        }
        // Still listed means still alive; a type with no Update of its own leaves the list.
        if (updaters_[i] == c && !c->ownUpdate_) {
            updaters_[i] = nullptr;
            updatersHaveGaps_ = true;
        }
    }
}

void Runtime::RunLateUpdates() {
    size_t count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        try {
            c->LateUpdate();
        } catch (...) {
            LogEscapedException(std::string(c->GetTypeName()) + ".LateUpdate", std::current_exception());
        }
        // The slot is compared before c is read: LateUpdate may have destroyed the component, and
        // then the slot no longer holds it.
        if (lateUpdaters_[i] == c && !c->ownLateUpdate_) {
            lateUpdaters_[i] = nullptr;
            updatersHaveGaps_ = true;
        }
    }
}

void Runtime::NoteTimedWork(Component* component) {
    // The flag keeps a component in the list once, so its timers do not advance twice a frame.
    if (component->inTimedWorkList_) return;
    component->inTimedWorkList_ = true;
    timedWork_.emplace_back(component);
}

void Runtime::RunTimedWork(RoutinePhase phase) {
    size_t count = timedWork_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = timedWork_[i].Get();
        if (!c || c->markedForDestroy_) continue;
        // Invokes advance once a frame, in the Update phase, and also on inactive objects.
        // Routines advance in both phases, but only on active ones.
        if (phase == RoutinePhase::Update) c->AdvanceInvokes();
        if (c->awoken_ && !c->markedForDestroy_ && c->gameObject_->activeInHierarchy()) c->AdvanceRoutines(phase);
        c->SweepRoutines();
    }
    std::erase_if(timedWork_, [](const Ref<Component>& ref) {
        Component* c = ref.Get();
        if (c && c->HasTimedWork() && !c->markedForDestroy_) return false;
        // Lets NoteTimedWork add the component again when it gets new work.
        if (c) c->inTimedWorkList_ = false;
        return true;
    });
}

// Each pass takes the queued batch and runs its hooks before freeing it. Whatever those hooks
// destroy lands in the emptied lists and is handled by the next pass.
void Runtime::SweepDestroyed() {
    for (int pass = 0; pass < kMaxSweepPasses; ++pass) {
        if (graveyardComponents_.empty() && graveyardObjects_.empty()) break;
        std::vector<Component*> components;
        components.swap(graveyardComponents_);
        // A component whose object is also being destroyed goes with its object.
        std::vector<Ref<Component>> refs(components.begin(), components.end());
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (!c || c->gameObject_->markedForDestroy_) continue;
            c->RunDestroy();
        }
        // Freed in a second loop, after the hooks above, so a hook can still reach the other
        // components of the batch.
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (!c || c->gameObject_->markedForDestroy_) continue;
            std::erase_if(c->gameObject_->components_, [c](auto& owned) { return owned.get() == c; });
        }
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.swap(graveyardObjects_);
        // Hooks run on all the object trees before any is freed.
        for (auto& o : objects) o->RunDestroyHooksRecursive();
        objects.clear();
    }
}

// The order matters: posted tasks run before Start, so components they create can start and update
// in this frame, and destroyed objects are swept only after rendering and the end-of-frame
// routines.
void Runtime::Tick() {
    Time::BeginFrame(clock_.Now());
    RunSystems(FramePhase::Input);
    MainThreadDispatcher::RunPending();
    RunStarts();
    RunUpdates();
    RunTimedWork(RoutinePhase::Update);
    RunSystems(FramePhase::AfterUpdate);
    RunLateUpdates();
    RunSystems(FramePhase::Render);
    RunTimedWork(RoutinePhase::EndOfFrame);
    SweepDestroyed();
    ApplySceneLoads();
    // Compaction waits until the frame's loops are over, since it shifts indices: in [A, null, B],
    // B moves from 2 to 1 and its stored index must follow.
    if (componentsHaveGaps_) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->runtimeIndex_ = i;
        componentsHaveGaps_ = false;
    }
    if (updatersHaveGaps_) {
        std::erase(updaters_, nullptr);
        for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
        std::erase(lateUpdaters_, nullptr);
        for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateUpdateIndex_ = i;
        updatersHaveGaps_ = false;
    }
}

void Runtime::AddSceneToBuild(std::string name, SceneBuilder builder) {
    buildList_.emplace_back(std::move(name), std::move(builder));
}

// With duplicate names the first one added wins; an unknown name gives -1.
int Runtime::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].first == name) return static_cast<int>(i);
    return -1;
}

void Runtime::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        return;
    }
    // Only recorded here and applied at the end of the frame, so the calling hook's scene outlives
    // the call. A later request in the same frame replaces this one.
    pendingLoad_ = index;
}

void Runtime::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index {0} couldn't be loaded because it is not in the build settings", buildIndex);
        return;
    }
    pendingLoad_ = buildIndex;
}

// Returns null for an unknown name, so the caller must check before using the operation.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index {0} couldn't be loaded because it is not in the build settings", buildIndex);
        return nullptr;
    }
    auto load = std::make_unique<AsyncLoad>();
    load->buildIndex = buildIndex;
    load->operation = std::make_shared<AsyncOperation>();
    // Shared with the caller, whose copy stays valid after the load entry is gone.
    auto operation = load->operation;
    asyncLoads_.push_back(std::move(load));
    return operation;
}

// Runs the builder with the scene as target and collects its components in pending without waking
// them; the caller commits. Guard swallows an exception, so the stack and the target are restored
// and whatever was built by then remains.
void Runtime::BuildInto(Scene& scene, PendingAwake& pending, int buildIndex) {
    Scene* previousTarget = building_;
    building_ = &scene;
    awakeStack_.push_back(&pending);
    auto& builder = buildList_[static_cast<size_t>(buildIndex)].second;
    Guard("scene builder " + buildList_[static_cast<size_t>(buildIndex)].first, [&] { builder(scene); });
    awakeStack_.pop_back();
    building_ = previousTarget;
}

void Runtime::ActivateScene(int buildIndex, std::unique_ptr<Scene> staged, PendingAwake* pending) {
    if (active_) active_->DestroyAllRoots();
    // Sweeps the old scene before the new one wakes, so its destroy hooks come ahead of the new
    // Awake calls.
    SweepDestroyed();
    if (staged) {
        // Made active before the commit, so objects created in an Awake join the new scene.
        active_ = std::move(staged);
        CommitAwake(*pending);
        return;
    }
    active_ = std::make_unique<Scene>(buildList_[static_cast<size_t>(buildIndex)].first, buildIndex);
    PendingAwake fresh;
    BuildInto(*active_, fresh, buildIndex);
    CommitAwake(fresh);
}

void Runtime::ApplySceneLoads() {
    if (pendingLoad_ >= 0) {
        // Reset before activating, so a LoadScene called from the new scene's Awake is kept for
        // the next frame.
        int index = std::exchange(pendingLoad_, -1);
        ActivateScene(index, nullptr, nullptr);
    }
    // Background loads build the scene in their first frame (its objects wait, unwoken), hold at
    // 0.9 and appear in a later frame once activation is allowed. One activation a frame.
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        // The entry sits on the heap, so this reference holds even if the builder requests another
        // load and the vector grows.
        AsyncLoad& load = *asyncLoads_[i];
        if (!load.staged) {
            load.staged =
                std::make_unique<Scene>(buildList_[static_cast<size_t>(load.buildIndex)].first, load.buildIndex);
            BuildInto(*load.staged, load.pending, load.buildIndex);
            load.operation->progress_ = 0.9f;
            continue;
        }
        if (!load.operation->allowSceneActivation) continue;
        // Taken out of the list before activation, because hooks run by it may add loads to the
        // same vector.
        std::unique_ptr<AsyncLoad> owned = std::move(asyncLoads_[i]);
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
        ActivateScene(owned->buildIndex, std::move(owned->staged), &owned->pending);
        // Reported as complete only after the new scene's Awake and OnEnable calls have run.
        owned->operation->progress_ = 1.0f;
        owned->operation->done_ = true;
        break;
    }
}

// The active scene is searched first, so it wins when both hold the same path.
GameObject* Runtime::Find(std::string_view path) const {
    if (active_)
        if (GameObject* found = active_->Find(path)) return found;
    return keepAlive_->Find(path);
}

void Runtime::SetApplicationPaused(bool paused) {
    paused_ = paused;
    ForEachLive([paused](Component* c) {
        // Only the object has to be active; a disabled component on it is still told.
        if (!c->gameObject_->activeInHierarchy()) return;
        Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

// Records the request and tells the woken components, those on inactive objects included. Teardown
// is left to the destructor.
void Runtime::Quit() {
    quitRequested_ = true;
    ForEachLive([](Component* c) { Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

}  // namespace Engine
