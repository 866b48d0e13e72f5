/*
 * Tells whether a choice is open and, if not, opens it through a rewarded ad. The check and the
 * reward callback share one key format: kind k and id 3 give k_unlock_3.
 */
#include "letter/LockedChoice.h"

#include "ads/AdsManager.h"
#include "platform/engine/Service.h"
#include "platform/system/ISettingsStore.h"

namespace LockedChoice {
namespace {

std::string Key(const std::string& kind, const std::string& id) { return kind + "_unlock_" + id; }

Engine::System::ISettingsStore* Store() { return Engine::Service<Engine::System::ISettingsStore>::TryGet(); }

}  // namespace

bool IsOpen(const std::string& kind, const std::string& id, bool isLock) {
    if (!isLock) return true;
    Engine::System::ISettingsStore* store = Store();
    // Without a store, a locked choice counts as closed.
    return store && store->GetInt(Key(kind, id), 0) == 1;
}

void Open(const std::string& kind, const std::string& id, bool isLock, std::function<void()> onOpen) {
    if (IsOpen(kind, id, isLock)) {
        onOpen();
        return;
    }
    if (!AdsManager::instance) return;
    AdsManager::instance->ShowRewardVideo(
        [kind, id, onOpen = std::move(onOpen)] {
            // The flag is saved before onOpen runs, so code there already finds the choice open.
            if (Engine::System::ISettingsStore* store = Store()) {
                store->SetInt(Key(kind, id), 1);
                store->Save();
            }
            onOpen();
        },
        "");
}

}  // namespace LockedChoice
