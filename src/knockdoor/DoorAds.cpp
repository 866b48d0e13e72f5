/*
 * Passes the door game's ad calls on, and does nothing when the service behind them is absent.
 * Showing and hiding the bottom MREC share WithMrec, which needs both the mediation service and
 * the ads manager and runs the chosen AdsManager member inside a Guard. The collapsible MREC
 * depends on a service of its own.
 */
#include "knockdoor/DoorAds.h"

#include "ads/AdsManager.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Service.h"
#include "platform/sdk/IMediationAds.h"
#include "ui/HubFeatures.h"

namespace DoorAds {
namespace {

void WithMrec(const char* what, void (AdsManager::*operation)()) {
    if (!Engine::Service<Sdk::IMediationAds>::TryGet() || !AdsManager::instance) return;
    Engine::Guard(what, [operation] { (AdsManager::instance.Get()->*operation)(); });
}

}  // namespace

void ShowMrecBottom() { WithMrec("ShowMRECsBottom", &AdsManager::ShowMRECsBottom); }

void HideMrecs() { WithMrec("HideMRECs", &AdsManager::HideMRECs); }

void ShowCollapsibleMrec() {
    if (auto* collapsible = Engine::Service<ICollapsibleMrec>::TryGet()) collapsible->Show();
}

}  // namespace DoorAds
