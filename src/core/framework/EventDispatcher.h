#pragma once
// The event bus of a scene: callbacks by event number, each taking one untyped argument (an
// empty std::any when the poster passes none). The dispatcher is made on first use and goes
// with its scene, so every scene's bus starts empty.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/framework/EventID.h"
#include "platform/engine/Engine.h"

// A callback of the bus. Copies of one callback are the same callback: registering it twice
// calls it twice, and removing it takes out one registration.
class EventCallback {
public:
    using Function = std::function<void(const std::any&)>;

    EventCallback() = default;
    EventCallback(Function function);
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const std::any&> &&
                                                !std::is_same_v<std::decay_t<F>, EventCallback>>>
    EventCallback(F function) : EventCallback(Function(std::move(function))) {}

    // Fires only while owner is alive; registrations of a dead owner are dropped.
    EventCallback BoundTo(const Engine::Object* owner) const;

    bool Alive() const;
    void operator()(const std::any& param) const;
    bool operator==(const EventCallback& other) const { return id_ == other.id_; }

private:
    std::shared_ptr<const Function> function_;
    uint64_t id_ = 0;
    bool bound_ = false;
    Engine::HandleId owner_;
};

class EventDispatcher : public Engine::Component {
    ENGINE_TYPE("EventDispatcher")
public:
    static EventDispatcher* Instance();
    // Assigning the bus changes nothing: it is made on first use and replaced only by its scene.
    static void Instance(EventDispatcher*) {}
    static bool HasInstance();

    void RegisterListener(EventID eventID, EventCallback callback);
    void PostEvent(EventID eventID, const std::any& param = {});
    void RemoveListener(EventID eventID, const EventCallback& callback);
    void ClearAllListener();

    // Whether the bus keeps an entry for the event (an entry may be empty until the next post).
    bool HasEntry(EventID eventID) const { return _listeners.count(eventID) != 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<EventDispatcher>& Slot();

    std::map<EventID, std::vector<EventCallback>> _listeners;
};
