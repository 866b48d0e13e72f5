/*
 * Shows and hides the offline card and remembers for which features the child has closed it. Offer
 * opens it, PhysicalBack notes the feature and closes it, and Update closes it without a note once
 * the network is back. The object stays active while hidden, since Update also has to clear the
 * notes then.
 */
#include "boot/NoInternetUI.h"

#include "ads/AdsManager.h"
#include "boot/Connectivity.h"
#include "boot/OfflineCard.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/ButtonBase.h"

NoInternetUI* NoInternetUI::Build(Engine::GameObject* hud) {
    OfflineCard::Parts parts = OfflineCard::Build("NoInternetUI", hud, "btnOK");
    auto* screen = parts.root->AddComponent<NoInternetUI>();
    screen->Group = parts.group;
    screen->mainFrame = parts.frame;
    screen->btnOK = parts.ok;
    screen->btnClose = parts.close;
    // Closed means a scale of 0 as well as an alpha of 0; Open and Close tween both.
    parts.frame->SetLocalScale({0, 0, 1});
    return screen;
}

void NoInternetUI::AddEvent() {
    Engine::Ref<NoInternetUI> self(this);
    if (ButtonBase* ok = btnOK.Get())
        ok->AddListener(UIAction([self] {
                            if (NoInternetUI* screen = self.Get()) screen->OnOkHandle();
                        }),
                        true);
    if (ButtonBase* close = btnClose.Get())
        close->AddListener(UIAction([self] {
                               if (NoInternetUI* screen = self.Get()) screen->PhysicalBack();
                           }),
                           true);
}

void NoInternetUI::Offer(const std::string& feature) {
    // A second offer while the card is up is ignored, so feature_ keeps naming the one that opened
    // it. After "A" was closed offline, "A" is refused but "B" still opens.
    if (isShow || dismissed_.contains(feature)) return;
    feature_ = feature;
    Open();
}

// The screen lies over the hub's current screen and leaves it current: the hub's hand-over
// from one screen to the next (closing the one shown before) is not for a notice.
void NoInternetUI::Open() {
    gameObject()->SetAsLastSibling();
    isShow = true;
    Tween::Kill(Group);
    Tween::Fade(Group, 1, activeTime).SetUpdate(true).SetLink(this);
    // Touches are blocked from the start of the fade-in and let through from the start of the
    // fade-out, so a card on its way out no longer holds up the hub.
    if (Group) Group->SetBlocksRaycasts(true);
    Tween::Kill(mainFrame);
    Tween::Scale(mainFrame, 1, kScaleSeconds).SetUpdate(true).SetLink(this);
}

void NoInternetUI::Close() {
    if (!isShow) return;
    isShow = false;
    Showing().Cancel();
    if (Group) Group->SetBlocksRaycasts(false);
    // Killing the running tween first keeps an unfinished opening from working against the
    // closing, and the other way round in Open.
    Tween::Kill(Group);
    Tween::Fade(Group, 0, activeTime).SetUpdate(true).SetLink(this);
    Tween::Kill(mainFrame);
    Tween::Scale(mainFrame, 0, kScaleSeconds).SetUpdate(true).SetLink(this);
    if (AdsManager::instance) AdsManager::instance->TryInitAndRequestAd();
}

// The child's own close: the feature is not offered again until the network has been back.
void NoInternetUI::PhysicalBack() {
    if (!isShow) return;
    // The note is made here and not in Close, because Update closes through Close too and must not
    // mark the feature as refused.
    dismissed_.insert(feature_);
    Close();
}

void NoInternetUI::OnOkHandle() {
    Engine::Log::Info("====ok");
    // The card stays open behind the settings; Update closes it when the network is there.
    OfflineCard::OpenWifiSettings();
}

void NoInternetUI::Update() {
    if (!Connectivity::IsReachable()) return;
    dismissed_.clear();
    if (isShow) Close();
}
