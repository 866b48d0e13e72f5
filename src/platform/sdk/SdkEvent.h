#pragma once
// The events the SDK stand-ins raise. A subscription returns a connection; the handler stops
// being called once the connection is cut or the event is gone, so neither side can call into
// a dead one. Handlers run guarded: one that throws is logged and the others still run.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Guard.h"

namespace Sdk {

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

    Connection Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->alive = std::make_shared<bool>(true);
        slot->handler = std::move(handler);
        slots_.push_back(slot);
        return Connection(slot->alive);
    }

    // Calls every handler connected when the call starts; handlers added meanwhile wait for
    // the next raise, handlers cut meanwhile are skipped.
    void Raise(const Args&... args) const {
        auto snapshot = slots_;
        for (auto& slot : snapshot) {
            if (!*slot->alive) continue;
            Engine::Guard("SDK event handler", [&] { slot->handler(args...); });
        }
        Sweep();
    }

    size_t SubscriberCount() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(),
                                                 [](const auto& s) { return *s->alive; }));
    }
    void Clear() {
        for (auto& s : slots_) *s->alive = false;
        slots_.clear();
    }
    ~Event() { Clear(); }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

private:
    struct Slot {
        std::shared_ptr<bool> alive;
        Handler handler;
    };
    void Sweep() const {
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& s) { return !*s->alive; }),
                     slots_.end());
    }
    mutable std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace Sdk
