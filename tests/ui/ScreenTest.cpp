// The screens of the main scene: fades, the hub's previous screen, and the back key.

#include <functional>
#include <string>
#include <vector>

#include "core/framework/EventDispatcher.h"
#include "platform/tween/Tweens.h"
#include "ui/ButtonBase.h"
#include "ui/HUD.h"
#include "ui/SetupBehaviour.h"
#include "ui/UIBase.h"
#include "ui/UITestScene.h"

using Engine::GameObject;

namespace {

// Notes which of its hooks ran, in order.
class JournalScreen : public UIBase {
    ENGINE_TYPE("Tests.JournalScreen")
public:
    // Stays null until the test sets it; Note drops entries while it is null.
    std::vector<std::string>* journal = nullptr;
    void AddEvent() override { Note("AddEvent"); }
    void RemoveEvent() override { Note("RemoveEvent"); }

protected:
    // Notes the call first, then lets UIBase load as usual.
    void LoadComponents() override {
        Note("LoadComponents");
        UIBase::LoadComponents();
    }
    void ResetValue() override { Note("ResetValue"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

class ScreenTest : public UITestScene {
protected:
    // Home starts as the shown screen: alpha 1, isShowing set by hand because it was never opened,
    // and both current and old pointing at it. A and B start at alpha 0, for which MakePanel also
    // turns their raycasts off. The closing Frame runs the finished scene once before a test
    // begins.
    ScreenTest() {
        hudObject = UI::Factory::CreateUIObject("HUD", root);
        UI::Factory::Stretch(hudObject);
        hud = hudObject->AddComponent<HUD>();
        home = MakeScreen("Home", 1);
        a = MakeScreen("A", 0);
        b = MakeScreen("B", 0);
        hud->Home = home;
        hud->current = home;
        hud->old = home;
        home->isShowing = true;
        Frame();
    }

    // A screen as prefabs build it: a canvas group set as its Group, and a button in the middle.
    UIBase* MakeScreen(const std::string& name, float alpha) {
        // Holds back the new components' hooks until the scope ends, so the screen already has its
        // Group when LoadComponents runs.
        Engine::BuildScope scope;
        UI::CanvasGroup* group = MakePanel(name, hudObject, alpha);
        auto* screen = group->gameObject()->AddComponent<UIBase>();
        screen->Group = group;
        auto* button = MakeTarget("btn" + name, group->gameObject())->gameObject()->AddComponent<ButtonBase>();
        // name is copied because the listener outlives this call.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return screen;
    }
    // What the hub does to open a screen.
    void HubOpens(UIBase* screen) {
        // Only current changes here. old follows when the fade-in ends, which is how the tests
        // tell a finished opening from a running one.
        hud->current = screen;
        screen->Open();
    }
    // The spot where MakeTarget puts a button by default. The screens lie over one another, so the
    // name added to clicks tells which one took the finger.
    void TapMiddle() { driver.TapAt({540, 960}); }

    GameObject* hudObject = nullptr;
    HUD* hud = nullptr;
    UIBase* home = nullptr;
    UIBase* a = nullptr;
    UIBase* b = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScreenTest, OpeningBClosesTheOldScreenOnlyWhenBHasFadedIn) {
    HubOpens(a);
    RunFor(0.4);
    ASSERT_TRUE(a->isShowing);
    ASSERT_EQ(hud->old, a);
    EXPECT_FALSE(home->isShowing) << "home was the old screen when A finished opening";

    HubOpens(b);
    EXPECT_EQ(b->gameObject()->GetSiblingIndex(), hudObject->childCount() - 1) << "B is moved in front";
    // 12 frames of 1/60 s end inside the fade-in, so the alpha must lie strictly between 0 and 1.
    RunFor(0.2);
    EXPECT_GT(b->Group->alpha(), 0.0f);
    EXPECT_LT(b->Group->alpha(), 1.0f);
    EXPECT_FALSE(b->isShowing);
    EXPECT_FALSE(b->Group->blocksRaycasts()) << "a screen takes no input while it fades in";
    EXPECT_TRUE(a->isShowing) << "A stays until B has faded in";
    EXPECT_EQ(a->Group->alpha(), 1.0f);
    EXPECT_EQ(hud->old, a);
    TapMiddle();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"}) << "the finger still reaches A through the fading B";

    RunFor(0.15);
    EXPECT_TRUE(b->isShowing);
    EXPECT_EQ(b->Group->alpha(), 1.0f);
    EXPECT_EQ(hud->old, b);
    EXPECT_FALSE(a->isShowing) << "closed when B's fade ended";
    EXPECT_FALSE(a->Group->blocksRaycasts());
    // A's fade-out began only when B's fade-in ended, so it needs its own time to reach 0.
    RunFor(0.35);
    EXPECT_EQ(a->Group->alpha(), 0.0f);
    clicks.clear();
    TapMiddle();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(ScreenTest, AScreenOpenedOverItselfStaysOpen) {
    HubOpens(a);
    RunFor(0.4);
    // A is now both old and current, so closing the old screen after the fade-in must not hit the
    // screen that has just opened.
    HubOpens(a);
    RunFor(0.7);
    EXPECT_TRUE(a->isShowing);
    EXPECT_EQ(a->Group->alpha(), 1.0f);
    EXPECT_TRUE(a->Group->blocksRaycasts());
    EXPECT_EQ(hud->old, a);
}

TEST_F(ScreenTest, AScreenClosedWhileFadingInEndsClosed) {
    HubOpens(a);
    RunFor(0.4);
    HubOpens(b);
    RunFor(0.1);
    // Six frames in, the fade is still running and Close must stop it: if its end were still
    // reached, B would become old and A would be closed.
    b->Close();
    RunFor(0.6);
    EXPECT_FALSE(b->isShowing);
    EXPECT_EQ(b->Group->alpha(), 0.0f);
    EXPECT_FALSE(b->Group->blocksRaycasts());
    EXPECT_EQ(hud->old, a) << "B never finished opening";
    EXPECT_TRUE(a->isShowing);
    TapMiddle();
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(ScreenTest, BackGoesHomeAndShowsTheBottomBar) {
    HubOpens(a);
    RunFor(0.4);
    int barShown = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::ShowBottmNav, [&](const std::any&) { ++barShown; });

    // Checked first, so that the sound found after PhysicalBack comes from that call. The clip has
    // 4800 samples at 48000 Hz, which is 0.1 s, so the second check must follow before time moves
    // on.
    EXPECT_FALSE(ClickOneShotPlaying());
    a->PhysicalBack();
    EXPECT_TRUE(ClickOneShotPlaying());
    EXPECT_FALSE(a->isShowing);
    EXPECT_FALSE(a->Group->blocksRaycasts()) << "the screen stops taking input at once";
    EXPECT_EQ(hud->current, home);
    EXPECT_EQ(barShown, 1);
    RunFor(0.4);
    EXPECT_TRUE(home->isShowing);
    EXPECT_EQ(hud->old, home);
    RunFor(0.35);
    EXPECT_EQ(a->Group->alpha(), 0.0f) << "home closed the screen it replaced once it was shown";
}

// What a screen starts while it is shown belongs to that showing: the screen's close cuts it,
// an open over the same showing keeps it, and the next showing starts clean.
TEST_F(ScreenTest, ClosingAScreenCutsTheWorkOfItsShowing) {
    HubOpens(a);
    int ran = 0;
    // Work is tied to the showing in three ways: a named delayed call, a tween and a wrapped
    // callback. Each would raise ran, so a final 0 proves that none got through.
    a->Showing().Invoke(
        *a, "Later", [&ran] { ++ran; }, 1);
    a->Showing().Add(Tween::DelayedCall(1, [&ran] { ++ran; }));
    std::function<void()> answer = a->Showing().Bind([&ran] { ++ran; });
    ASSERT_TRUE(a->ClaimStarter());
    EXPECT_FALSE(a->ClaimStarter()) << "a second tap in the same showing";
    RunFor(0.4);
    a->Open();  // opened again while open: the same showing
    // The delayed call and the tween count, the callback from Bind does not. Only 0.4 s of their 1
    // s has passed, so both still wait.
    EXPECT_EQ(a->Showing().Count(), 2u);
    EXPECT_TRUE(a->IsStarterClaimed());

    a->Close();
    answer();
    RunFor(1.5);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(a->Showing().Empty());
    EXPECT_FALSE(a->IsStarterClaimed()) << "the next showing takes a tap again";

    HubOpens(a);
    a->Showing().Invoke(
        *a, "Later", [&ran] { ++ran; }, 0.5);
    RunFor(0.6);
    EXPECT_EQ(ran, 1) << "the next showing's work runs";
}

TEST_F(ScreenTest, DestroyingAScreenCutsTheWorkOfItsShowing) {
    HubOpens(a);
    int ran = 0;
    auto* other = MakeScreen("Other", 1);
    // The call is hosted by Other, which lives on, so it must be cut by the end of A's showing and
    // not by the loss of its host.
    a->Showing().Invoke(
        *other, "Later", [&ran] { ++ran; }, 0.5);
    a->Showing().Add(Tween::DelayedCall(0.5, [&ran] { ++ran; }));
    Engine::Destroy(a->gameObject());
    RunFor(1);
    EXPECT_EQ(ran, 0);
}

TEST_F(ScreenTest, ASecondBackWhileTheFirstWaitsLeavesOnce) {
    HubOpens(a);
    RunFor(0.4);
    int barShown = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::ShowBottmNav, [&](const std::any&) { ++barShown; });
    a->PhysicalBack();
    a->PhysicalBack();
    EXPECT_EQ(barShown, 1);
    // Leaves time for home's fade-in and A's fade-out after it, so the next opening starts from a
    // closed screen.
    RunFor(0.8);
    HubOpens(a);
    RunFor(0.4);
    a->PhysicalBack();
    EXPECT_EQ(barShown, 2) << "the next showing goes back again";
}

TEST_F(ScreenTest, OpenHomeWhileHomeIsCurrentDoesNothing) {
    // The half-way alpha is a mark: a fade started by OpenHome would move it.
    home->Group->SetAlpha(0.5f);
    hud->OpenHome();
    RunFor(0.4);
    EXPECT_EQ(home->Group->alpha(), 0.5f);
}

TEST_F(ScreenTest, AMissingGroupIsTakenFromTheScreenObject) {
    UI::CanvasGroup* group = MakePanel("Loose", hudObject, 0);
    std::vector<std::string> journal;
    JournalScreen* screen;
    {
        Engine::BuildScope scope;
        screen = group->gameObject()->AddComponent<JournalScreen>();
        // Must be set before the scope ends, because the hooks run there and their entries would
        // be lost.
        screen->journal = &journal;
    }
    EXPECT_EQ(screen->Group, group);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "Reset Group in Tests.JournalScreen"));
    // The parentheses keep the macro from splitting the braced list at its commas. AddEvent is
    // absent because no frame has run yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"LoadComponents", "ResetValue"}));

    log->Clear();
    screen->Reset();
    EXPECT_FALSE(log->Contains("Reset Group in")) << "a set group is kept";
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"LoadComponents", "ResetValue", "LoadComponents", "ResetValue", "AddEvent"}));
    // The screen has to go before the test returns, since it writes to a journal that lives in
    // this function.
    Engine::Destroy(screen->gameObject());
    Frame();
    EXPECT_EQ(journal.back(), "RemoveEvent");
}

}  // namespace
