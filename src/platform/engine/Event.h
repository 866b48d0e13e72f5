#pragma once
// An event that platform objects raise on the main thread (a video reached its loop point, an
// ad loaded). A subscription returns a connection; the handler stops being called once the
// connection is cut, the owner given at subscription is destroyed, or the event is gone, so
// neither side can call into a dead one. Handlers run guarded: one that throws is logged and
// the others still run.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}

    void Disconnect() {
        if (auto alive = alive_.lock()) *alive = false;
        alive_.reset();
    }
    bool Connected() const {
        auto alive = alive_.lock();
        return alive && *alive;
    }

private:
    std::weak_ptr<bool> alive_;
};

// Cuts its connection when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& other) {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::move(other.connection_);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }
    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // what names the event in the log line of a handler that throws.
    explicit Event(const char* what = "event handler") : what_(what) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    Connection Subscribe(Handler handler) { return Add(std::move(handler), Ref<Component>(), false); }
    // The handler is dropped once owner is destroyed.
    Connection Subscribe(Ref<Component> owner, Handler handler) { return Add(std::move(handler), owner, true); }

    // Calls every handler connected when the call starts; handlers added meanwhile wait for
    // the next raise, handlers cut meanwhile are skipped.
    void Raise(const Args&... args) const {
        auto snapshot = slots_;
        for (auto& slot : snapshot) {
            if (!Live(*slot)) continue;
            Guard(what_, [&] { slot->handler(args...); });
        }
        std::erase_if(slots_, [](const auto& s) { return !Live(*s); });
    }

    size_t SubscriberCount() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return Live(*s); }));
    }
    void Clear() {
        for (auto& s : slots_) *s->alive = false;
        slots_.clear();
    }

private:
    struct Slot {
        std::shared_ptr<bool> alive;
        Handler handler;
        Ref<Component> owner;
        bool owned = false;
    };
    static bool Live(const Slot& slot) { return *slot.alive && (!slot.owned || slot.owner); }
    Connection Add(Handler handler, Ref<Component> owner, bool owned) {
        auto slot = std::make_shared<Slot>();
        slot->alive = std::make_shared<bool>(true);
        slot->handler = std::move(handler);
        slot->owner = owner;
        slot->owned = owned;
        slots_.push_back(slot);
        return Connection(slot->alive);
    }

    const char* what_;
    mutable std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace Engine
