// The bottom bar on the way back: it shows with home and the character lists only, it comes back
// after a call, a decline or a back step with the tab the user was on (and that tab's panel),
// and the header's switches do not clear the selected tab.

#include "calls/CallsTestScene.h"
#include "platform/gui/Image.h"
#include "ui/BottomNavButton.h"
#include "ui/BottomNavControl.h"

namespace {

using Engine::GameObject;

class BottomBarWayBackTest : public CallsTestScene {
protected:
    BottomBarWayBackTest() {
        BuildHub();
        DisarmRandomCall();
    }

    bool BarShown() const { return driver.IsInteractable(driver.FindByPath("BottomNav/Home")); }
    // The tab that looks selected: its underline shows and its background has the selected tint.
    bool LooksSelected(const char* tab) const {
        GameObject* button = driver.FindByPath(std::string("BottomNav/") + tab);
        GameObject* decor = driver.FindByPath(std::string("BottomNav/") + tab + "/imageDecor");
        if (!button || !decor) return false;
        return decor->GetComponent<UI::Image>()->color().a > 0.99f &&
               button->GetComponent<UI::Image>()->color() == BottomNavButton::kSelectedColor;
    }
    bool PanelShown(const char* panel) const { return driver.IsVisible(driver.FindByName(panel)); }
    void TapTab(const char* tab) {
        ASSERT_TRUE(driver.Tap(driver.FindByPath(std::string("BottomNav/") + tab))) << driver.lastError();
        RunFor(0.3);
    }
};

TEST_F(BottomBarWayBackTest, TheHeaderSwitchesKeepTheSelectedTab) {
    TapTab("Santa");
    ASSERT_TRUE(LooksSelected("Santa"));
    for (const char* control : {"btnSoundBG", "btnNoti"}) {
        ASSERT_TRUE(driver.Tap(driver.FindByName(control))) << driver.lastError();
        RunFor(0.3);
        EXPECT_TRUE(LooksSelected("Santa")) << "after " << control;
        EXPECT_TRUE(PanelShown("SantaPanel"));
    }
    TapTab("Videos");
    EXPECT_TRUE(LooksSelected("Videos"));
    EXPECT_FALSE(LooksSelected("Santa")) << "the tab left goes dark";
    EXPECT_FALSE(LooksSelected("Home"));
    EXPECT_TRUE(PanelShown("VideosPanel"));
}

// Each way away from home hides the bar where its screen needs the whole canvas; each way back
// brings it with the tab that was selected and that tab's panel.
TEST_F(BottomBarWayBackTest, TheBarComesBackWithTheTabTheUserCameFrom) {
    struct Case {
        const char* tab;
        const char* panel;
        Engine::Ref<UIBase> HUD::*away;
    };
    const Case cases[] = {
        {"Santa", "SantaPanel", &HUD::Call},
        {"Videos", "VideosPanel", &HUD::ScreenCalling},
        {"Santa", "SantaPanel", &HUD::Request},
        {"Home", "HomePanel", &HUD::Wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        TapTab(c.tab);
        hud->ShowScreen(hud->*c.away);
        RunFor(0.5);
        EXPECT_FALSE(BarShown()) << "hidden on " << (hud->*c.away)->gameObject()->name();
        hud->OpenHome();
        RunFor(0.5);
        EXPECT_TRUE(BarShown());
        EXPECT_TRUE(LooksSelected(c.tab));
        EXPECT_TRUE(PanelShown(c.panel));
        EXPECT_EQ(BottomNavControl::Instance()->currentBottomNav, std::string(c.tab) == "Home"     ? 0
                                                                  : std::string(c.tab) == "Videos" ? 1
                                                                                                   : 2);
    }
}

TEST_F(BottomBarWayBackTest, TheCharacterListsShowTheBarAndBackLeadsHomeWithIt) {
    hud->ShowScreen(hud->Call);
    RunFor(0.5);
    ASSERT_FALSE(BarShown());
    hud->OpenOtherCharacterScene();
    RunFor(0.5);
    EXPECT_TRUE(BarShown()) << "the call list after a call";
    hud->OpenChatCharacterScene();
    RunFor(0.5);
    EXPECT_TRUE(BarShown()) << "the chat list";
    driver.PressBack();
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(LooksSelected("Home"));
}

// "Schedule a Call" on the Santa tab: the form's back leads to the Santa tab, not to a list the
// user never saw.
TEST_F(BottomBarWayBackTest, TheFormOpenedOnTheSantaTabGoesBackToIt) {
    TapTab("Santa");
    ASSERT_TRUE(driver.Tap(driver.FindByName("OpenRequestScene"))) << driver.lastError();
    RunFor(1);
    ASSERT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_FALSE(BarShown());
    driver.PressBack();
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(LooksSelected("Santa"));
    EXPECT_TRUE(PanelShown("SantaPanel"));
}

}  // namespace
