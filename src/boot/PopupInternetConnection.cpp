/*
 * Polls the network in Update and shows or hides a card to match. Build makes the hidden card,
 * Start attaches its buttons, and Update then drives both directions. The dismissed features sit
 * in one set shared by the popups, so closing one also holds back another popup of the same
 * feature.
 */
#include "boot/PopupInternetConnection.h"

#include <set>

#include "boot/Connectivity.h"
#include "boot/OfflineCard.h"
#include "core/framework/SingletonSlots.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/UIFactory.h"
#include "ui/AdSlotFrame.h"
#include "ui/ButtonBase.h"

namespace {

// The features whose popup the child dismissed while the device stayed offline.
std::set<std::string>& Dismissed() {
    // The lambda runs on first use only, so the reset is registered once. The reset empties the
    // set in place, which keeps this reference valid.
    static std::set<std::string>& dismissed = []() -> std::set<std::string>& {
        static std::set<std::string> storage;
        SingletonSlots::RegisterReset([] { storage.clear(); });
        return storage;
    }();
    return dismissed;
}

void Bind(const Engine::Ref<ButtonBase>& button, std::function<void()> action) {
    if (ButtonBase* b = button.Get()) b->AddListener(UIAction(std::move(action)), true);
}

}  // namespace

void PopupInternetConnection::ForgetDismissals() { Dismissed().clear(); }

PopupInternetConnection* PopupInternetConnection::Build(Engine::GameObject* parent, const std::string& feature) {
    Engine::GameObject* go = UI::Factory::CreateUIObject("PopupInternetConnection", parent);
    UI::Factory::Stretch(go);
    OfflineCard::Parts parts = OfflineCard::Build("panel", go, "btnOk");
    // Shown and hidden whole: the panel's own group stays opaque and takes touches.
    parts.group->SetAlpha(1);
    parts.group->SetBlocksRaycasts(true);
    // Only the panel is switched off. The component sits on the outer object, which must stay
    // active for Update to run and bring the panel up.
    parts.root->SetActive(false);
    auto* popup = go->AddComponent<PopupInternetConnection>();
    popup->panel = parts.root;
    popup->btnOk = parts.ok;
    popup->btnClose = parts.close;
    popup->feature = feature;
    // On a canvas that keeps the bottom ad slot clear the popup lies above the slot too, so no
    // ad covers its buttons.
    if (auto* frame = parent ? parent->GetComponent<AdSlotFrame>() : nullptr) frame->Frame(go);
    return popup;
}

void PopupInternetConnection::Start() {
    // The listeners hold a Ref and look it up on each click, so a click that finds no popup does
    // nothing.
    Engine::Ref<PopupInternetConnection> self(this);
    Bind(btnOk, [self] {
        if (PopupInternetConnection* popup = self.Get()) popup->OnBtnOkClicked();
    });
    Bind(btnClose, [self] {
        if (PopupInternetConnection* popup = self.Get()) popup->OnBtnCloseClicked();
    });
}

void PopupInternetConnection::Update() {
    bool online = Connectivity::IsReachable();
    // Being online for a single frame ends the dismissal, so the next loss of the network shows
    // the popup again.
    if (online) Dismissed().erase(feature);
    if (isShow && online) OnHide();
    else if (!isShow && !online && !Dismissed().contains(feature)) OnShow();
}

void PopupInternetConnection::OnShow() {
    isShow = true;
    if (Engine::GameObject* p = panel.Get()) {
        gameObject()->SetAsLastSibling();
        p->SetActive(true);
    }
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    if (Engine::GameObject* p = panel.Get()) p->SetActive(false);
}

// Leaves the popup up; Update hides it once the network is back.
void PopupInternetConnection::OnBtnOkClicked() { OfflineCard::OpenWifiSettings(); }

void PopupInternetConnection::OnBtnCloseClicked() {
    // Without this entry the next Update would find the popup hidden and the device offline, and
    // open it again.
    Dismissed().insert(feature);
    OnHide();
}
