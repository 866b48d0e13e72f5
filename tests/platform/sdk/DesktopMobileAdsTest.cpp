/*
 * Drives the desktop mobile-ads object against the fixture's house-ad network, with time moved by
 * hand in frames of 1/60 s. The tests start a load, a show or the initialisation, run frames and
 * then check what the callbacks reported. Where several callbacks matter they go into the shared
 * `events` list, so their order is checked as well. Answers come in a later frame, so a test
 * subscribes before it runs frames and runs frames before it asserts.
 */
#include <gtest/gtest.h>

#include "HouseAdFixture.h"
#include "platform/backend/desktop/sdk/DesktopMobileAds.h"

using namespace Sdk;

namespace {

class MobileAdsTest : public SdkTest::HouseAdTest {
protected:
    // The full-width banner below takes its width from this 360, so the expected sizes in the
    // first test depend on it.
    MobileAdsTest() : ads(network, 360) {}
    DesktopMobileAds ads;
    // Declared after `ads`, so the connections are destroyed before the object they were made for.
    std::vector<Engine::ScopedConnection> keep;
};

TEST_F(MobileAdsTest, CollapsibleBannerOpensExpandedPaysInMicrosAndTellsItsSource) {
    AdSize size = ads.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    EXPECT_EQ(size.Width, 360);
    EXPECT_EQ(size.Height, 54);

    auto view = ads.CreateBannerView("collap-unit", size, AdPosition::Bottom);
    keep.push_back(view->OnBannerAdLoaded.Subscribe([&] { events.push_back("loaded"); }));
    keep.push_back(view->OnBannerAdLoadFailed.Subscribe([&](LoadAdError) { events.push_back("failed"); }));
    keep.push_back(view->OnAdFullScreenContentOpened.Subscribe([&] { events.push_back("opened"); }));
    AdValue paid;
    keep.push_back(view->OnAdPaid.Subscribe([&](AdValue v) {
        events.push_back("paid");
        paid = v;
    }));
    AdRequest request;
    // This extra makes the banner open tall, at 250; without it there would be nothing for
    // CollapseBanner to fold back to 54.
    request.Extras["collapsible"] = "bottom";
    view->LoadAd(request);
    // Hidden before the load is done: the load still answers, but opened and paid have to wait for
    // Show.
    view->Hide();
    // 60 frames, well past the 0.5 s load latency of the fixture's configuration.
    Run(1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(network.bottomSlot().Top(), nullptr) << "a hidden view shows nothing";

    view->Show();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "paid"}));
    // Values are in millionths of the currency: 0.0002 * 1,000,000 = 200.
    EXPECT_EQ(paid.Value, 200);  // 0.0002 USD
    EXPECT_EQ(paid.CurrencyCode, "USD");
    ResponseInfo info = view->GetResponseInfo();
    EXPECT_EQ(info.MediationAdapterClassName, "HouseAdsAdapter");
    EXPECT_EQ(info.LoadedAdapterResponseInfo.AdSourceName, "HouseAds");
    // ASSERT rather than EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(network.bottomSlot().Top(), nullptr);
    EXPECT_TRUE(network.bottomSlot().Top()->expanded);
    EXPECT_EQ(network.bottomSlot().Top()->height, 250) << "open, as tall as an MREC";

    // Collapsing keeps the same slot occupied and only changes the height, with no frame needed in
    // between.
    EXPECT_TRUE(ads.CollapseBanner());
    EXPECT_FALSE(network.bottomSlot().Top()->expanded);
    EXPECT_EQ(network.bottomSlot().Top()->height, 54);

    // Destroy empties the slot at once. The later LoadAd and Show on the same view must add
    // nothing to the three events already recorded.
    view->Destroy();
    EXPECT_EQ(network.bottomSlot().Top(), nullptr);
    view->LoadAd(request);
    view->Show();
    Run(1);
    EXPECT_EQ(events.size(), 3u) << "a destroyed view raises nothing";
}

TEST_F(MobileAdsTest, AppOpenAdShowsOnceWithOpenedPaidClosed) {
    std::shared_ptr<IAppOpenAd> ad;
    std::optional<LoadAdError> error;
    int answers = 0;
    ads.LoadAppOpenAd("aoa-unit", ScreenOrientation::Portrait, AdRequest{}, [&](auto a, auto e) {
        ad = a;
        error = e;
        ++answers;
    });
    // The callback must not run from inside the load call, even though the outcome could be known
    // there.
    EXPECT_EQ(answers, 0);
    Run(1);
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);

    keep.push_back(ad->OnAdFullScreenContentOpened.Subscribe([&] { events.push_back("opened"); }));
    keep.push_back(ad->OnAdPaid.Subscribe([&](AdValue v) { events.push_back("paid:" + std::to_string(v.Value)); }));
    keep.push_back(ad->OnAdFullScreenContentClosed.Subscribe([&] { events.push_back("closed"); }));
    keep.push_back(ad->OnAdFullScreenContentFailed.Subscribe(
        [&](AdError e) { events.push_back("failed:" + std::to_string(e.Code)); }));
    ad->Show();
    Frame();
    ASSERT_TRUE(network.overlay().IsShowing());
    EXPECT_EQ(network.overlay().Current()->kind, SdkOverlayKind::AppOpen);
    // The overlay is tapped by element name here, so this test needs no canvas or input events.
    network.overlay().Tap("AdClose");
    Frame();
    // An ad object is good for one show. The second Show reports a failure through the event and
    // opens nothing.
    ad->Show();
    Frame();
    // The paid value is the configured 0.002 in micros: 0.002 * 1,000,000 = 2000.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid:2000", "closed",
                                                "failed:" + std::to_string(MobileAdsErrorCode::AdAlreadyUsed)}));
}

TEST_F(MobileAdsTest, AppOpenLoadWithoutFillAnswersWithAnError) {
    // Replaces the configuration the fixture's constructor gave the network, so it has to come
    // before the load.
    network.SetConfig(SdkTest::ConfigFrom(R"({"fill": "never"})"));
    std::optional<LoadAdError> error;
    // Starts as true so that a callback that never runs also fails the check below.
    bool gotAd = true;
    ads.LoadAppOpenAd("aoa-unit", ScreenOrientation::Portrait, AdRequest{}, [&](auto a, auto e) {
        gotAd = a != nullptr;
        error = e;
    });
    Run(1);
    EXPECT_FALSE(gotAd);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code, MobileAdsErrorCode::NoFill);
    EXPECT_EQ(error->GetMessage(), "No fill");
}

TEST_F(MobileAdsTest, NativeAdCarriesItsAssetsAndReportsClicksOnRegisteredViews) {
    auto loader = ads.CreateNativeAdLoader("native-unit");
    std::shared_ptr<INativeAd> ad;
    int clicked = 0;
    // The ad arrives through the loader's event, not through a callback passed to LoadAd, so the
    // subscription has to be in place first.
    keep.push_back(loader->OnNativeAdLoaded.Subscribe([&](std::shared_ptr<INativeAd> a) { ad = a; }));
    keep.push_back(loader->OnNativeAdClicked.Subscribe([&] { ++clicked; }));
    loader->LoadAd(AdRequest{});
    Run(1);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->GetHeadlineText(), "Night Owl Puzzles");
    EXPECT_EQ(ad->GetCallToActionText(), "Play");
    EXPECT_EQ(ad->GetAdvertiserText(), "Nocturo");
    ASSERT_TRUE(ad->GetIconTexture());
    EXPECT_EQ(ad->GetIconTexture()->name(), "ads/owl_icon.png");
    // The creative's colour is #3366ff, whose blue part is 255 of 255, so a value above 0.9 is
    // expected.
    EXPECT_GT(ad->GetIconTexture()->GetPixel(0, 0).b, 0.9f);
    ASSERT_TRUE(ad->GetAdChoicesLogoTexture());

    auto* headline = Engine::GameObject::Create("headline");
    auto* other = Engine::GameObject::Create("other");
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
    // Clicking is a separate interface that the ad object also implements, hence the cast from
    // INativeAd.
    auto* clickable = dynamic_cast<IClickableNativeAd*>(ad.get());
    ASSERT_NE(clickable, nullptr);
    // `other` was never registered with the ad, so the click is refused and the count must stay at
    // one in the end.
    EXPECT_FALSE(clickable->PerformClick(other));
    EXPECT_TRUE(clickable->PerformClick(headline));
    Frame();
    EXPECT_EQ(clicked, 1);
}

TEST_F(MobileAdsTest, InitialisationAnswersLaterOnTheMainThread) {
    bool done = false;
    ads.Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    // 30 frames, past the configured initialisation latency of 0.1 s.
    Run(0.5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(ads.IsInitialized());
}

}  // namespace
