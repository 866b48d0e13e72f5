#pragma once
// How the SDK fakes answer: through the main-thread dispatcher, as the real stand-ins do, so
// a test sees an answer only once a frame has run (or the dispatcher queue was run), and a
// fake that is gone by then raises nothing.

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

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace SdkFakes
