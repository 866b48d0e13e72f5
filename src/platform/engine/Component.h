#pragma once
// The base of every behaviour. The frame loop calls the virtual hooks; a component also owns
// its timed sequences and its delayed calls, which end with it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

class GameObject;
class Component;

// A running sequence, as StartCoroutine returns it.
struct Coroutine {
    Ref<Component> owner;
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
};

// A pending delayed or repeated call, as Invoke and InvokeRepeating return it.
struct Invocation {
    Ref<Component> owner;
    uint64_t id = 0;
    // Whether it will still run (a repeated call until it is cancelled).
    bool IsPending() const;
    void Cancel() const;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    std::string_view GetTypeName() const override { return "Component"; }

    // The object this component is on. Never null while the component is alive.
    GameObject* gameObject() const { return gameObject_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a sequence: it runs at once until its first wait. Refused (with an error line)
    // while the object is inactive.
    Coroutine StartCoroutine(IEnumerator routine);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();
    size_t RunningCoroutineCount() const;
    bool IsCoroutineRunning(uint64_t id) const;

    // Delayed calls on game time. A name lets CancelInvoke and IsInvoking find them.
    Invocation Invoke(std::string name, std::function<void()> action, float delay);
    Invocation InvokeRepeating(std::string name, std::function<void()> action, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    void CancelInvoke(const Invocation& invocation);
    bool IsInvocationPending(uint64_t id) const;
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type without an Update (or LateUpdate) of its own reaches these once, and the frame loop
    // stops calling it.
    virtual void Update() { ownUpdate_ = false; }
    virtual void LateUpdate() { ownLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // The object moved to another parent. Called on its own components; neither hook may change
    // the hierarchy.
    virtual void OnTransformParentChanged() {}
    // A child was added to the object, taken from it or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend void DestroyImmediate(Object*);

    struct RoutineEntry {
        uint64_t id;
        IEnumerator task;
        bool stopped = false;
    };
    struct InvokeEntry {
        uint64_t id;
        std::string name;
        std::function<void()> action;
        double due;
        float rate;  // <= 0: once
        bool cancelled = false;
    };

    RoutineEntry* FindRoutine(uint64_t id);

    // Called by the engine; each runs the hook guarded and keeps the bookkeeping.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void AdvanceRoutines(RoutinePhase phase);
    void AdvanceInvokes();
    void SweepRoutines();
    bool HasTimedWork() const { return !routines_.empty() || !invokes_.empty(); }

    GameObject* gameObject_ = nullptr;
    size_t runtimeIndex_ = SIZE_MAX;  // place in the runtime's component list
    size_t updateIndex_ = SIZE_MAX;   // and in its lists of Update and LateUpdate calls
    size_t lateUpdateIndex_ = SIZE_MAX;
    bool ownUpdate_ = true;
    bool ownLateUpdate_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool pendingAwake_ = false;  // created inside a build scope that has not finished
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool queuedForStart_ = false;
    bool inTimedWorkList_ = false;
    bool markedForDestroy_ = false;
    bool destroyHookRan_ = false;
    bool advancingRoutines_ = false;
    uint64_t nextRoutineId_ = 1;
    uint64_t nextInvokeId_ = 1;
    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
};

}  // namespace Engine
