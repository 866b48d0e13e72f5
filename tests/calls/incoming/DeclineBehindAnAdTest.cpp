// A decline that waits for its interstitial: the call must not also decline itself when its
// 30 s run out behind the ad, or the declined view, the rate prompt and the way home would
// come twice.

#include "calls/CallsAdServices.h"
#include "calls/incoming/IncomingCallScene.h"

namespace {

class DeclineBehindAnAdTest : protected CallsAdServices, public IncomingCallScene {
protected:
    DeclineBehindAnAdTest() {
        store.SetInt("done_ads", 1);  // interstitials may show from the first transition on
        mediation.FinishInitialization();
        RunFor(2);
    }
    size_t InterstitialsShown() const {
        return mediation.calls.Count("ShowInterstitial(" + build.interstitialAdUnitId + ")");
    }
};

TEST_F(DeclineBehindAnAdTest, TheUnansweredCallTimerStopsOnceTheUserDeclines) {
    Ring(1, 2);
    mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true);
    TapOn("HUD/Call/Facebook/btnCancel");
    RunFor(0.1);
    ASSERT_EQ(InterstitialsShown(), 1u);
    EXPECT_FALSE(ShowsDecline()) << "the decline waits for its ad";

    RunFor(30);  // past the moment an unanswered call declines itself
    EXPECT_FALSE(ShowsDecline());
    EXPECT_TRUE(rate->shown.empty());

    mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
    RunFor(3);
    EXPECT_TRUE(ShowsDecline());
    EXPECT_TRUE(ShowsBreak());
    RunFor(8);
    EXPECT_EQ(rate->shown.size(), 1u);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_EQ(log->Count("End call"), 1);
}

}  // namespace
