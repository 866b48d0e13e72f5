#pragma once
// How the SDK fakes answer: through the main-thread dispatcher, as the real stand-ins do, so
// a test sees an answer only once a frame has run (or the dispatcher queue was run), and a
// fake that is gone by then raises nothing.

#include <deque>
#include <functional>
#include <memory>

#include "platform/engine/MainThreadDispatcher.h"

namespace SdkFakes {

class FakeDelivery {
public:
    void Post(std::function<void()> fn) const {
        std::weak_ptr<int> alive = alive_;
        Engine::MainThreadDispatcher::Post([alive, fn = std::move(fn)] {
            if (!alive.expired()) fn();
        });
    }

    // Takes the oldest waiting callback and answers it with args through the dispatcher.
    // False when none waits.
    template <class Callback, class... Args>
    bool AnswerOldest(std::deque<Callback>& waiting, Args... args) const {
        if (waiting.empty()) return false;
        auto callback = std::move(waiting.front());
        waiting.pop_front();
        Post([callback = std::move(callback), args...] {
            if (callback) callback(args...);
        });
        return true;
    }

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace SdkFakes
