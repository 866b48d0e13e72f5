#pragma once
// Work started for one purpose (a screen's showing, one attempt at something) kept together
// so that it can be withdrawn at once: sequences, delayed and repeated calls, tweens and the
// tweening library's delayed calls, event connections, and callbacks handed to services.
// Cancel() cuts everything the scope holds; so does destroying the scope. A scope can be
// used again after a cancel: what is added afterwards belongs to the next round.
//
//   scope.StartCoroutine(*this, IAccept());
//   scope.Invoke(*this, "StartVibration", [this] { StartVibration(); }, 0.5f);
//   scope.Add(Tween::DelayedCall(2.5f, [this] { Break(); }).SetLink(this));
//   permissions.Request(name, scope.Bind([this] { OnAnswer(); }));
//   if (!scope.Claim("start")) return;   // a second tap while the first is carried out
//
// Items that have ended on their own are dropped as the scope goes; cutting them does
// nothing. Cancelling from inside one of the scope's own callbacks is safe: the items are
// taken out of the scope before any of them is cut, and an item added while the scope is
// being cancelled is cut at once.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"

namespace Engine {

// Anything that can be killed and tells whether it is still running (tween handles,
// sequences and delayed calls of the tweening library).
template <class H>
concept Killable = std::copy_constructible<H> && requires(H handle, const H& constHandle) {
    handle.Kill();
    { constHandle.IsActive() } -> std::convertible_to<bool>;
};

class TaskScope {
public:
    TaskScope();
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // Any piece of work: cut withdraws it, live tells whether it is still pending (an item
    // that is no longer live is dropped without being cut).
    void Hold(std::function<void()> cut, std::function<bool()> live);

    template <Killable H>
    H Add(H handle) {
        Hold([handle]() mutable { handle.Kill(); }, [handle] { return handle.IsActive(); });
        return handle;
    }
    Coroutine Add(Coroutine coroutine);
    Invocation Add(Invocation invocation);
    Connection Add(Connection connection);

    // Starts a sequence on owner and holds it. Refused like Component::StartCoroutine while
    // the owner's object is inactive (then nothing is held).
    Coroutine StartCoroutine(Component& owner, IEnumerator routine);
    // A delayed or repeated call on owner (game time, as Component::Invoke), held here.
    Invocation Invoke(Component& owner, std::string name, std::function<void()> action, float delay);
    Invocation InvokeRepeating(Component& owner, std::string name, std::function<void()> action, float delay,
                               float rate);

    // Wraps a callback so that it runs only if the scope has not been cancelled (nor
    // destroyed) since it was bound: for answers that come from outside (an ad step, a
    // permission dialog, a service).
    template <class... Args>
    std::function<void(Args...)> Bind(std::function<void(Args...)> action) {
        std::weak_ptr<char> round = round_;
        return [round, action = std::move(action)](Args... args) {
            if (round.expired() || !action) return;
            action(std::forward<Args>(args)...);
        };
    }
    std::function<void()> Bind(std::function<void()> action) { return Bind<>(std::move(action)); }

    // Claims key for this round: true the first time, false while it is claimed. Cancel
    // releases every claim. Starters use it so that a second tap does nothing while the
    // first one is being carried out.
    bool Claim(std::string_view key);
    void Release(std::string_view key);
    bool IsClaimed(std::string_view key) const;

    // Cuts everything the scope holds and releases its claims; callbacks bound before no
    // longer run.
    void Cancel();

    // The items still pending.
    size_t Count() const;
    bool Empty() const { return Count() == 0; }
    // How many times the scope has been cancelled.
    uint64_t Round() const { return rounds_; }

private:
    struct Item {
        std::function<void()> cut;
        std::function<bool()> live;
    };
    void Prune();

    std::vector<Item> items_;
    size_t pruneAt_ = 16;
    std::set<std::string, std::less<>> claims_;
    std::shared_ptr<char> round_;
    uint64_t rounds_ = 0;
    bool cancelling_ = false;
};

}  // namespace Engine
