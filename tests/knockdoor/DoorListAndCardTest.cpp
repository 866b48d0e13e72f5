// The door list (tabs, order, -1 entries, no duplicates, the card guard, downloads and
// locks) and the end card (replay, next door, back, only the first action).

#include <algorithm>
#include <vector>

#include "core/assets/KnockDoorAsset.h"
#include "core/data/DataManager.h"
#include "knockdoor/KnockDoorTestScene.h"

namespace {

// Drives the door list and the end card through the real hub, with taps sent by the test driver
// and time moved by hand. Tests of the list open it over a running game and read back the cards it
// built; tests of the end card play Shed to its end first and then press the card's buttons. Both
// steer the outcome through shared fakes: a path written to the store makes a door playable, and
// the mediation fake holds an action back until its ad is over. Such entries must be set before
// the pick or button that depends on them.
class DoorListTest : public KnockDoorTestScene {
protected:
    void OpenList() {
        ASSERT_TRUE(OpenGame());
        TapOn("TopBar/ClickListLevel");
        // Both conditions are awaited because the next taps go through the event system, which
        // reaches a card only when its group takes raycasts.
        ASSERT_TRUE(RunUntil([this] { return list->isShowing && list->Group->blocksRaycasts(); }, 1));
        RunFor(0.3);  // the marker's move
    }
    // The door names of the cards in the list's content, in order.
    std::vector<std::string> Cards() const {
        std::vector<std::string> names;
        Engine::GameObject* content = list->content->gameObject();
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* card = content->GetChild(i);
            // An inactive child is not on show, so it must not count as a listed door.
            if (!card->activeSelf()) continue;
            if (auto* item = card->GetComponent<KnockDoorItem>()) names.push_back(item->doorData->DoorName);
        }
        return names;
    }
    // Searches the list's own items rather than the content's children. The tests use the result
    // without a null check, so the name must belong to a door in the tab on show.
    KnockDoorItem* Card(const std::string& name) const {
        for (const auto& item : list->knockDoorItems)
            if (item && item->doorData->DoorName == name) return item.Get();
        return nullptr;
    }
    // GetDoorData goes by Id, not by place: Attic is GetDoorData(2) although the -1 entry makes it
    // fourth in the catalogue.
    KnockDoorAsset* Doors() const { return Nocturo::DataManager::Instance()->GetAsset<KnockDoorAsset>(); }
};

TEST_F(DoorListTest, TheListOpensOnAllDoorsWithoutTheMinusOneEntryAndWithoutOldFramesOrSound) {
    OpenList();
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Shed", "Crypt", "Attic"}));
    EXPECT_FALSE(list->isShowingFavorite);
    // The selected tab's colour is 158, 52, 242 out of 255, about 0.62, 0.20 and 0.95; the other
    // tab stays white.
    EXPECT_EQ(list->textAllDoor->color(), Engine::Color(0x9E / 255.0f, 0x34 / 255.0f, 0xF2 / 255.0f, 1));
    EXPECT_EQ(list->textFavorite->color(), Engine::Color::white());
    EXPECT_FALSE(KnockSounds());
    EXPECT_FALSE(screen->isPlaying);
    EXPECT_EQ(screen->RenderTexture()->width(), 0) << "the old frame is released";
    EXPECT_FALSE(screen->videoPlayer->clip()) << "the shipped clip is let go";
    EXPECT_FALSE(screen->knockDoorFX->isPlaying());
    // The lock follows the save, the clone shows no picture of its own.
    EXPECT_FALSE(Card("Shed")->lockObj->activeSelf());
    EXPECT_TRUE(Card("Crypt")->lockObj->activeSelf());
    EXPECT_FALSE(Card("Crypt")->icon->activeSelf());
    EXPECT_TRUE(Card("Attic")->icon->activeSelf());
}

TEST_F(DoorListTest, FavouritesListInTheOrderMarkedAndReopeningHoldsNoDuplicates) {
    store.SetString("doors/attic.mp4", Downloaded("attic.mp4"));
    // Marked as 2 then 0, against the catalogue's order, so that "Attic, Shed" below can come from
    // the order of marking alone.
    user->AddDoorToFavorite(*Doors()->GetDoorData(2));
    user->AddDoorToFavorite(*Doors()->GetDoorData(0));
    // Pushed straight into the save because there is no door data to hand to AddDoorToFavorite.
    // The list has to skip it.
    user->DataSave()->favoriteDoors.push_back(9);  // a door the catalogue no longer has
    OpenList();
    TapOn(list->favoriteParent->gameObject());
    EXPECT_TRUE(list->isShowingFavorite);
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Attic", "Shed"}));
    EXPECT_EQ(list->textFavorite->color(), Engine::Color(0x9E / 255.0f, 0x34 / 255.0f, 0xF2 / 255.0f, 1));

    // Pick Shed; the list closes once its first frame is ready; then open the list again.
    TapOn(Card("Shed")->gameObject());
    ASSERT_TRUE(RunUntil([this] { return !list->isShowing; }, 3));
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 2));
    TapOn("TopBar/ClickListLevel");
    ASSERT_TRUE(RunUntil([this] { return list->Group->blocksRaycasts(); }, 1));
    EXPECT_FALSE(list->isShowingFavorite) << "every open starts on all doors";
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Shed", "Crypt", "Attic"}));
    // The list has been filled three times by now, with 3, 2 and 3 cards. Items kept from earlier
    // fills would make this more than 3.
    EXPECT_EQ(list->knockDoorItems.size(), 3u);
    // The list shows from its top: the content's top edge at the viewport's, whether or not
    // the cards fill more than the viewport.
    EXPECT_NEAR(driver.Bounds(list->scrollRect->content()->gameObject()).yMax(),
                driver.Bounds(list->scrollRect->viewport()->gameObject()).yMax(), 0.5f);
}

TEST_F(DoorListTest, AnEmptyFavouriteListShowsNoCards) {
    OpenList();
    TapOn(list->favoriteParent->gameObject());
    EXPECT_TRUE(Cards().empty());
}

TEST_F(DoorListTest, TappingTheSelectedTabWhileTheMarkerMovesDoesNothing) {
    OpenList();
    TapOn(list->favoriteParent->gameObject());
    // The marker has to arrive first, or the tap back to all doors would itself be ignored.
    RunFor(0.3);
    TapOn(list->alldoorParent->gameObject());
    // Proves that the marker is still on its way, without which the next tap would not test the
    // guard.
    ASSERT_FALSE(list->isSelectedDone);
    // The item's address is compared, since a rebuilt list would show the same three names. The
    // pointer is never followed, so it may be stale.
    const auto before = list->knockDoorItems.front().Get();
    TapOn(list->alldoorParent->gameObject());
    EXPECT_EQ(list->knockDoorItems.front().Get(), before) << "not rebuilt";
    RunFor(0.3);
    TapOn(list->alldoorParent->gameObject());
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Shed", "Crypt", "Attic"}));
}

TEST_F(DoorListTest, ADoorNotOnDiskShowsTheNoticeAndLeavesTheOtherCardsFree) {
    OpenList();
    TapOn(Card("Attic")->gameObject());
    Frame();
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(list->isShowing);
    // isClick is static and so shared by all cards: left true after a failed pick, it would block
    // Shed below.
    EXPECT_FALSE(KnockDoorItem::isClick);
    RunFor(3.1);  // the notice goes by itself
    ASSERT_FALSE(NoticeShown());
    TapOn(Card("Shed")->gameObject());
    EXPECT_TRUE(KnockDoorItem::isClick);
    ASSERT_TRUE(RunUntil([this] { return !list->isShowing; }, 3));
    EXPECT_EQ(screen->DoorData()->DoorName, "Shed");
}

TEST_F(DoorListTest, AfterAPickNoCardReactsUntilTheListOpensAgain) {
    store.SetString("doors/attic.mp4", Downloaded("attic.mp4"));
    OpenList();
    KnockDoorItem* attic = Card("Attic");
    KnockDoorItem* shed = Card("Shed");
    // The picks as the cards make them once their ads have run, before the list can close.
    attic->OnClickItemHandle();
    shed->OnClickItemHandle();
    attic->OnClickItemHandle();
    ASSERT_TRUE(RunUntil([this] { return !list->isShowing; }, 3));
    EXPECT_EQ(screen->DoorData()->DoorName, "Attic");
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 2));
    // Attic's entry sets its first stop to 7, while Shed stops at 5, so the frame tells which door
    // really plays.
    EXPECT_EQ(DoorFrame(), 7) << "Attic's own first stop";
}

TEST_F(DoorListTest, ALockedDoorPlaysAfterItsRewardedAdAndStaysLocked) {
    // No crypt.mp4 is ever made; Crypt's entry points at Attic's file, which is enough to make it
    // playable.
    store.SetString("doors/crypt.mp4", Downloaded("attic.mp4"));
    mediation.FinishInitialization();
    mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    OpenList();
    // The clone has no picture: its lock is hidden with it, so a tap on the card plays it.
    Card("Crypt")->OnBtnUnlock();
    RunFor(0.2);
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 1u);
    EXPECT_TRUE(list->isShowing) << "nothing before the reward";
    // The reward arrives here and not before, so the list may close from this point on.
    mediation.PlaysThrough(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    ASSERT_TRUE(RunUntil([this] { return !list->isShowing; }, 3));
    EXPECT_EQ(screen->DoorData()->DoorName, "Crypt");
    // Id 1 is Crypt. The ad pays for one play and leaves the save's lock as it was.
    EXPECT_FALSE(user->IsDoorUnlock(1));
}

class EndCardTest : public DoorListTest {
protected:
    // Plays Shed to its end.
    void ToTheEnd() {
        ASSERT_TRUE(OpenGame());
        TapDoor();
        // A tap silences the knock at once, so this wait cannot be met by the first stop's
        // knocking. From frame 5 to 118 at 30 fps takes about 3.8 s, hence the 5 s limit.
        ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 5));
        TapDoor();
        ASSERT_TRUE(RunUntil([this] { return PopupShown() && popup->Group->blocksRaycasts(); }, 3));
    }
    // Interstitials may show and one is ready, so each action waits behind its ad.
    void AdsBeforeEachAction() {
        store.SetInt("done_ads", 1);
        mediation.FinishInitialization();
        RunFor(0.1);
        mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true);
    }
    void CloseTheAd() {
        mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
        RunFor(0.1);
    }
};

TEST_F(EndCardTest, ReplayStartsTheDoorAgainAtItsFirstStop) {
    ToTheEnd();
    TapOn(popup->gameObject()->Find("Card/ClickReplay"));
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 2));
    EXPECT_EQ(DoorFrame(), 5);
    EXPECT_EQ(screen->DoorData()->DoorName, "Shed");
}

TEST_F(EndCardTest, ReplayFollowedAtOnceByNextDoorOnlyReplays) {
    ToTheEnd();
    // Crypt is made playable so that staying on Shed proves the guard, not a missing download.
    store.SetString("doors/crypt.mp4", Downloaded("attic.mp4"));
    AdsBeforeEachAction();
    TapOn(popup->gameObject()->Find("Card/ClickReplay"));
    RunFor(0.1);
    ASSERT_EQ(mediation.calls.Count("ShowInterstitial(" + build.interstitialAdUnitId + ")"), 1u);
    EXPECT_TRUE(PopupShown()) << "the replay waits for its ad";
    // The second tap comes while the first one's ad is on its way.
    TapOn(popup->gameObject()->Find("Card/ClickNextDoor"));
    CloseTheAd();
    RunFor(1);
    // Still one: the second tap neither ran its action nor asked for an ad of its own.
    EXPECT_EQ(mediation.calls.Count("ShowInterstitial(" + build.interstitialAdUnitId + ")"), 1u);
    EXPECT_EQ(screen->DoorData()->DoorName, "Shed");
    EXPECT_FALSE(PopupShown());
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 2));
    EXPECT_EQ(DoorFrame(), 5);
}

TEST_F(EndCardTest, WithoutAnAdReplayClosesTheCardSoNextDoorCannotFollow) {
    ToTheEnd();
    store.SetString("doors/crypt.mp4", Downloaded("attic.mp4"));
    // With no ad set up the replay runs inside this call, so the card is already closed when
    // ClickNextDoor follows in the same frame.
    popup->ClickReplay();
    popup->ClickNextDoor();
    RunFor(1);
    EXPECT_EQ(screen->DoorData()->DoorName, "Shed");
}

TEST_F(EndCardTest, NextDoorToOneNotOnDiskGoesHomeWithTheNotice) {
    ToTheEnd();
    TapOn(popup->gameObject()->Find("Card/ClickNextDoor"));  // Crypt is not downloaded
    RunFor(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(KnockSounds());
}

TEST_F(EndCardTest, NextDoorPlaysTheFollowingIdAndTheCardClosesOnceItIsReady) {
    ToTheEnd();
    store.SetString("doors/crypt.mp4", Downloaded("attic.mp4"));
    TapOn(popup->gameObject()->Find("Card/ClickNextDoor"));
    // The door changes at the tap, while the card stays up until the new video is ready. Shed's Id
    // 0 leads to Id 1, and Crypt's lock does not stop it.
    EXPECT_EQ(screen->DoorData()->DoorName, "Crypt");
    ASSERT_TRUE(RunUntil([this] { return !PopupShown(); }, 3));
    EXPECT_TRUE(screen->IsReady());
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 2));
}

TEST_F(EndCardTest, NextDoorOnTheLastDoorDrawsAPlayableOne) {
    store.SetString("doors/attic.mp4", Downloaded("attic.mp4"));
    ASSERT_TRUE(OpenGame());
    // With Attic downloaded the opening draw may take either door, so the last one is set by hand.
    screen->SetDoor(Doors()->GetDoorData(2));
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 3));
    TapDoor();
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 5));
    TapDoor();
    // Attic goes on from frame 45, so 104 frames or about 3.5 s remain; the 3 s that suffice for
    // Shed would be too short.
    ASSERT_TRUE(RunUntil([this] { return PopupShown() && popup->Group->blocksRaycasts(); }, 5));
    TapOn(popup->gameObject()->Find("Card/ClickNextDoor"));  // no door has Id 3
    ASSERT_TRUE(RunUntil([this] { return !PopupShown(); }, 3));
    const std::string door = screen->DoorData()->DoorName;
    // Crypt has neither a shipped clip nor a download, so the draw must leave it out.
    EXPECT_TRUE(door == "Shed" || door == "Attic") << door;
    EXPECT_TRUE(RunUntil([this] { return Knocking(); }, 2));
}

TEST_F(EndCardTest, TheCardsHomeButtonLeavesTheGame) {
    ToTheEnd();
    TapOn(popup->gameObject()->Find("Card/btnBack"));
    RunFor(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_FALSE(screen->isShowing);
    EXPECT_FALSE(KnockSounds());
}

TEST_F(EndCardTest, ReturningToTheGameAfterLeavingFromTheListShowsTheDoorNotTheList) {
    OpenList();
    // Back pressed over the list leaves the whole game, not just the list.
    driver.PressBack();
    RunFor(1);
    ASSERT_EQ(hud->current.Get(), hud->Home.Get());
    ASSERT_TRUE(OpenGame());
    EXPECT_FALSE(list->isShowing);
    EXPECT_EQ(DoorFrame(), 5);
}

}  // namespace
