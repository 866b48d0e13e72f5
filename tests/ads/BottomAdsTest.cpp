// The mediation banner and MREC in the bottom slot, the "Noads" switch, and the hand-over
// around app-open ads.

#include "AdsFixture.h"
#include "ParamName.h"
#include "platform/gui/Screen.h"

using namespace AdsTest;

namespace {

using Strings = std::vector<std::string>;

// Drives the ads orchestrator through its bottom slot and checks what reaches the mediation and
// rotation fakes. Each test starts the orchestrator with Started(), makes its requests, then
// compares recorded calls, visibility flags, the current ad type or reported revenue. Call lists
// are compared whole, so an extra, missing or reordered call fails a test; a test that wants only
// the newest calls clears both lists first. Remote switches and "Noads" are changed before or
// after the start to match the moment at which they take effect.
class BottomAdsTest : public AdsFixture {
protected:
    // The screen size is static state that outlives a test. Saving it here and restoring it in the
    // destructor keeps the banner test's 720x1280 from leaking into later tests, even when an
    // ASSERT ends that test early.
    BottomAdsTest() : screenWidth_(UI::Screen::width()), screenHeight_(UI::Screen::height()) {}
    ~BottomAdsTest() override { UI::Screen::SetSize(screenWidth_, screenHeight_); }

private:
    int screenWidth_, screenHeight_;
};

TEST_F(BottomAdsTest, BannerIsCreatedBlackAtFullWidthAndHidden) {
    // Has to come before the start, because the banner is created then and takes its width from
    // the screen: 720 here becomes the 720.0f checked below.
    UI::Screen::SetSize(720, 1280);
    Started();
    const auto* banner = mediation.BannerRecordOf("banner-0001");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->created);
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "false");
    EXPECT_EQ(banner->background, (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(banner->width, 720.0f);
}

TEST_F(BottomAdsTest, BannerSwitchedOffIsNeverCreated) {
    // Has to be off before the start, when the banner would otherwise be created. The later
    // ShowBanner() must then leave the SDK untouched, without even hiding the MREC.
    remote().banner_ad_MAX_on_off = false;
    Started();
    EXPECT_EQ(mediation.BannerRecordOf("banner-0001"), nullptr);
    ads->ShowBanner();
    EXPECT_TRUE(mediation.calls.all().empty());
}

TEST_F(BottomAdsTest, ShowingTheBannerHidesTheMrecAndStartsTheRotation) {
    Started();
    ads->ShowMRECsBottom();
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::MREC_AD);
    // The slot's old occupant is hidden before the new one is shown, so the two do not overlap;
    // the switch back to the banner below keeps the same order.
    EXPECT_EQ(mediation.calls.all(), (Strings{"UpdateMRecPosition(00000000000000aa)", "HideBanner(banner-0001)",
                                              "ShowMRec(00000000000000aa)"}));
    EXPECT_EQ(rotation.calls, Strings{"DestroyBanner"}) << "the plain MREC ends the rotation";

    mediation.calls.Clear();
    rotation.calls.clear();
    ads->ShowBanner();
    EXPECT_TRUE(ads->isBannerShowing);
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::MAX_BANNER);
    EXPECT_EQ(mediation.calls.all(), (Strings{"HideMRec(00000000000000aa)", "ShowBanner(banner-0001)"}));
    // The old rotation is ended before a new count is requested, so a wait left from an earlier
    // banner cannot run on beside the new one.
    EXPECT_EQ(rotation.calls, (Strings{"DestroyBanner", "SetCountReloadBanner"}));
    EXPECT_TRUE(mediation.BannerRecordOf("banner-0001")->visible);
    EXPECT_FALSE(mediation.MRecRecordOf("00000000000000aa")->visible);

    ads->HideBanner();
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_FALSE(mediation.BannerRecordOf("banner-0001")->visible);
}

TEST_F(BottomAdsTest, ToggleFlipsTheBanner) {
    Started();
    ads->ToggleBannerVisibility();
    EXPECT_TRUE(ads->isBannerShowing);
    EXPECT_TRUE(mediation.BannerRecordOf("banner-0001")->visible);
    ads->ToggleBannerVisibility();
    EXPECT_FALSE(ads->isBannerShowing);
    EXPECT_FALSE(mediation.BannerRecordOf("banner-0001")->visible);
}

TEST_F(BottomAdsTest, NoAdsStopsBannerAndMrecButNotInterstitials) {
    Started();
    // Set after the start, when banner and MREC already exist, so the value has to be read at the
    // time of the request.
    store.SetInt("Noads", 1);
    EXPECT_TRUE(ads->IsNoAds());
    ads->ShowBanner();
    ads->ShowMRECsHandle();
    EXPECT_EQ(Calls("ShowBanner(banner-0001)") + Calls("ShowMRec(00000000000000aa)"), 0u);
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::COLLAP_BANNER) << "nothing took the slot";
    EXPECT_TRUE(rotation.calls.empty());

    // An interstitial needs both the first-use mark and a loaded ad. With the two in place, the
    // single show call proves that "Noads" does not hold it back.
    MarkFirstUseDone();
    InterstitialReady();
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 1u);
    store.SetInt("Noads", 0);
    EXPECT_FALSE(ads->IsNoAds());
}

TEST_F(BottomAdsTest, MrecSwitchedOffShowsNothing) {
    Started();
    // Switched off after the start, so this covers the check made when the MREC is requested,
    // unlike the banner switch above, which is tested at creation.
    remote().mrec_ad_on_off = false;
    ads->ShowMRECsHandle();
    EXPECT_TRUE(log->Contains("mrec_ad_on_off: False"));
    EXPECT_TRUE(mediation.calls.all().empty());
}

TEST_F(BottomAdsTest, BottomAdsAreClearedBeforeAnAppOpenAd) {
    Started();
    ads->ShowBanner();
    mediation.calls.Clear();
    rotation.calls.clear();
    ads->ClearAllAdsBeforeShowAOA();
    // The MREC is hidden as well, although the banner holds the slot at this point.
    EXPECT_EQ(mediation.calls.all(), (Strings{"HideMRec(00000000000000aa)", "HideBanner(banner-0001)"}));
    EXPECT_EQ(rotation.calls, Strings{"DestroyBanner"});
    EXPECT_FALSE(ads->isBannerShowing);
}

// One starting slot type and the exact calls expected from its restore. The SDK and rotation lists
// are separate, so the order between a call in one and a call in the other is not checked.
struct RestoreCase {
    const char* what;
    AdsType current;
    Strings sdkCalls;
    Strings rotationCalls;
    std::string logLine;
};

// BottomAdsTest is a plain fixture, so the parameter support has to be mixed in through
// WithParamInterface for TEST_P and GetParam() to work.
class RestoreAfterAppOpen : public BottomAdsTest, public ::testing::WithParamInterface<RestoreCase> {};

// The bottom ad comes back 5 s (real time) after an app-open ad: a banner slot goes through
// the MREC overlay, an MREC slot gets its MREC again.
TEST_P(RestoreAfterAppOpen, BringsBackTheCurrentBottomAdFiveSecondsLater) {
    const auto& c = GetParam();
    Started();
    // Sets only the slot's type and shows nothing, so the lists compared below hold just the calls
    // of the restore.
    ads->SetCurrentAdsType(c.current);
    // With game time frozen, only a wait on real time can end; a scaled wait would never finish
    // and the checks after the last frame would fail.
    Engine::Time::SetTimeScale(0.0f);
    ads->ShowCurrentAdsAfterAOAHide();
    // Stops just short of the 5 s wait. The single frame that follows carries the clock over it,
    // which pins the delay from both sides.
    Seconds(4.9);
    EXPECT_TRUE(mediation.calls.all().empty());
    EXPECT_TRUE(rotation.calls.empty());
    Frame();
    EXPECT_TRUE(log->Contains(c.logLine));
    EXPECT_EQ(mediation.calls.all(), c.sdkCalls);
    EXPECT_EQ(rotation.calls, c.rotationCalls);
}

// Both banner types expect the overlay rather than a ShowBanner call. In the MREC case, the last
// three SDK calls and one DestroyBanner are what ShowMRECsBottom() produces on its own; the extra
// HideBanner and DestroyBanner come from the restore itself.
INSTANTIATE_TEST_SUITE_P(Slots, RestoreAfterAppOpen,
                         ::testing::Values(RestoreCase{"collapsible banner",
                                                       AdsType::COLLAP_BANNER,
                                                       {"HideMRec(00000000000000aa)"},
                                                       {"ShowMRECOverlay"},
                                                       "-------------Show after: COLLAP_BANNER"},
                                           RestoreCase{"mediation banner",
                                                       AdsType::MAX_BANNER,
                                                       {"HideMRec(00000000000000aa)"},
                                                       {"ShowMRECOverlay"},
                                                       "-------------Show after: MAX_BANNER"},
                                           RestoreCase{
                                               "mrec",
                                               AdsType::MREC_AD,
                                               {"HideBanner(banner-0001)", "UpdateMRecPosition(00000000000000aa)",
                                                "HideBanner(banner-0001)", "ShowMRec(00000000000000aa)"},
                                               {"DestroyBanner", "DestroyBanner"},
                                               "-------------Show after: MREC_AD"}),
                         NameFromWhat());

TEST_F(BottomAdsTest, WithoutTheOtherNetworkTheBannerStillShows) {
    // Replaces the fixture's rotation with none for the length of this test, and must precede the
    // start so the orchestrator never sees the fake.
    Engine::ScopedService<IBottomAdRotation> none{nullptr};
    Started();
    ads->ShowBanner();
    ads->ShowCurrentAdsAfterAOAHide();
    Seconds(5);
    // Still one after the restore has had its 5 s: without a rotation the restore must neither
    // crash nor show the banner a second time.
    EXPECT_EQ(Calls("ShowBanner(banner-0001)"), 1u);
    EXPECT_TRUE(rotation.calls.empty());
}

TEST_F(BottomAdsTest, BottomAdRevenueIsReported) {
    Started();
    mediation.PaysRevenue(MediationFormat::Banner, "banner-0001", 0.0004);
    mediation.PaysRevenue(MediationFormat::MRec, "00000000000000aa", 0.0007);
    // The reports are checked only after a frame has run; the size ASSERT then guards the two
    // index accesses.
    Frame();
    ASSERT_EQ(attribution.revenues.size(), 2u);
    EXPECT_DOUBLE_EQ(attribution.revenues[0].revenue, 0.0004);
    EXPECT_DOUBLE_EQ(attribution.revenues[1].revenue, 0.0007);
}

}  // namespace
