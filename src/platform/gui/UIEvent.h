#pragma once
// A list of listeners a UI element calls (a button's onClick, a slider's onValueChanged).
// AddListener returns a connection id; a listener added with an owner is cut once the owner is
// destroyed. Listeners may be added or removed while the event runs; a listener that throws
// is logged and the others still run.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Guard.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace UI {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    uint64_t AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    uint64_t AddListener(Engine::Object* owner, Listener listener) {
        return Add(std::move(listener), Engine::Ref<Engine::Object>(owner), owner != nullptr);
    }
    void RemoveListener(uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    int GetListenerCount() const {
        int n = 0;
        for (auto& e : entries_)
            if (Live(e)) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (!Live(entries_[i])) continue;
            Listener call = entries_[i].listener;  // the listener may remove itself
            Engine::Guard("UI event listener", [&] { call(args...); });
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
        Engine::Ref<Engine::Object> owner;
        bool owned;
        bool removed = false;
    };
    static bool Live(const Entry& e) { return !e.removed && (!e.owned || e.owner); }
    uint64_t Add(Listener l, Engine::Ref<Engine::Object> owner, bool owned) {
        entries_.push_back({nextId_, std::move(l), owner, owned});
        return nextId_++;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
    }

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace UI
