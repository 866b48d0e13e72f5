/*
 * Runs the end card: Open clears the claim and fades the card in, TakeAction lets one tap through,
 * and the tapped action goes on in a callback handed to the ad call. Those callbacks are bound to
 * the card's showing, because the card or the door screen can change while the ad is up. Replay
 * closes the card at once, next door keeps it up until the screen has its frame, and back closes
 * it and then hands over to the door screen.
 */
#include "knockdoor/PopupEndVideoKnockDoor.h"

#include <memory>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/data/DataManager.h"
#include "knockdoor/DoorAds.h"
#include "knockdoor/KnockDoorScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

void PopupEndVideoKnockDoor::LoadComponents() {
    UIBase::LoadComponents();
    if (knockDoorScreen) return;
    Engine::Log::Info("Reset knockDoorScreen in {0}", GetTypeName());
    // The search begins at the parent, not at the card itself. Without a parent the reference
    // stays null, and TakeAction then refuses the tap.
    Engine::GameObject* parent = gameObject()->parent();
    knockDoorScreen = parent ? parent->GetComponentInParent<KnockDoorScreen>() : nullptr;
}

void PopupEndVideoKnockDoor::Open() {
    isShowing = true;
    isAlreadyClicked = false;
    gameObject()->SetAsLastSibling();
    fade_.Kill();
    Engine::Ref<PopupEndVideoKnockDoor> self(this);
    fade_ = Tween::Fade(Group, 1, activeTime).SetLink(this).OnComplete([self] {
        // Raycasts are switched on only when the fade ends and the card is still showing, so a
        // late completion cannot leave a closed card catching taps.
        if (PopupEndVideoKnockDoor* popup = self.Get(); popup && popup->isShowing && popup->Group)
            popup->Group->SetBlocksRaycasts(true);
    });
}

void PopupEndVideoKnockDoor::Close() {
    // The opening fade has to stop first, or it would go on raising the alpha while the base class
    // closes the card.
    fade_.Kill();
    UIBase::Close();
}

bool PopupEndVideoKnockDoor::TakeAction() {
    if (!isShowing || isAlreadyClicked || !knockDoorScreen) return false;
    // None of the actions gives the claim back; the next Open does.
    isAlreadyClicked = true;
    return true;
}

void PopupEndVideoKnockDoor::HideNotice() {
    if (Engine::GameObject* notice = knockDoorScreen ? knockDoorScreen->TextAddToCollection() : nullptr)
        notice->SetActive(false);
}

void PopupEndVideoKnockDoor::ClickReplay() {
    if (!TakeAction()) return;
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    DoorAds::HideMrecs();
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        if (!isShowing || !knockDoorScreen) return;
        HideNotice();
        // SetDoor takes the pointer by value, so the door stays alive even while the screen
        // replaces its own doorData.
        knockDoorScreen->SetDoor(knockDoorScreen->DoorData());
        Close();
    }),
                                     "replay", nullptr, false);
}

void PopupEndVideoKnockDoor::ClickNextDoor() {
    if (!TakeAction()) return;
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    DoorAds::HideMrecs();
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        if (!isShowing || !knockDoorScreen) return;
        HideNotice();
        KnockDoorScreen* screen = knockDoorScreen.Get();
        std::shared_ptr<KnockDoorData> next;
        Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
        KnockDoorAsset* doors = manager ? manager->GetAsset<KnockDoorAsset>() : nullptr;
        // Doors follow each other by Id: after door 7 this asks for door 8. With no catalogue or
        // no current door, next stays null.
        if (doors && screen->DoorData()) next = doors->GetDoorData(screen->DoorData()->Id + 1);
        // No door after the last one: the screen draws a playable door.
        screen->SetDoor(next);
        // A door not on disk sent the screen home and closed the card already.
        if (isShowing) Showing().StartCoroutine(*this, ClosePopup());
    }),
                                     "next_door", nullptr, false);
}

Engine::IEnumerator PopupEndVideoKnockDoor::ClosePopup() {
    // The card covers the screen until the new door's frame is ready. The wait also ends when the
    // screen is destroyed or the card closes some other way, hence the second look at isShowing
    // before closing.
    co_await Engine::WaitUntil([this] { return !knockDoorScreen || !isShowing || knockDoorScreen->IsReady(); });
    if (isShowing) Close();
}

void PopupEndVideoKnockDoor::PhysicalBack() {
    if (!TakeAction()) return;
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        // Leaving the card leaves the game: the door screen
        // silences itself on its way home.
        KnockDoorScreen* screen = knockDoorScreen.Get();
        // The card closes before the screen starts on its way home; the local pointer was fetched
        // ahead of that.
        Close();
        if (screen) screen->PhysicalBack();
    }),
                                     "back", nullptr, false);
}
