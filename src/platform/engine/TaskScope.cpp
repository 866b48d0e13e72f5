/*
 * Keeps started work as pairs of functions, one that cuts it and one that tells whether it is
 * still live. The Add overloads and the starters all end in Hold, which stores the pair; Cancel
 * takes the whole list and cuts what is live. Bound callbacks are not in the list: they watch the
 * round token, which Cancel replaces.
 */
#include "platform/engine/TaskScope.h"

#include <algorithm>

#include "platform/engine/Guard.h"

namespace Engine {

TaskScope::TaskScope() : round_(std::make_shared<char>(0)) {}

TaskScope::~TaskScope() { Cancel(); }

void TaskScope::Hold(std::function<void()> cut, std::function<bool()> live) {
    if (!cut) return;
    if (live && !live()) return;
    if (cancelling_) {
        // Started by one of the items being cut: it belongs to the round that is ending.
        Guard("task scope cut", cut);
        return;
    }
    items_.push_back(Item{std::move(cut), std::move(live)});
    if (items_.size() >= pruneAt_) Prune();
}

// The threshold follows the survivors, so a full scan does not happen on each Hold: 20 left puts
// the next at 40, 3 left keeps it at 16.
void TaskScope::Prune() {
    std::erase_if(items_, [](const Item& item) { return item.live && !item.live(); });
    pruneAt_ = std::max<size_t>(16, items_.size() * 2);
}

Coroutine TaskScope::Add(Coroutine coroutine) {
    if (!coroutine) return coroutine;
    Hold(
        [coroutine] {
            // The owner may be gone before the scope is cancelled; then there is nothing to stop.
            if (Component* owner = coroutine.owner.Get()) owner->StopCoroutine(coroutine);
        },
        [coroutine] { return coroutine.IsRunning(); });
    return coroutine;
}

Invocation TaskScope::Add(Invocation invocation) {
    if (!invocation) return invocation;
    Hold([invocation] { invocation.Cancel(); }, [invocation] { return invocation.IsPending(); });
    return invocation;
}

Connection TaskScope::Add(Connection connection) {
    Hold([connection]() mutable { connection.Disconnect(); }, [connection] { return connection.Connected(); });
    return connection;
}

Coroutine TaskScope::StartCoroutine(Component& owner, IEnumerator routine) {
    return Add(owner.StartCoroutine(std::move(routine)));
}

Invocation TaskScope::Invoke(Component& owner, std::string name, std::function<void()> action, float delay) {
    return Add(owner.Invoke(std::move(name), std::move(action), delay));
}

Invocation TaskScope::InvokeRepeating(Component& owner, std::string name, std::function<void()> action, float delay,
                                      float rate) {
    return Add(owner.InvokeRepeating(std::move(name), std::move(action), delay, rate));
}

bool TaskScope::Claim(std::string_view key) { return claims_.emplace(key).second; }

void TaskScope::Release(std::string_view key) {
    if (auto it = claims_.find(key); it != claims_.end()) claims_.erase(it);
}

bool TaskScope::IsClaimed(std::string_view key) const { return claims_.find(key) != claims_.end(); }

void TaskScope::Cancel() {
    // Callbacks bound to this round die first, so none of them runs while the items are cut.
    round_ = std::make_shared<char>(0);
    ++rounds_;
    claims_.clear();
    std::vector<Item> items = std::exchange(items_, {});
    pruneAt_ = 16;
    // Only the outermost Cancel lowers the flag. A cut that calls Cancel again leaves it raised,
    // so work started by the remaining cuts is still withdrawn.
    bool outer = !cancelling_;
    cancelling_ = true;
    for (Item& item : items) {
        // Checked again here because an earlier cut may have ended this item.
        if (item.live && !item.live()) continue;
        Guard("task scope cut", item.cut);
    }
    if (outer) cancelling_ = false;
}

size_t TaskScope::Count() const {
    // An item held without a live test counts as pending until Cancel.
    return static_cast<size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Item& item) { return !item.live || item.live(); }));
}

}  // namespace Engine
