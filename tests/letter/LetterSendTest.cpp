// Sending: the envelope picked shows on the send page and flies; the flight leads to the sent
// page with its bell and congratulation, whose home button goes back to the hub's Santa tab.
// The trip from the hub to the letter and back keeps one of each long-lived manager.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/SoundManager.h"
#include "core/data/DataManager.h"
#include "letter/Envelop.h"
#include "letter/FlyingLetter.h"
#include "letter/LetterTestScene.h"
#include "pooling/PoolManager.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigControl.h"
#include "ui/BottomNavControl.h"
#include "ui/GameModeSelect.h"
#include "ui/HUD.h"

namespace {

// Plays the scenes by taps and simulated frames, then reads page state, pixel colours and the last
// sound effect. Three tests start from ToTheEnvelopes, which writes a whole letter first; the
// other two load the scene they need themselves. Screen looks pages up through ui, which Load
// fills in, so a scene has to be loaded before any page is asked for, and ui has to be fetched
// again when a tap rather than Load changes the scene. Count walks all live objects to find
// managers that were doubled or lost between scenes.
class LetterSendTest : public LetterTestScene {
protected:
    // The 20 seconds outlast the writing of the letter, because the next button stays hidden until
    // the letter is finished.
    void ToTheEnvelopes() {
        OpenLetter();
        WriteUpToTheLetter();
        UntilLetterPage();
        RunFor(20);
        TapOn("Page5/NextButton/nextButton");
        ASSERT_TRUE(Screen<Page6>()->isShowing);
    }
    // The test pictures are 8 x 8 and one colour throughout, so pixel (4, 4) stands for the whole
    // picture. The image must already have a texture, as nothing here checks for null.
    Engine::Color Centre(const UI::Image* image) { return image->sprite().texture->GetPixel(4, 4); }

    // How many live components of type T there are, in every scene.
    template <class T>
    int Count() {
        int count = 0;
        for (Engine::GameObject* go : driver.Objects())
            for (auto& component : go->components())
                if (dynamic_cast<T*>(component.get())) ++count;
        return count;
    }
};

TEST_F(LetterSendTest, ThePickedEnvelopeShowsOnTheSendPageAndOnTheFlyingLetter) {
    ToTheEnvelopes();
    const auto& entries = Screen<Page6>()->envelopeList->entries();
    ASSERT_EQ(entries.size(), 3u);
    auto* view = driver.Find("Page6/Envelop")->GetComponent<Envelop>();
    auto* flying = driver.Find("Page6/pageLetterCanvasGroup/FlyingLetter")->GetComponent<FlyingLetter>();
    // Colours follow the order of LetterPictures::Files: five icons take 0 to 4, five borders 5 to
    // 9, envelopes 10 to 12 and winged envelopes 13 to 15. The blue envelope is therefore 11 and
    // its flying picture 14.
    const int firstEnvelope = 10, firstFly = 13;
    EXPECT_TRUE(TestSupport::Near(Centre(view->customEnvelopeImg.Get()), LetterPictures::ColourOf(firstEnvelope)));
    EXPECT_TRUE(TestSupport::Near(Centre(flying->customFlyEnvelopeImg.Get()), LetterPictures::ColourOf(firstFly)));
    ASSERT_TRUE(driver.Tap(entries[1]->gameObject())) << driver.lastError();
    EXPECT_TRUE(log->Contains("Change envelope"));
    EXPECT_TRUE(TestSupport::Near(Centre(view->customEnvelopeImg.Get()), LetterPictures::ColourOf(firstEnvelope + 1)));
    EXPECT_TRUE(TestSupport::Near(Centre(flying->customFlyEnvelopeImg.Get()), LetterPictures::ColourOf(firstFly + 1)));
    EXPECT_TRUE(entries[2]->lockObj->activeSelf()) << "the gold one is locked";
    // The tap itself must succeed on a locked entry; only the choice is refused, so the blue
    // picture has to stay.
    ASSERT_TRUE(driver.Tap(entries[2]->gameObject()));
    EXPECT_TRUE(TestSupport::Near(Centre(view->customEnvelopeImg.Get()), LetterPictures::ColourOf(firstEnvelope + 1)))
        << "no rewarded ad was ready, nothing changes";
}

TEST_F(LetterSendTest, SendingFliesTheLetterOnceThenTheSentPageRingsAndCongratulates) {
    ToTheEnvelopes();
    Page6* send = Screen<Page6>();
    Page7* sent = Screen<Page7>();
    TapOn("Page6/sendButton");
    EXPECT_TRUE(send->seeding);
    TapOn("Page6/backButton");
    EXPECT_TRUE(send->isShowing) << "no way back while it is being sent";
    RunFor(1.1);
    EXPECT_FLOAT_EQ(send->pageLetterCanvasGroup->alpha(), 1);
    EXPECT_TRUE(send->flyLetterAnim->IsFlying());
    EXPECT_EQ(LastSound(), "FLyLetter");
    const float early = send->flyLetterAnim->path->tween().Elapsed();
    RunFor(1);
    EXPECT_TRUE(send->flyLetterAnim->IsFlying());
    // A flight restarted each frame would keep its elapsed time near zero. Over the one second run
    // it must gain at least 0.9, which leaves a little slack for frame steps.
    EXPECT_GT(send->flyLetterAnim->path->tween().Elapsed(), early + 0.9f) << "one flight, not started again each frame";
    // The limit of 120 frames, two seconds, turns a page that never comes into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 120 && !sent->isShowing; ++i) Frame();
    ASSERT_TRUE(sent->isShowing);
    EXPECT_FALSE(send->isShowing);
    EXPECT_FALSE(driver.IsVisible(driver.Find("CurrentStep")));
    const float flight = sent->flyLetterAnim->GetDuration();
    // The waits close in on the bell from both sides: 1.1 seconds before the end it is silent, 0.9
    // before it has rung, and the next full second ends 0.1 after the flight.
    RunFor(flight - 1.1);
    EXPECT_NE(LastSound(), "Bell");
    RunFor(0.2);
    EXPECT_EQ(LastSound(), "Bell") << "a second before the letter arrives";
    RunFor(1.0);
    EXPECT_EQ(LastSound(), "CongratFinish") << "the flight is over";
    EXPECT_FALSE(sent->endgameBG->activeSelf());
    RunFor(2.7);
    EXPECT_TRUE(sent->endgameBG->activeSelf());
    EXPECT_FLOAT_EQ(sent->endgamePanel->localScale().x, 1);
    EXPECT_TRUE(sent->congratFx->isPlaying());
    EXPECT_TRUE(driver.IsVisible(driver.FindByText("Santa got your letter!")));
}

TEST_F(LetterSendTest, GameToLetterAndBackTwiceKeepsOneOfEachLongLivedManager) {
    Load("Game");
    ASSERT_TRUE(HUD::Instance());
    const auto managers = [this] {
        return std::vector<int>{Count<AdsManager>(),           Count<AudioManager>(),     Count<SoundManager>(),
                                Count<Nocturo::DataManager>(), Count<BottomNavControl>(), Count<RemoteConfigControl>(),
                                Count<AnalyticsManager>()};
    };
    // Parentheses make seven ones, one for each count in the lambda; braces would make a list
    // holding 7 and 1.
    const std::vector<int> one(7, 1);
    ASSERT_EQ(managers(), one);
    // Kept from before the first trip, so the pointer comparison below shows that the user data
    // was not created anew.
    Nocturo::DataUser* user = Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>();
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        TapOn("Santa");
        RunFor(0.5);
        TapOn("letterBtn");
        RunFor(0.5);
        // The tap changed the scene without Load, so ui still points to what the earlier load
        // found and must be fetched again before Screen is used.
        ui = UIManager::Instance();
        ASSERT_TRUE(Screen<Home>() && Screen<Home>()->isShowing);
        EXPECT_EQ(HUD::Instance(), nullptr) << "the hub went with its scene";
        EXPECT_EQ(managers(), one);
        TapOn("Home/button");
        Type("Tom");
        TapOn("Page1/nextButton");
        TapOn("Page2/backButton");
        TapOn("Page1/backButton");
        RunFor(0.5);
        ASSERT_TRUE(HUD::Instance()) << "back in the hub";
        EXPECT_EQ(managers(), one);
        EXPECT_EQ(Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>(), user) << "the same user save";
        EXPECT_EQ(BottomNavControl::Instance()->currentBottomNav, 2);
        EXPECT_TRUE(driver.IsVisible(driver.Find("SantaPanel"))) << "on the Santa tab";
        EXPECT_TRUE(driver.IsVisible(driver.Find("letterBtn")));
        EXPECT_EQ(Count<PoolManager>(), 1) << "the letter's lists took their entries from the one pool";
    }
}

TEST_F(LetterSendTest, TheSentPagesHomeButtonLeadsToTheSantaTab) {
    ToTheEnvelopes();
    TapOn("Page6/sendButton");
    RunFor(12);
    ASSERT_TRUE(Screen<Page7>()->endgameBG->activeSelf());
    // Moves the tab away from 2 first, so the 2 expected below can only come from the home button.
    BottomNavControl::Instance()->SetCurrent(0);
    TapOn("homeButton");
    RunFor(0.5);
    ASSERT_TRUE(HUD::Instance());
    EXPECT_EQ(BottomNavControl::Instance()->currentBottomNav, 2);
    EXPECT_TRUE(driver.IsVisible(driver.Find("SantaPanel")));
}

TEST_F(LetterSendTest, TheStartScreensBackGoesToTheSantaTab) {
    OpenLetter();
    TapOn("Home/backButton");
    EXPECT_EQ(LastSound(), "ClickBack");
    // The new scene needs some frames to load, so the sound is read before this wait and the hub
    // after it.
    RunFor(0.5);
    ASSERT_TRUE(HUD::Instance()) << "the hub, not an empty scene";
    EXPECT_TRUE(driver.IsVisible(driver.Find("SantaPanel")));
}

}  // namespace
