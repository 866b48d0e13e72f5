/*
 * Claims the shared slot for the first Master that is set up and keeps its object across scene
 * changes; a later one destroys its own component. The ready flag follows one frame later through
 * a coroutine.
 */
#include "boot/Master.h"

#include "core/framework/SingletonSlots.h"
#include "platform/engine/GameObject.h"

Engine::Ref<Master>& Master::Current() {
    // The lambda runs once, on the first call, so the reset that empties the slot is registered a
    // single time.
    static Engine::Ref<Master>& slot = []() -> Engine::Ref<Master>& {
        static Engine::Ref<Master> storage;
        SingletonSlots::RegisterReset([] { storage.Reset(); });
        return storage;
    }();
    return slot;
}

void Master::Initiate() {
    // A lookup may run the set-up a second time before the creation step; once is enough.
    if (initiated_) return;
    initiated_ = true;
    if (!Current()) {
        Current() = this;
        Engine::DontDestroyOnLoad(gameObject());
    } else if (Current().Get() != this) {
        Engine::Destroy(this);
    }
    StartCoroutine(I_Initiate());
}

Engine::IEnumerator Master::I_Initiate() {
    isMasterLoaded = false;
    isMasterReady = false;
    co_await Engine::NextFrame();
    isMasterReady = true;
}
