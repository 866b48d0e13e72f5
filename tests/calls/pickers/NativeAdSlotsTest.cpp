// The native-ad slots of the call list and their loader in the hub: placement only once the
// list is fully shown, slots filled one after another, earlier ads shown again on reopening,
// and no slots at all while native ads are switched off.

#include "ads/native/NativeAdsAdLoader.h"
#include "calls/pickers/OtherCharacterUI.h"
#include "calls/pickers/PickersTestScene.h"

namespace PickersTest {
namespace {

class NativeAdSlotsTest : public PickersTestScene {
protected:
    explicit NativeAdSlotsTest(int nativePlaces = 1) : PickersTestScene(PickersContent(nativePlaces)) {}

    OtherCharacterUI* CallList() const { return dynamic_cast<OtherCharacterUI*>(hud->OtherCharacter.Get()); }
    NativeAdsAdLoader* Loader() const {
        Engine::GameObject* go = hud->OtherCharacter->gameObject()->Find("NativeAdsAdLoader");
        return go ? go->GetComponent<NativeAdsAdLoader>() : nullptr;
    }
    CharacterItemNativeAds& Slot(size_t i) const { return *CallList()->nativeList.at(i); }
    // The latest loader answers with an ad of its own headline; two frames carry the answer
    // and its hand-over to the main thread.
    std::shared_ptr<SdkFakes::FakeNativeAd> LatestDelivers(const std::string& headline) {
        auto ad = std::make_shared<SdkFakes::FakeNativeAd>();
        ad->headline = headline;
        mobileAds.nativeLoaders.back()->Delivers(ad);
        Frames(2);
        return ad;
    }
    void BackHome() {
        hud->OpenHome();
        RunFor(0.5);
    }
};

class ThreeNativeSlotsTest : public NativeAdSlotsTest {
protected:
    ThreeNativeSlotsTest() : NativeAdSlotsTest(3) {}
};

TEST_F(NativeAdSlotsTest, AnAdLoadedWhileTheListFadesInIsPlacedInTheFirstFullyShownFrame) {
    BuildPickers();
    ASSERT_EQ(mobileAds.nativeLoaders.size(), 1u);
    EXPECT_EQ(mobileAds.nativeLoaders[0]->adUnitId, "pub-test/native");
    ASSERT_TRUE(driver.Tap(driver.FindByName("btnVideoCall"))) << driver.lastError();
    ASSERT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    UI::CanvasGroup* group = CallList()->Group.Get();
    auto ad = LatestDelivers("Fading in");
    ASSERT_TRUE(Loader()->nativeLoaded);
    ASSERT_GT(group->alpha(), 0.0f);
    ASSERT_LT(group->alpha(), 1.0f);

    CharacterItemNativeAds& slot = Slot(0);
    int frames = 0;
    for (; frames < 60; ++frames) {
        const float alphaBefore = group->alpha();
        Frame();
        if (alphaBefore < 1.0f) {
            ASSERT_TRUE(slot.IsWaiting()) << "placed at alpha " << alphaBefore;
            continue;
        }
        EXPECT_FALSE(slot.IsWaiting());
        break;
    }
    ASSERT_LT(frames, 60);
    EXPECT_TRUE(slot.hasAd);
    EXPECT_TRUE(slot.isShowing);
    EXPECT_FALSE(Loader()->nativeLoaded);
    EXPECT_EQ(slot.headline->text(), "Fading in");
    EXPECT_EQ(slot.advertiser->text(), ad->advertiser);
    EXPECT_EQ(slot.cta->text(), ad->callToAction);
    EXPECT_EQ(ad->headlineView.Get(), slot.headline->gameObject());
    EXPECT_EQ(ad->iconView.Get(), slot.bigIcon->gameObject());
    EXPECT_EQ(ad->adChoicesView.Get(), slot.smallIconChoice->gameObject());
    EXPECT_EQ(ad->callToActionView.Get(), slot.cta->gameObject());
    EXPECT_EQ(ad->advertiserView.Get(), slot.advertiser->gameObject());
    EXPECT_TRUE(driver.IsVisible(driver.FindByText("Fading in")));
}

TEST_F(ThreeNativeSlotsTest, WaitingSlotsFillOneAfterAnotherAndLoadingStopsWhenNoneWaits) {
    BuildPickers();
    OpenCallList();
    ASSERT_EQ(CallList()->nativeList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(mobileAds.nativeLoaders.size(), i + 1);
        LatestDelivers("Ad " + std::to_string(i));
        Frame();
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(Slot(j).IsWaiting(), j > i) << "after ad " << i << ", slot " << j;
        EXPECT_EQ(Slot(i).headline->text(), "Ad " + std::to_string(i));
        // The next request follows 0.1 s after the placement.
        RunFor(0.05);
        EXPECT_EQ(mobileAds.nativeLoaders.size(), i + 1);
        RunFor(0.1);
    }
    ASSERT_EQ(mobileAds.nativeLoaders.size(), 4u);
    LatestDelivers("Nowhere to go");
    Frame();
    EXPECT_FALSE(Loader()->nativeLoaded);
    RunFor(10);
    EXPECT_EQ(mobileAds.nativeLoaders.size(), 4u);
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(Slot(j).headline->text(), "Ad " + std::to_string(j));
}

TEST_F(ThreeNativeSlotsTest, ReopeningTheListShowsEarlierAdsAgainAtOnce) {
    BuildPickers();
    OpenCallList();
    LatestDelivers("Kept");
    Frame();
    ASSERT_TRUE(Slot(0).hasAd);
    BackHome();
    for (size_t j = 0; j < 3; ++j) EXPECT_FALSE(Slot(j).gameObject()->activeSelf()) << j;

    hud->OpenOtherCharacterScene();
    // No frame has run: the slot that had an ad shows it again, the others stay hidden.
    EXPECT_TRUE(Slot(0).gameObject()->activeSelf());
    EXPECT_TRUE(Slot(0).isShowing);
    EXPECT_EQ(Slot(0).headline->text(), "Kept");
    EXPECT_FALSE(Slot(1).gameObject()->activeSelf());
    EXPECT_FALSE(Slot(2).gameObject()->activeSelf());
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(driver.FindByText("Kept")));
    // The slots still waiting get the next ads even though they were hidden.
    RunFor(0.2);
    LatestDelivers("Next");
    Frame();
    EXPECT_TRUE(Slot(1).gameObject()->activeSelf());
    EXPECT_EQ(Slot(1).headline->text(), "Next");
}

int ActiveChildren(Engine::GameObject* go) {
    int count = 0;
    for (int i = 0; i < go->childCount(); ++i) count += go->GetChild(i)->activeSelf() ? 1 : 0;
    return count;
}

TEST_F(NativeAdSlotsTest, WithNativeAdsOffTheListShowsNoSlotAndNothingIsPlaced) {
    remote->native_ad_on_off = false;
    BuildPickers();
    OpenCallList();
    EXPECT_EQ(ActiveChildren(CallList()->content->gameObject()), 4) << "the character rows only";
    EXPECT_FALSE(driver.IsVisible(driver.FindByName("OtherCharacterNativeAd")));
    // Loading goes on; the ad simply stays unplaced.
    ASSERT_EQ(mobileAds.nativeLoaders.size(), 1u);
    LatestDelivers("Unused");
    RunFor(1);
    EXPECT_TRUE(Loader()->nativeLoaded);
    EXPECT_EQ(driver.FindByText("Unused"), nullptr);
}

// The list is built when the scene starts; the remote values of the run arrive later (the
// server turned native ads off in an earlier run, or now). The switch holds from then on.
TEST_F(NativeAdSlotsTest, NativeAdsSwitchedOffAfterTheListWasBuiltShowNoSlot) {
    BuildPickers();
    ASSERT_TRUE(remote->native_ad_on_off);
    ASSERT_EQ(CallList()->nativeList.size(), 1u) << "built while the switch still read on";
    remote->native_ad_on_off = false;
    OpenCallList();
    EXPECT_FALSE(Slot(0).gameObject()->activeSelf());
    EXPECT_EQ(ActiveChildren(CallList()->content->gameObject()), 4);
    LatestDelivers("Unused");
    RunFor(1);
    EXPECT_EQ(driver.FindByText("Unused"), nullptr);

    // Switched on again, the next opening has its slot back and fills it.
    remote->native_ad_on_off = true;
    BackHome();
    OpenCallList();
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(driver.FindByText("Unused")));
}

}  // namespace
}  // namespace PickersTest
