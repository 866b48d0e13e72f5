// The two character lists of the hub, driven by taps: locks from the user save, unlocking
// through the rewarded ad, the ad steps of a pick, the chat list's choice of characters, the
// download notice, the back button and the rows' look-ups.

#include <algorithm>

#include "calls/pickers/ChatCharacterUI.h"
#include "calls/pickers/OtherCharacterUI.h"
#include "calls/pickers/PickersTestScene.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "pooling/PoolManager.h"
#include "ui/DownloadWaiting.h"

namespace PickersTest {
namespace {

// The tests open the call list or the chat list, tap rows and follow a pick through its ad steps
// to the next screen. A call pick goes through one interstitial step and then asks the fake call
// service, which leads to the request form or to the download notice; a chat pick goes through two
// steps and opens the chat. The fixture's scene supplies the user save, the ad mediation and that
// service, whose available list names the characters it accepts and whose asked list records the
// questions. BuildPickers comes before any use of the lists.
class CharacterListsTest : public PickersTestScene {
protected:
    OtherCharacterUI* CallList() const { return dynamic_cast<OtherCharacterUI*>(hud->OtherCharacter.Get()); }
    ChatCharacterUI* ChatList() const { return dynamic_cast<ChatCharacterUI*>(hud->ChatCharacter.Get()); }
    // Looks a row up by its character's index, not by its position: in the chat list the Witch has
    // index 3 but is the third row. Returns null when the list has no such character.
    static ScaryCharacterItem* Row(ScaryCharacterUI* list, int characterIndex) {
        for (const auto& item : list->scaryCharacterItems)
            if (item && item->index == characterIndex) return item.Get();
        return nullptr;
    }
    // Keeps the order of the rows, so comparing with a vector checks the order as well as the
    // choice of characters.
    static std::vector<int> Indices(ScaryCharacterUI* list) {
        std::vector<int> out;
        for (const auto& item : list->scaryCharacterItems) out.push_back(item->index);
        return out;
    }
    // Taps the row's card (beside its picture, where no lock of an unlocked row is).
    bool TapRow(ScaryCharacterItem* row) {
        // The result is taken before time runs on, because the tap may replace the screen the row
        // is on.
        bool tapped = driver.Tap(row->gameObject());
        RunFor(0.1);
        return tapped;
    }
    bool NoticeShows() const {
        // The notice may not exist yet; a null reference counts as not showing.
        return hud->DownloadingWaiting && hud->DownloadingWaiting->gameObject()->activeInHierarchy();
    }
    void BackHome() {
        // Goes through the hub and not through the back button, whose tap brings ad steps of its
        // own.
        hud->OpenHome();
        RunFor(0.5);
    }
};

TEST_F(CharacterListsTest, ALockedCharacterShowsItsLockOnBothLists) {
    BuildPickers();
    OpenCallList();
    ASSERT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    // The locked character is in the last row, and IsVisible needs that row scrolled into view.
    // For the unlocked rows, which may now be out of view, the lock's own active flag is enough.
    ScrollToTheEnd();
    EXPECT_TRUE(driver.IsVisible(Row(CallList(), 3)->lockObj.Get()));
    EXPECT_FALSE(Row(CallList(), 0)->lockObj->activeSelf());
    EXPECT_FALSE(Row(CallList(), 2)->lockObj->activeSelf());
    BackHome();
    OpenChatList();
    ASSERT_EQ(hud->current.Get(), hud->ChatCharacter.Get());
    ScrollToTheEnd();
    EXPECT_TRUE(driver.IsVisible(Row(ChatList(), 3)->lockObj.Get()));
    EXPECT_FALSE(Row(ChatList(), 0)->lockObj->activeSelf());
}

TEST_F(CharacterListsTest, TheRewardedAdUnlocksSavesAndOpensTheRequestFormWithoutTheSelectAd) {
    BuildPickers();
    // The service accepts character 3, so after the unlock the pick can get as far as the request
    // form.
    calling->available = {3};
    OpenCallList();
    RewardedReady();
    InterstitialReady();
    ScrollToTheEnd();
    // Taken after the list is open, so that ad steps on the way there are not counted.
    size_t before = InterstitialOpportunities();
    ScaryCharacterItem* witch = Row(CallList(), 3);
    ASSERT_TRUE(driver.Tap(witch->lockObj.Get())) << driver.lastError();
    RunFor(0.1);
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 1u);
    // Nothing is granted while the ad plays.
    EXPECT_TRUE(witch->lockObj->activeSelf());
    EXPECT_FALSE(user->IsCharacterUnlock(3));
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());

    // Finishes the ad, and the reward is what removes the lock, saves the character and carries on
    // with the pick.
    WatchRewarded();
    EXPECT_FALSE(witch->lockObj->activeSelf());
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_EQ(hud->characterCallID, 3);
    // An interstitial was ready all along, so an unchanged count shows that the step was skipped
    // and not merely without an ad.
    EXPECT_EQ(InterstitialOpportunities(), before);
    // Read back from the settings store, as the next run would.
    user->LoadData();
    EXPECT_TRUE(user->IsCharacterUnlock(3));
}

TEST_F(CharacterListsTest, AnUnlockThatIsNotPaidLeavesTheLock) {
    BuildPickers();
    calling->available = {3};
    OpenCallList();  // no rewarded ad is ready
    ScrollToTheEnd();
    ScaryCharacterItem* witch = Row(CallList(), 3);
    ASSERT_TRUE(driver.Tap(witch->lockObj.Get())) << driver.lastError();
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(witch->lockObj.Get()));
    // The pick ends here: nothing is saved, and the list stays open with its lock.
    EXPECT_FALSE(user->IsCharacterUnlock(3));
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
}

TEST_F(CharacterListsTest, ReopeningAListShowsAnUnlockMadeElsewhereWithoutRebuilding) {
    BuildPickers();
    OpenCallList();
    OtherCharacterUI* list = CallList();
    std::vector<Engine::GameObject*> rows;
    // Remembers the row objects themselves, to compare their identity after reopening.
    for (const auto& item : list->scaryCharacterItems) rows.push_back(item->gameObject());
    size_t spawned = PoolManager::Instance()->poolDestroy->SpawnedCount();
    ASSERT_TRUE(Row(list, 3)->lockObj->activeSelf());
    BackHome();

    // Unlocks through the user save, so the list is not told and has to look at the locks again
    // when it opens.
    user->UnlockCharacter(ContentCatalogues::Characters()->GetConfig(3));
    OpenCallList();
    ASSERT_EQ(list->scaryCharacterItems.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(list->scaryCharacterItems[i]->gameObject(), rows[i]);
    // Together with the unchanged objects, an unchanged pool count shows that no extra row was
    // spawned.
    EXPECT_EQ(PoolManager::Instance()->poolDestroy->SpawnedCount(), spawned);
    EXPECT_FALSE(Row(list, 3)->lockObj->activeSelf());
}

TEST_F(CharacterListsTest, TheCallListKeepsCatalogueOrderAndTheChatListOnlyCharactersWithAScript) {
    BuildPickers();
    OpenCallList();
    EXPECT_EQ(Indices(CallList()), (std::vector<int>{0, 1, 2, 3}));
    // The catalogue's ad place becomes an entry of nativeList and is left out of the character
    // rows.
    EXPECT_EQ(CallList()->nativeList.size(), 1u);
    BackHome();
    OpenChatList();
    // The Vampire has no chat script and the -1 entry is an ad place.
    EXPECT_EQ(Indices(ChatList()), (std::vector<int>{0, 1, 3}));
    EXPECT_TRUE(ChatList()->nativeList.empty());
    // Three children for three characters, so no ad place was left among the chat rows.
    EXPECT_EQ(ChatList()->content->gameObject()->childCount(), 3);
    EXPECT_EQ(Row(ChatList(), 3)->ItemName(), "Witch");
}

// A clone loses only the badge frame behind its picture: its row shows its picture and name in
// both lists.
TEST_F(CharacterListsTest, ACloneHidesItsBadgeButKeepsItsPicture) {
    BuildPickers();
    OpenCallList();
    ScaryCharacterItem* ghost = Row(CallList(), 1);
    EXPECT_FALSE(ghost->icon->Find("Badge")->activeSelf());
    EXPECT_TRUE(driver.IsVisible(ghost->imgIcon->gameObject()));
    EXPECT_TRUE(driver.IsVisible(ghost->itemName->gameObject()));
    // Santa is no clone and keeps the badge, so the frame is not simply hidden for the whole list.
    EXPECT_TRUE(Row(CallList(), 0)->icon->Find("Badge")->activeSelf());

    hud->OpenHome();
    RunFor(0.5);
    OpenChatList();
    ScaryCharacterItem* chatGhost = Row(ChatList(), 1);
    EXPECT_TRUE(driver.IsVisible(chatGhost->imgIcon->gameObject()));
    EXPECT_TRUE(driver.IsVisible(chatGhost->itemName->gameObject()));
    EXPECT_FALSE(chatGhost->icon->Find("Badge")->activeSelf());
}

TEST_F(CharacterListsTest, ACallPickCostsOneInterstitialOpportunityAndWaitsForTheAd) {
    BuildPickers();
    calling->available = {0};
    OpenCallList();
    // Ready only now, so the home screen's own ad step does not take it.
    InterstitialReady();
    size_t before = InterstitialOpportunities();
    // Taps directly and not through TapRow, so that the click sound is checked before any time
    // passes.
    ASSERT_TRUE(driver.Tap(Row(CallList(), 0)->gameObject())) << driver.lastError();
    EXPECT_TRUE(ClickOneShotPlaying());
    RunFor(0.1);
    EXPECT_TRUE(log->Contains("clickItem"));
    EXPECT_EQ(mediation.calls.Count("ShowInterstitial(" + build.interstitialAdUnitId + ")"), 1u);
    // The position given to the ad step tells which step was reached last.
    EXPECT_EQ(AdsManager::forceAdsPosition, "select");
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    // The choice is reported when the row is tapped, while the ad is still open.
    const auto* picked = analytics.Last("char_select");
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Param("character"), "Santa");

    EXPECT_FALSE(log->Contains("Show Ad Unit"));
    CloseInterstitial();
    // This line appears in the log once the ad is closed, which shows that the rest of the pick
    // waited for it.
    EXPECT_TRUE(log->Contains("Show Ad Unit"));
    EXPECT_EQ(InterstitialOpportunities(), before + 1);
    // The service is asked once, for the character that was picked.
    EXPECT_EQ(calling->asked, std::vector<int>{0});
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_EQ(hud->characterCallID, 0);
}

// Stands in for the collapsible MREC and counts how often it is asked to show.
struct CountingMrec : ICollapsibleMrec {
    void Show() override { ++shown; }
    int shown = 0;
};

TEST_F(CharacterListsTest, AChatPickCostsTwoInterstitialOpportunitiesThenOpensTheChat) {
    CountingMrec mrec;
    // Registered before the scene is built and declared after the object it points to, so the
    // registration ends first.
    Engine::ScopedService<ICollapsibleMrec> mrecService{&mrec};
    BuildPickers();
    OpenChatList();
    InterstitialReady();
    size_t before = InterstitialOpportunities();
    ASSERT_TRUE(TapRow(Row(ChatList(), 0))) << driver.lastError();
    EXPECT_EQ(AdsManager::forceAdsPosition, "select");
    EXPECT_EQ(hud->current.Get(), hud->ChatCharacter.Get());
    // The MREC is held back until the first ad has closed.
    EXPECT_EQ(mrec.shown, 0);
    CloseInterstitial();
    EXPECT_EQ(mrec.shown, 1);
    // The steps are "select" and then "chat_select". One CloseInterstitial is enough to reach the
    // chat, so the second step counts as an opportunity but does not hold the pick up.
    EXPECT_EQ(InterstitialOpportunities(), before + 2);
    EXPECT_EQ(AdsManager::forceAdsPosition, "chat_select");
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get());
    EXPECT_EQ(hud->ModeGame, ModeOfGame::ChatMode);
    EXPECT_TRUE(hud->OpenFromChatScene);
}

TEST_F(CharacterListsTest, ACharacterWhoseClipIsNotDownloadedShowsTheNoticeAndStays) {
    BuildPickers();
    calling->available = {0};
    OpenCallList();
    ASSERT_TRUE(TapRow(Row(CallList(), 2))) << driver.lastError();
    // The service was asked about character 2, which is not in its available list, and that
    // refusal brings up the notice.
    EXPECT_EQ(calling->asked, std::vector<int>{2});
    EXPECT_TRUE(NoticeShows());
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    EXPECT_TRUE(CallList()->isShowing);
    // The notice goes by itself and the list still takes picks.
    RunFor(HUD::kDownloadNoticeSeconds + 0.1);
    EXPECT_FALSE(NoticeShows());
    // Character 0 is available, so the same list now leads on to the request form.
    ASSERT_TRUE(TapRow(Row(CallList(), 0))) << driver.lastError();
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
}

TEST_F(CharacterListsTest, TheBackButtonOffersBackClickThenGoesHomeInNormalMode) {
    BuildPickers();
    OpenCallList();
    // Opening the list set this mode; going back has to undo it, or the home screen would still be
    // in call mode.
    ASSERT_EQ(hud->ModeGame, ModeOfGame::OtherCharacterCallMode);
    size_t before = InterstitialOpportunities();
    ASSERT_TRUE(driver.Tap(driver.FindByPath("HUD/OtherCharacter/Background/TopArea/btnBack"))) << driver.lastError();
    RunFor(0.5);
    // "back_click" and then the standard back's own "back".
    EXPECT_EQ(InterstitialOpportunities(), before + 2);
    EXPECT_EQ(AdsManager::forceAdsPosition, "back");
    EXPECT_EQ(hud->ModeGame, ModeOfGame::NormalMode);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
}

TEST_F(CharacterListsTest, TheScreensAndRowsFindTheirPartsByNameAndLogEachReset) {
    BuildPickers();
    OpenCallList();
    OtherCharacterUI* list = CallList();
    EXPECT_EQ(list->background->gameObject()->name(), "Background");
    EXPECT_EQ(list->topArea->gameObject()->name(), "TopArea");
    EXPECT_EQ(list->itemArea->gameObject()->name(), "ItemArea");
    EXPECT_EQ(list->adsArea->gameObject()->name(), "AdsArea");
    EXPECT_EQ(list->content->gameObject()->name(), "Content");
    // Rows are direct children of the content object.
    EXPECT_EQ(Row(list, 0)->gameObject()->parent(), list->content->gameObject());
    ScaryCharacterItem* callRow = Row(list, 0);
    EXPECT_EQ(callRow->imgIcon->gameObject()->name(), "ImageIcon");
    EXPECT_EQ(callRow->lockObj->name(), "btnLock");
    BackHome();
    OpenChatList();
    ScaryCharacterItem* chatRow = Row(ChatList(), 0);
    // In the chat row the icon is the row's first child and the lock sits below it, so moving
    // either in the hierarchy breaks these checks.
    EXPECT_EQ(chatRow->icon.Get(), chatRow->gameObject()->GetChild(0));
    EXPECT_EQ(chatRow->imgIcon->gameObject()->name(), "Avatar");
    EXPECT_EQ(chatRow->lockObj->parent(), chatRow->icon.Get());
    // The lines come from both screens and both kinds of row, so this check has to follow the
    // opening of both lists.
    for (const char* line : {"Reset background in OtherCharacterUI", "Reset topArea in OtherCharacterUI",
                             "Reset bottomArea in OtherCharacterUI", "Reset itemArea in OtherCharacterUI",
                             "Reset adsArea in OtherCharacterUI", "Reset content in ChatCharacterUI",
                             "Reset icon in ScaryCharacterCallItem", "Reset imgIcon in ScaryCharacterCallItem",
                             "Reset lockObj in ScaryCharacterCallItem", "Reset itemName in ScaryCharacterChatItem"})
        EXPECT_TRUE(log->Contains(line)) << line;
}

}  // namespace
}  // namespace PickersTest
