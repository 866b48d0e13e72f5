#pragma once
// A list of handlers that a media object raises on the main thread (prepare completed, loop
// point reached). A subscription returns a connection; cutting it, or the death of the owner
// given at subscription, removes the handler, so no handler outlives what it talks to.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Ref.h"

namespace Engine {

class MediaConnection {
public:
    MediaConnection() = default;
    explicit MediaConnection(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    void Disconnect() {
        if (auto flag = alive_.lock()) *flag = false;
        alive_.reset();
    }
    bool connected() const {
        auto flag = alive_.lock();
        return flag && *flag;
    }

private:
    std::weak_ptr<bool> alive_;
};

template <class... Args>
class MediaEvent {
public:
    using Handler = std::function<void(Args...)>;

    MediaConnection AddListener(Handler handler) { return Add(std::move(handler), Ref<Component>(), false); }
    // The handler is dropped once owner is destroyed.
    MediaConnection AddListener(Ref<Component> owner, Handler handler) {
        return Add(std::move(handler), owner, true);
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (*e.alive && (!e.owned || e.owner)) ++n;
        return n;
    }

    // Calls every live handler added before the call; a handler that throws is logged and the
    // others still run. Handlers may add or cut subscriptions while this runs.
    void Invoke(const char* what, Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !*e.alive || (e.owned && !e.owner); });
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot) {
            if (!*e.alive || (e.owned && !e.owner)) continue;
            Guard(what, [&] { e.handler(args...); });
        }
    }

private:
    struct Entry {
        Handler handler;
        Ref<Component> owner;
        bool owned;
        std::shared_ptr<bool> alive;
    };
    MediaConnection Add(Handler handler, Ref<Component> owner, bool owned) {
        auto alive = std::make_shared<bool>(true);
        entries_.push_back(Entry{std::move(handler), owner, owned, alive});
        return MediaConnection(alive);
    }
    std::vector<Entry> entries_;
};

}  // namespace Engine
