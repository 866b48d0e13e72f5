// The native-ad loader against the fake mobile-ads SDK and a bare list: the retry back-off,
// the hand-over of the SDK's events to the main thread, placement only at full opacity, and
// the stop when no slot waits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ParamName.h"
#include "ads/native/CharacterItemNativeAds.h"
#include "ads/native/INativeAdList.h"
#include "ads/native/NativeAdsAdLoader.h"
#include "ads/native/NativeAdsAdSound.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Text.h"
#include "platform/testing/sdk/FakeMobileAds.h"
#include "services/RemoteConfigControl.h"

namespace {

// A list screen reduced to what the loader reads.
class BareList : public Engine::Component, public INativeAdList {
    ENGINE_TYPE("BareList")
public:
    float alpha = 1;
    std::vector<Engine::Ref<CharacterItemNativeAds>> slots;
    float NativeListAlpha() const override { return alpha; }
    const std::vector<Engine::Ref<CharacterItemNativeAds>>& NativeAdSlots() const override { return slots; }
};

// Runs the loader on a hand-driven clock. Members are built in the order they are declared, so the
// clock exists before the runtime that refers to it, and the fake SDK before the service that
// points at it.
class NativeAdsAdLoaderTest : public ::testing::Test {
protected:
    NativeAdsAdLoaderTest() {
        Engine::Log::SetStderrEnabled(false);
        remote = Engine::GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
        remote->native_ad_id = "unit/native";
        list = Engine::GameObject::Create("List")->AddComponent<BareList>();
    }
    // The settings instance and the log switch are shared by the whole process, so both are put
    // back for the next test. The body runs before the members go, while the runtime still exists.
    ~NativeAdsAdLoaderTest() override {
        RemoteConfigControl::instance.Reset();
        Engine::Log::SetStderrEnabled(true);
    }

    // A waiting slot: the slot with its placeholder and a headline label.
    CharacterItemNativeAds* AddSlot() {
        // The active load object is what marks a slot as waiting; switching it off takes the slot
        // out of the running.
        Engine::GameObject* go = Engine::GameObject::Create("Slot", list->gameObject());
        auto* slot = go->AddComponent<CharacterItemNativeAds>();
        slot->load = Engine::GameObject::Create("load", go);
        slot->headline = Engine::GameObject::Create("headline", go)->AddComponent<UI::Text>();
        list->slots.emplace_back(slot);
        return slot;
    }
    // The list is assigned before the first frame, so the loader has it when it starts. That frame
    // also sends the first request.
    template <class Loader = NativeAdsAdLoader>
    Loader* Start() {
        auto* loader = Engine::GameObject::Create("Loader")->AddComponent<Loader>();
        loader->screenCallList = list;
        Frame();
        // The local variable hides the member of the same name, so the member needs this-> to be
        // set.
        this->loader = loader;
        return loader;
    }
    // Time moves first and the tick follows, so a wait that ends exactly on this step is seen in
    // the same frame. At the default step 100 frames make a second.
    void Frame(double dt = 0.01) {
        clock.Advance(dt);
        runtime.Tick();
    }
    // There must have been a request already: back() on an empty list is undefined. Each new
    // request adds an entry, so a reference taken earlier stays with the older one.
    SdkFakes::FakeAdLoader& Latest() { return *mobileAds.nativeLoaders.back(); }
    // The latest request fails; the seconds until the next request goes out.
    double FailAndTimeTheRetry() {
        size_t requests = mobileAds.nativeLoaders.size();
        Latest().FailsToLoad({{Sdk::MobileAdsErrorCode::NoFill, "fake", "No fill"}});
        double waited = 0;
        // Counts 0.01 s steps until another request appears, so a 4 s back-off takes about 400
        // frames. The 30 s limit turns a missing retry into a wrong number instead of an endless
        // loop.
        while (mobileAds.nativeLoaders.size() == requests && waited < 30) {
            Frame();
            waited += 0.01;
        }
        return waited;
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    SdkFakes::FakeMobileAds mobileAds;
    Engine::ScopedService<Sdk::IMobileAds> mobileAdsService{&mobileAds};
    RemoteConfigControl* remote = nullptr;
    BareList* list = nullptr;
    NativeAdsAdLoader* loader = nullptr;
};

TEST_F(NativeAdsAdLoaderTest, StartingTakesTheRemoteUnitAndRequestsOneAd) {
    Start();
    EXPECT_EQ(loader->idNative, "unit/native");
    ASSERT_EQ(mobileAds.nativeLoaders.size(), 1u);
    EXPECT_EQ(Latest().adUnitId, "unit/native");
    EXPECT_EQ(Latest().requests.size(), 1u);
}

// The first failures of a run wait 4, 8, 8 s; after a success 2, 4, 8, 8 s.
TEST_F(NativeAdsAdLoaderTest, FailedLoadsBackOffFromTheStartAndAfterASuccess) {
    AddSlot();
    Start();
    // The tolerance of 0.05 s leaves room for the few frames spent handing the failure over and
    // for rounding in the summed steps.
    for (double expected : {4.0, 8.0, 8.0}) EXPECT_NEAR(FailAndTimeTheRetry(), expected, 0.05);
    Latest().Delivers();
    // One frame raises the SDK's event, the next runs the queued work, and the third leaves time
    // for the placement.
    Frame();
    Frame();
    Frame();
    ASSERT_FALSE(list->slots[0]->IsWaiting());
    // Fifteen frames are 0.15 s, enough for the 0.1 s pause. The request goes out although the
    // only slot is now filled.
    for (int i = 0; i < 15; ++i) Frame();  // the next request, 0.1 s after the placement
    EXPECT_EQ(loader->temp, 0);
    for (double expected : {2.0, 4.0, 8.0, 8.0}) EXPECT_NEAR(FailAndTimeTheRetry(), expected, 0.05);
}

TEST_F(NativeAdsAdLoaderTest, TheSdkEventIsHandledOnTheMainThreadOneFrameLater) {
    list->alpha = 0;  // the ad stays loaded rather than being dropped for want of a slot
    Start();
    Latest().Delivers();
    Frame();  // the SDK raises its event; the loader only queues the work
    EXPECT_FALSE(loader->nativeLoaded);
    Frame();
    EXPECT_TRUE(loader->nativeLoaded);
    // A closed ad overlay is noted the same way.
    Latest().Closed();
    Frame();
    EXPECT_FALSE(loader->isOpenNativeAds);
    Frame();
    EXPECT_TRUE(loader->isOpenNativeAds);
    // It is the closing of the overlay that turns isOpenNativeAds true and leaves timeOffset at 1.
    EXPECT_EQ(loader->timeOffset, 1);
}

struct PlacementCase {
    std::string what;
    float alpha;
    bool nativeOn;
    std::string unitId;
    bool placed;
};

class PlacementTest : public NativeAdsAdLoaderTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, AnAdIsPlacedOnlyIntoAFullyShownListWithNativeAdsOn) {
    const PlacementCase& c = GetParam();
    // Everything is set before Start, because the loader takes its unit id from the remote
    // settings when it starts.
    remote->native_ad_on_off = c.nativeOn;
    remote->native_ad_id = c.unitId;
    list->alpha = c.alpha;
    CharacterItemNativeAds* slot = AddSlot();
    Start();
    auto ad = std::make_shared<SdkFakes::FakeNativeAd>();
    ad->headline = "Hello";
    Latest().Delivers(ad);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(!slot->IsWaiting(), c.placed);
    // hasAd must agree with the slot's waiting state: both change on placement and neither without
    // it.
    EXPECT_EQ(slot->hasAd, c.placed);
    EXPECT_EQ(slot->headline->text(), c.placed ? "Hello" : "");
    // Placing the ad uses it up. In the other cases it stays loaded, even with native ads switched
    // off, since that switch holds back the placement and not the request.
    EXPECT_EQ(loader->nativeLoaded, !c.placed);
}

// AlmostShown pins the limit: 0.999 must not be rounded up to full opacity, so a list still fading
// in gets no ad.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
                         ::testing::Values(PlacementCase{"FullyShown", 1.0f, true, "unit/native", true},
                                           PlacementCase{"AlmostShown", 0.999f, true, "unit/native", false},
                                           PlacementCase{"Hidden", 0.0f, true, "unit/native", false},
                                           PlacementCase{"NativeAdsOff", 1.0f, false, "unit/native", false},
                                           PlacementCase{"NoUnitId", 1.0f, true, "", false}),
                         NameFromWhat());

TEST_F(NativeAdsAdLoaderTest, AnAdWithNoWaitingSlotIsDroppedAndLoadingStops) {
    CharacterItemNativeAds* slot = AddSlot();
    slot->load->SetActive(false);
    Start();
    Latest().Delivers();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(loader->nativeLoaded);
    EXPECT_FALSE(slot->hasAd);
    // A thousand frames are 10 s, longer than the longest back-off of 8 s, so a retry still
    // pending would have gone out by now.
    for (int i = 0; i < 1000; ++i) Frame();
    EXPECT_EQ(mobileAds.nativeLoaders.size(), 1u);
}

TEST_F(NativeAdsAdLoaderTest, TheSoundListLoaderServesItsListTheSameWay) {
    CharacterItemNativeAds* slot = AddSlot();
    // The sound list's loader is driven through the same base pointer and has to fill the slot
    // within the same few frames.
    Start<NativeAdsAdSound>();
    Latest().Delivers();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(slot->hasAd);
    EXPECT_TRUE(slot->isShowing);
}

TEST_F(NativeAdsAdLoaderTest, WithoutTheSdkNothingIsRequestedAndTheLoaderSaysSoOnce) {
    Engine::ScopedLogCapture log;
    // Hides the fixture's SDK until the end of this scope. It has to come before Start, which
    // sends the first request.
    Engine::ScopedService<Sdk::IMobileAds> none{nullptr};
    Start();
    // Start has already tried once, so this is the second attempt without an SDK, and the message
    // must still appear only once.
    loader->RequestNativeAd();
    EXPECT_TRUE(mobileAds.nativeLoaders.empty());
    EXPECT_EQ(log->Count("NativeAdsAdLoader: no mobile-ads SDK, no native ads"), 1);
}

}  // namespace
