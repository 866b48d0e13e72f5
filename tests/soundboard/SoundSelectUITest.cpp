// The sound list: built once, -1 entries never listed, native-ad rows after the 2nd, 5th, 8th
// ... catalogue entry, locks and the rewarded unlock, and the tile guard.

#include <string>
#include <vector>

#include "soundboard/SoundBoardTestScene.h"
#include "ui/UIBase.h"

namespace {

// Runs the hub's sound list on the manual clock, mostly through taps and Back presses, and reads
// the outcome from the list's rows, the hub and the player. Every test opens the list, and the
// ad-loader test first checks that nothing is requested before that. A pick travels from the tile
// to the hub and the player at once, but time must run before the player screen is current. The
// derived fixtures change only the catalogue and the native-ad switch, so their expected rows
// follow from entry positions.
class SoundSelectUITest : public SoundBoardTestScene {
protected:
    explicit SoundSelectUITest(const MemoryFileStore& content = SoundContent(), bool nativeAds = true)
        : SoundBoardTestScene(content, nativeAds) {}

    void OpenList() {
        hud->OpenSoundSelectScene();
        RunFor(0.4);
    }
    // The rows of the list in order: a sound's name, or "Ad".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        Engine::GameObject* content = list->content->gameObject();
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* row = content->GetChild(i);
            // A row with neither component is left out of the result.
            if (auto* item = row->GetComponent<SoundItem>()) rows.push_back(item->soundData->SoundName);
            else if (row->GetComponent<CharacterItemNativeAds>()) rows.push_back("Ad");
        }
        return rows;
    }
    // Searches the list's own tiles instead of the row objects and skips empty references. The
    // result is null for a name that is not listed, so callers pass listed names only.
    SoundItem* Tile(const std::string& name) const {
        for (const auto& item : list->SoundItems)
            if (item && item->soundData->SoundName == name) return item.Get();
        return nullptr;
    }
};

TEST_F(SoundSelectUITest, TheListIsBuiltOnceWithoutTheMinusOneEntry) {
    OpenList();
    // The ad counts catalogue entries, not visible tiles: it follows the 2nd entry, the unlisted
    // one, and so appears after Moan alone.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Moan", "Ad", "Chains", "Howl"}));
    EXPECT_TRUE(Tile("Chains")->lockObj->activeSelf());
    EXPECT_FALSE(Tile("Moan")->lockObj->activeSelf());
    EXPECT_FALSE(Tile("Howl")->icon->activeSelf()) << "a clone shows no badge";
    driver.PressBack();
    RunFor(1);
    OpenList();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Moan", "Ad", "Chains", "Howl"}));
    // Three tiles after two openings show that the second opening reused the rows and appended
    // nothing.
    EXPECT_EQ(list->SoundItems.size(), 3u);
    EXPECT_TRUE(list->characterItemNativeAds.front()->gameObject()->activeSelf()) << "shown with the list";
}

TEST_F(SoundSelectUITest, ClosingTheListHidesItsAdRows) {
    OpenList();
    TapOn(Tile("Moan")->gameObject());
    RunFor(1);
    ASSERT_EQ(hud->current.Get(), hud->SoundScreen.Get());
    // Checks the row's own active flag, so a row that merely sits under a hidden list would not
    // pass.
    EXPECT_FALSE(list->characterItemNativeAds.front()->gameObject()->activeSelf());
}

TEST_F(SoundSelectUITest, APickOpensThePlayerOnTheSoundAndLaterTapsWaitForTheNextOpening) {
    OpenList();
    TapOn(Tile("Howl")->gameObject());
    // No time has run since the tap: the id and the player's data are set at once, while the title
    // is checked only after the player has opened.
    EXPECT_EQ(hud->currentSoundID, 2);
    EXPECT_EQ(player->horrorSoundData->SoundName, "Howl");
    // Calls the handler directly, so the tile's own guard has to refuse the pick, whatever the
    // screen would let a finger reach.
    Tile("Moan")->OnClickItemHandle();  // a second pick before the player has opened
    RunFor(1);
    EXPECT_EQ(player->horrorSoundData->SoundName, "Howl");
    EXPECT_EQ(player->titleName->text(), "Howl");
    driver.PressBack();
    RunFor(1);
    TapOn(Tile("Moan")->gameObject());
    RunFor(1);
    EXPECT_EQ(player->titleName->text(), "Moan");
}

TEST_F(SoundSelectUITest, ALockedSoundIsUnlockedForGoodByItsRewardedAd) {
    mediation.FinishInitialization();
    RunFor(0.1);
    // The ad unit is made ready before the list opens, so that the tap on the lock has an ad to
    // show.
    mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    OpenList();
    TapOn(Tile("Chains")->lockObj.Get());
    RunFor(0.2);
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 1u);
    EXPECT_EQ(hud->current.Get(), hud->Sound.Get()) << "nothing before the reward";
    mediation.PlaysThrough(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    RunFor(1);
    // Chains has id 1. Finishing the ad stores the unlock, removes the lock and opens the player
    // without a second tap.
    EXPECT_TRUE(user->IsSoundUnlock(1));
    EXPECT_FALSE(Tile("Chains")->lockObj->activeSelf());
    EXPECT_EQ(hud->current.Get(), hud->SoundScreen.Get());
    EXPECT_EQ(player->titleName->text(), "Chains");
}

// Fifteen sounds, the 4th and the 12th of them placeholders.
std::string FifteenSounds() {
    std::string list = R"({"dataList": [)";
    for (int i = 0; i < 15; ++i) {
        if (i) list += ",";
        // Placeholders keep their position and their name, S3 and S11, so a gap in the listed
        // names shows which entry was dropped.
        int id = (i == 3 || i == 11) ? -1 : i;
        list += R"({"Id": )" + std::to_string(id) + R"(, "SoundName": "S)" + std::to_string(i) +
                R"(", "isLocked": false, "AudioClip": "sounds/moan.wav"})";
    }
    return list + "]}";
}

class NativeRowsTest : public SoundSelectUITest {
protected:
    NativeRowsTest() : SoundSelectUITest(SoundContent(FifteenSounds())) {}
};

TEST_F(NativeRowsTest, AnAdRowFollowsCatalogueEntriesTwoFiveEightElevenAndFourteen) {
    OpenList();
    // Placeholders still count towards the ad positions: S4 is the 5th entry, so the second ad
    // comes after only S2 and S4, and S13 is the 14th, so the last ad comes before S14.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"S0", "S1", "Ad", "S2", "S4", "Ad", "S5", "S6", "S7", "Ad", "S8", "S9",
                                                "S10", "Ad", "S12", "S13", "Ad", "S14"}));
}

class NativeAdsOffTest : public SoundSelectUITest {
protected:
    NativeAdsOffTest() : SoundSelectUITest(SoundContent(FifteenSounds()), false) {}
};

TEST_F(NativeAdsOffTest, WithNativeAdsSwitchedOffTheListHoldsOnlyTheSounds) {
    OpenList();
    // Fifteen entries less the two placeholders leave 13 rows, with no ad among them.
    EXPECT_EQ(Rows().size(), 13u);
    EXPECT_TRUE(list->characterItemNativeAds.empty());
}

}  // namespace

#include "ads/native/NativeAdsAdSound.h"
#include "platform/testing/sdk/FakeNativeAd.h"

namespace {

TEST_F(SoundSelectUITest, TheListsAdLoaderAsksForAnAdOnlyOnceTheListShowsAndFillsTheFirstRow) {
    // The call list's loader asks at start; the sound list's waits.
    const size_t atStart = mobileAds.nativeLoaders.size();
    RunFor(1);
    EXPECT_EQ(mobileAds.nativeLoaders.size(), atStart) << "no request for a list never opened";
    OpenList();
    // Stops the test unless exactly one loader was added, because the delivery below goes to the
    // newest loader and must reach the sound list's.
    ASSERT_EQ(mobileAds.nativeLoaders.size(), atStart + 1);
    auto ad = std::make_shared<SdkFakes::FakeNativeAd>();
    ad->headline = "Spooky game";
    mobileAds.nativeLoaders.back()->Delivers(ad);
    RunFor(0.2);
    CharacterItemNativeAds* slot = list->characterItemNativeAds.front().Get();
    EXPECT_TRUE(slot->hasAd);
    EXPECT_FALSE(slot->IsWaiting());
    EXPECT_EQ(slot->headline->text(), "Spooky game");
}

}  // namespace
