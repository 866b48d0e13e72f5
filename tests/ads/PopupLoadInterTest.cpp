// The popup that announces an interstitial a second before the request.

#include "AdsFixture.h"
#include "ads/PopupLoadInter.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/UIFactory.h"

using namespace AdsTest;

namespace {

// Checks the wait between announcing an interstitial and running the caller's action. The popup is
// wired by hand, with its canvas group and content assigned before OnInit(), and the tests then
// step the clock around the one-second wait.
class PopupLoadInterTest : public AdsFixture {
protected:
    PopupLoadInterTest() {
        Create();
        Engine::GameObject* go = UI::Factory::CreateUIObject("PopupLoadInter");
        group = go->AddComponent<UI::CanvasGroup>();
        popup = go->AddComponent<PopupLoadInter>();
        popup->SetCanvasGroup(group);
        popup->content = UI::Factory::CreateUIObject("content", go);
        popup->OnInit();
    }
    UI::CanvasGroup* group;
    PopupLoadInter* popup;
};

TEST_F(PopupLoadInterTest, BeforeTheFirstUseMarkTheActionRunsAtOnceUnseen) {
    int runs = 0;
    popup->ShowLoadAds([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(popup->content->activeSelf());
    EXPECT_EQ(group->alpha(), 0.0f);
}

// The second before the request is game time: at half speed it takes two seconds.
TEST_F(PopupLoadInterTest, AnnouncesForOneSecondOfGameTimeThenRunsTheAction) {
    ads->SetDone();
    Engine::Time::SetTimeScale(0.5f);
    int runs = 0;
    popup->ShowLoadAds([&] { ++runs; });
    EXPECT_TRUE(popup->content->activeSelf());
    EXPECT_EQ(group->alpha(), 1.0f);
    // At half speed 1.9 s of real time is 0.95 s of game time, just under the limit; the next
    // frame completes the second.
    Seconds(1.9);
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Seconds(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(group->alpha(), 1.0f) << "the popup does not hide itself";
}

TEST_F(PopupLoadInterTest, ASecondRequestRestartsTheWait) {
    ads->SetDone();
    int first = 0, second = 0;
    popup->ShowLoadAds([&] { ++first; });
    Seconds(0.5);
    popup->ShowLoadAds([&] { ++second; });
    // By now 1.4 s have passed since the first request but only 0.9 s since the second, so a
    // surviving first wait would already have run its action.
    Seconds(0.9);
    EXPECT_EQ(second, 0);
    Frame();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "the pending wait was cancelled";
}

}  // namespace
