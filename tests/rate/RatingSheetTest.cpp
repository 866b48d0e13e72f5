// The rating sheet in the main scene's hub: shown by the end of a call on the occasion the
// remote settings choose, the stars, the grown-up gate before the review, the feedback view
// and the store page when the review does not run. On the manual clock with the review and
// intent fakes.

#include <gtest/gtest.h>

#include <string>

#include "calls/calling/CallingTestScene.h"
#include "platform/gui/Canvas.h"
#include "platform/testing/system/FakeInAppReview.h"
#include "platform/testing/system/FakeIntents.h"
#include "rate/RateManager.h"
#include "services/AppIdentity.h"
#include "ui/GrownUpGate.h"

namespace {

using Zeph::Rate::RateManager;

constexpr const char* kStore = "store-web com.nocturo.prankcalls";

class RatingSheetTest : public CallingTestScene {
protected:
    void SetUp() override {
        BuildCallingHub();
        mediation.FinishInitialization();
        RunFor(0.5);
    }

    RateManager* Rate() const { return dynamic_cast<RateManager*>(hud->rateManager.Get()); }
    Engine::GameObject* Star(int number) const {
        return driver.Find("RateManager/container/starRow/Star" + std::to_string(number));
    }
    bool SheetShown() const { return Rate()->IsShown() && driver.IsVisible(Star(5)); }
    int LitStars() const {
        int lit = 0;
        for (const auto& on : Rate()->starsOn) lit += on->activeSelf() ? 1 : 0;
        return lit;
    }
    bool TapPath(const std::string& path) {
        Engine::GameObject* go = driver.Find(path);
        EXPECT_NE(go, nullptr) << path;
        const bool tapped = go && driver.Tap(go);
        RunFor(0.1);
        return tapped;
    }
    // Ends a call the way its clip runs out, and lets the sheet slide in.
    void EndACall() {
        ASSERT_TRUE(Call(0));
        RunFor(kClipSeconds + 0.6);
    }
    // Leaves the ended call's card (after the sheet, if one showed, has been closed).
    void LeaveTheCard() {
        ASSERT_TRUE(driver.Tap(Screen()->m_btnEndCall->gameObject())) << driver.lastError();
        RunFor(0.5);
        hud->OpenHome();
        RunFor(0.5);
    }
    int DoneRate() const { return recordingStore.GetInt("done_rate", 1); }

    Engine::System::FakeInAppReview review;
    Engine::ScopedService<Engine::System::IInAppReview> reviewService{&review};
    Engine::System::FakeIntents intents;
    Engine::ScopedService<Engine::System::IIntents> intentsService{&intents};
};

TEST_F(RatingSheetTest, TheFirstEndedCallShowsTheSheetAndEveryOccasionIsCounted) {
    ASSERT_NE(Rate(), nullptr) << "the hub's rating hook is the real sheet";
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_FALSE(recordingStore.HasKey("done_ads"));

    EndACall();
    EXPECT_TRUE(SheetShown());
    EXPECT_EQ(DoneRate(), 2);
    EXPECT_TRUE(recordingStore.HasKey("done_ads")) << "interstitials may show from now on";
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(driver.Find("Thank you for telling us!"), nullptr) << "no feedback view before a star";
    EXPECT_TRUE(Rate()->objSubmitGray->activeSelf());
    EXPECT_FALSE(Rate()->objSubmitGreen->activeSelf());
    // The card of the ended call waits under the sheet, and the MREC is put away.
    Engine::GameObject* hit = driver.HitAt(driver.VisibleRect(Screen()->m_btnEndCall->gameObject()).center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Path().rfind("RateManager/", 0), 0u) << hit->Path();
    ASSERT_GE(mediation.calls.all().size(), 1u);
    EXPECT_EQ(mediation.calls.all().back(), "HideMRec(" + build.mrecAdUnitId + ")");

    // Grey Submit does nothing; the dimmed area closes the sheet and brings the MREC back.
    ASSERT_TRUE(TapPath("RateManager/container/btnSubmit"));
    EXPECT_TRUE(SheetShown());
    mediation.calls.Clear();
    ASSERT_TRUE(TapPath("RateManager/btnBackdrop"));
    RunFor(0.3);
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_EQ(mediation.calls.Count("ShowMRec(" + build.mrecAdUnitId + ")"), 1u);
    EXPECT_FALSE(Rate()->reShowMrec);
    LeaveTheCard();

    // The next calls count on and show nothing.
    EndACall();
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_EQ(DoneRate(), 3);
    LeaveTheCard();
    EndACall();
    EXPECT_EQ(DoneRate(), 4);
    EXPECT_FALSE(Rate()->IsShown());
}

TEST_F(RatingSheetTest, TheRemoteSettingsChooseTheOccasionOrSwitchItOff) {
    RemoteConfigControl::instance->show_rate_off_country = true;
    EndACall();
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_FALSE(recordingStore.HasKey("done_rate")) << "switched off, nothing is counted";
    EXPECT_TRUE(recordingStore.HasKey("done_ads")) << "but the first-use mark is set";
    LeaveTheCard();

    RemoteConfigControl::instance->show_rate_off_country = false;
    RemoteConfigControl::instance->level_show_rate = 2;
    EndACall();
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_EQ(DoneRate(), 2);
    LeaveTheCard();
    EndACall();
    EXPECT_TRUE(SheetShown()) << "the second occasion";
    EXPECT_EQ(DoneRate(), 3);
}

TEST_F(RatingSheetTest, TheFifthStarAsksAGrownUpThenReviewsAndCloses) {
    ASSERT_TRUE(review.AnswerRequest(true));  // prepared when the sheet started
    EndACall();
    ASSERT_TRUE(TapPath("RateManager/container/starRow/Star5"));
    EXPECT_EQ(LitStars(), 5);
    EXPECT_TRUE(Rate()->objSubmitGreen->activeSelf());
    ASSERT_TRUE(GrownUpGate::IsShown());
    EXPECT_TRUE(review.launchedTokens.empty()) << "nothing leaves the app before the gate";
    EXPECT_TRUE(SheetShown());

    // A wrong answer keeps the sheet; another try passes.
    ASSERT_TRUE(TapPath("GrownUpGate/Card/Choices/Wrong3"));
    EXPECT_FALSE(GrownUpGate::IsShown());
    EXPECT_TRUE(SheetShown());
    EXPECT_TRUE(review.launchedTokens.empty());
    ASSERT_TRUE(TapPath("RateManager/container/starRow/Star5"));
    ASSERT_TRUE(TapPath(GrownUpGate::kAnswerPath));
    EXPECT_EQ(review.launchedTokens.size(), 1u);
    RunFor(0.3);
    EXPECT_FALSE(Rate()->IsShown()) << "the sheet closes while the review runs";
    ASSERT_TRUE(review.AnswerLaunch(true));
    RunFor(0.1);
    EXPECT_TRUE(intents.opened.empty());
    EXPECT_FALSE(Rate()->_playReviewInfo.has_value()) << "a prepared review is used once";
}

// The back key puts the sheet away as a tap beside it does, and goes no further: the ended
// call's card stays under it. With the grown-up gate over the sheet, back closes the gate only.
TEST_F(RatingSheetTest, BackClosesTheSheetOnlyAndTheGateBeforeIt) {
    EndACall();
    ASSERT_TRUE(SheetShown());
    ASSERT_TRUE(TapPath("RateManager/container/starRow/Star5"));
    ASSERT_TRUE(GrownUpGate::IsShown());
    driver.PressBack();
    RunFor(0.3);
    EXPECT_FALSE(GrownUpGate::IsShown());
    EXPECT_TRUE(SheetShown());

    driver.PressBack();
    RunFor(0.5);
    EXPECT_FALSE(Rate()->IsShown());
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
    EXPECT_TRUE(driver.IsVisible(Screen()->m_btnEndCall->gameObject()));
    // The next back is the card's again.
    driver.PressBack();
    RunFor(1);
    EXPECT_NE(hud->current.Get(), hud->ScreenCalling.Get());
}

TEST_F(RatingSheetTest, ALowStarShowsTheFeedbackViewOnce) {
    EndACall();
    ASSERT_TRUE(TapPath("RateManager/container/starRow/Star3"));
    RunFor(0.3);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_TRUE(Rate()->showFB);
    EXPECT_FALSE(Rate()->titleObject->activeSelf());
    auto* feedback = UI::RectTransform::Of(Rate()->feedbackObj.Get());
    EXPECT_FLOAT_EQ(feedback->localScale().x, 1);
    EXPECT_NEAR(Rate()->starRow->position().y, Rate()->topPoint->position().y, 0.5);
    EXPECT_TRUE(driver.IsVisible(driver.Find("Thank you for telling us!")));
    EXPECT_FALSE(GrownUpGate::IsShown());

    // A second low star lights its stars without replaying the feedback animation.
    ASSERT_TRUE(driver.Tap(Star(2)));
    EXPECT_EQ(LitStars(), 2);
    EXPECT_FLOAT_EQ(feedback->localScale().x, 1);
    RunFor(0.3);
    EXPECT_TRUE(SheetShown()) << "the feedback view stays until it is closed";
    EXPECT_TRUE(review.launchedTokens.empty());

    // Submit, green now, closes it.
    ASSERT_TRUE(TapPath("RateManager/container/btnSubmit"));
    RunFor(0.3);
    EXPECT_FALSE(Rate()->IsShown());
}

// How the review and the store page answer, and what the user ends up in.
struct ReviewCase {
    const char* name;
    bool preparedAtStart;
    bool preparedOnDemand;  // asked again when the fifth star finds nothing prepared
    bool launched;
    bool storeFails;
    int storePagesOpened;
};

class ReviewFallbackTest : public RatingSheetTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewFallbackTest, TheStorePageOpensOnlyWhenTheReviewDoesNotRun) {
    const ReviewCase& c = GetParam();
    if (!c.storeFails) intents.failWith.clear();
    else intents.failWith = "no store on this device";
    ASSERT_TRUE(review.AnswerRequest(c.preparedAtStart));
    EndACall();
    ASSERT_TRUE(TapPath("RateManager/container/starRow/Star5"));
    ASSERT_TRUE(TapPath(GrownUpGate::kAnswerPath));
    if (!c.preparedAtStart) {
        EXPECT_EQ(review.requestCount, 2) << "prepared again on demand";
        ASSERT_TRUE(review.AnswerRequest(c.preparedOnDemand));
        RunFor(0.1);
    }
    if (review.WaitingLaunches() > 0) {
        ASSERT_TRUE(review.AnswerLaunch(c.launched));
        RunFor(0.1);
    }
    RunFor(0.5);
    EXPECT_EQ(static_cast<int>(std::count(intents.opened.begin(), intents.opened.end(), kStore)), c.storePagesOpened);
    EXPECT_EQ(intents.opened.size(), static_cast<size_t>(c.storePagesOpened)) << "nothing else is opened";
    EXPECT_FALSE(Rate()->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, ReviewFallbackTest,
                         ::testing::Values(ReviewCase{"Reviewed", true, false, true, false, 0},
                                           ReviewCase{"LaunchFails", true, false, false, false, 1},
                                           ReviewCase{"PreparedOnDemand", false, true, true, false, 0},
                                           ReviewCase{"NeverPrepared", false, false, false, false, 1},
                                           ReviewCase{"NeverPreparedAndNoStore", false, false, false, true, 1},
                                           ReviewCase{"LaunchFailsAndNoStore", true, false, false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatingSheetTest, TheStorePageIsTheAppsListing) {
    Rate()->DirectlyOpen();
    ASSERT_EQ(intents.opened.size(), 1u);
    EXPECT_EQ(intents.opened[0], std::string("store-web ") + AppIdentity::kApplicationIdentifier);
}

}  // namespace
