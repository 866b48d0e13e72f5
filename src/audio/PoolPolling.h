#pragma once
// A recycling pool of components that count as in use while some condition holds (a sound
// source while it plays). Get() scans the in-use list at most once a frame and moves finished
// items back to the idle list; moving items splices list nodes, so recycling never allocates.
// The pool never shrinks and has no upper bound.

#include <list>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

template <class T>
class PoolPolling {
public:
    // The template is a prefab whose root carries a T.
    explicit PoolPolling(const Engine::Prefab* templateItem) : template_(templateItem) {}
    virtual ~PoolPolling() = default;

    // An item that is not in use, activated; a new copy of the template when none is idle.
    // Null when the template is missing or builds no T.
    T* Get() {
        if (Engine::Time::frameCount() != lastCheckFrame) {
            lastCheckFrame = Engine::Time::frameCount();
            CheckInUse();
        }
        while (!pool.empty()) {
            auto node = pool.begin();
            if (T* item = node->Get()) {
                inuse.splice(inuse.end(), pool, node);
                item->gameObject()->SetActive(true);
                return item;
            }
            pool.erase(node);  // destroyed while idle
        }
        if (!template_ || !template_->valid()) return nullptr;
        Engine::GameObject* copy = template_->Instantiate(nullptr);
        T* item = copy ? copy->GetComponent<T>() : nullptr;
        if (!item) return nullptr;
        if (!nodePool.empty()) {
            nodePool.front() = item;
            inuse.splice(inuse.end(), nodePool, nodePool.begin());
        } else {
            inuse.emplace_back(item);
        }
        copy->SetActive(true);
        return item;
    }

    // Every item that is no longer in use goes idle (deactivated).
    void CheckInUse() {
        for (auto node = inuse.begin(); node != inuse.end();) {
            auto next = std::next(node);
            T* item = node->Get();
            if (!item) {
                node->Reset();
                nodePool.splice(nodePool.end(), inuse, node);
            } else if (!IsActive(item)) {
                item->gameObject()->SetActive(false);
                pool.splice(pool.end(), inuse, node);
            }
            node = next;
        }
    }

    size_t IdleCount() const { return pool.size(); }
    size_t InUseCount() const { return inuse.size(); }

protected:
    virtual bool IsActive(T* component) const = 0;

private:
    const Engine::Prefab* template_;
    std::list<Engine::Ref<T>> pool;      // idle items
    std::list<Engine::Ref<T>> inuse;     // items handed out
    std::list<Engine::Ref<T>> nodePool;  // spare nodes of destroyed items
    long long lastCheckFrame = -1;
};
