/*
 * Passes the share to the device and notes a hand-over only when it succeeded.
 */
#include "ads/HandOverShareSheet.h"

#include "ads/AppOpenAdManager.h"

Engine::System::Status HandOverShareSheet::Share(const Engine::System::ShareRequest& request) {
    Engine::System::Status shared = device_.Share(request);
    if (shared) AppOpenAdManager::HandOverToOtherApp();
    return shared;
}
