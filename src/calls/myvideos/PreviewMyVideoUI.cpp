/*
 * Shows one saved video over the gallery and undoes that state on leaving. Active raises the
 * object, sets the hub's popup lock and schedules the load; Back passes an ad step and then runs
 * Hide, which stops the player and releases the lock. The task scope holds the delayed load and
 * the back step, and is cancelled on both opening and hiding.
 */
#include "calls/myvideos/PreviewMyVideoUI.h"

#include "ads/AdsManager.h"
#include "calls/myvideos/NewVideoUrlManager.h"
#include "platform/engine/Service.h"
#include "platform/sdk/IMediationAds.h"
#include "platform/tween/Tweens.h"
#include "ui/HUD.h"

void PreviewMyVideoUI::Start() {
    if (hooked_) return;
    hooked_ = true;
    Engine::Ref<PreviewMyVideoUI> self(this);
    if (btnBack)
        btnBack->AddListener(
            [self] {
                if (self) self->Back();
            },
            true);
}

void PreviewMyVideoUI::Active(const MyVideoItemData& item) {
    showing_.Cancel();
    // LoadVideo gives up on an inactive object, so activation comes before the delayed load.
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    if (HUD* hud = HUD::Instance()) hud->LockingPopUpMess = true;
    if (!videoUrlManager) return;
    videoUrlManager->Url = item.Url;
    Engine::Ref<NewVideoUrlManager> player = videoUrlManager;
    showing_.Add(Tween::DelayedCall(kLoadDelay, [player] {
                     if (player) player->LoadVideo();
                 }).SetLink(this));
}

void PreviewMyVideoUI::Back() {
    // The shown test comes first, so a hidden preview never uses up the claim.
    if (!isShown() || !showing_.Claim("back")) return;
    Engine::Ref<PreviewMyVideoUI> self(this);
    auto done = showing_.Bind([self] {
        if (self) self->Hide();
    });
    if (AdsManager::instance) AdsManager::instance->ShowAdUnit(done, "prev_back", nullptr, false);
    else done();
}

void PreviewMyVideoUI::Hide() {
    showing_.Cancel();
    // Also returns the bars and the button picture to their start for the next video.
    if (videoUrlManager) videoUrlManager->ForceStopVideo();
    gameObject()->SetActive(false);
    if (HUD* hud = HUD::Instance()) hud->LockingPopUpMess = false;
    // The preview took the MREC away for its picture; the gallery beneath gets it back.
    AdsManager* ads = AdsManager::instance.Get();
    if (ads && ads->CurrentAdsType() == AdsType::MREC_AD && Engine::Service<Sdk::IMediationAds>::TryGet())
        ads->ShowMRECsBottom();
}

void PreviewMyVideoUI::ForgetFile(const std::string& url) {
    if (videoUrlManager) videoUrlManager->Forget(url);
}
