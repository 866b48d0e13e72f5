// The home screen's settings panel and its "Coming soon" ribbons. The panel's switches show
// and change the user save's music, sound-effect and vibration switches, which the players and
// the vibration obey; the back key closes the panel. A tile wears its ribbon exactly while the
// hub has no real screen for its feature.

#include "audio/vibrate.h"
#include "calls/CallsTestScene.h"
#include "ui/HomeUI.h"
#include "ui/SettingSwitch.h"

namespace {

using Engine::GameObject;

class HomeSettingsTest : public CallsTestScene {
protected:
    HomeUI* Home() const { return dynamic_cast<HomeUI*>(hud->Home.Get()); }
    SettingSwitch* Switch(const char* name) const {
        GameObject* go = driver.FindByName(name);
        return go ? go->GetComponent<SettingSwitch>() : nullptr;
    }
    std::string StateOf(const char* name) const {
        SettingSwitch* s = Switch(name);
        return s && s->state ? s->state->text() : "(none)";
    }
    bool Ribbon(const char* tile) const {
        return driver.IsVisible(driver.FindByPath(std::string(tile) + "/ComingSoon"));
    }
};

TEST_F(HomeSettingsTest, TheSwitchesShowAndChangeTheUserSaveAndTheBackKeyCloses) {
    BuildHub();
    DisarmRandomCall();
    ASSERT_TRUE(Tap("btnSetting"));
    RunFor(0.3);
    ASSERT_TRUE(driver.IsVisible(Home()->popupSetting.Get()));
    for (const char* name : {"switchMusic", "switchSound", "switchVibration"}) EXPECT_EQ(StateOf(name), "On") << name;

    ASSERT_TRUE(Tap("switchSound"));
    EXPECT_FALSE(user->HasSound());
    EXPECT_EQ(StateOf("switchSound"), "Off");
    EXPECT_FALSE(audioManager->isSoundOn);
    EXPECT_FALSE(soundManager->soundOn);
    audioManager->PlayOnceShot(SoundType::Click);
    EXPECT_FALSE(ClickOneShotPlaying()) << "sound effects are off";

    ASSERT_TRUE(Tap("switchVibration"));
    EXPECT_FALSE(user->HasVibration());
    EXPECT_FALSE(vibrate::isOn);
    vibrate::Vibrate(50);
    EXPECT_TRUE(vibrator.calls.empty()) << "vibration is off";

    ASSERT_TRUE(Tap("switchMusic"));
    EXPECT_FALSE(user->HasMusic());
    EXPECT_EQ(StateOf("switchMusic"), "Off");
    EXPECT_EQ(Home()->btnSoundBG->sprite().name, "soundOff") << "the header's music mark follows";

    // Read back as the next run would.
    user->LoadData();
    EXPECT_FALSE(user->HasSound());
    EXPECT_FALSE(user->HasVibration());

    ASSERT_TRUE(Tap("switchSound"));
    EXPECT_TRUE(audioManager->isSoundOn);
    driver.PressBack();
    RunFor(0.3);
    EXPECT_FALSE(Home()->popupSetting->activeSelf()) << "the back key closes the panel";
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
}

// The bottom bar is drawn above the home screen; the open panel dims it with the rest, and a
// tap on a tab closes the panel instead of leaving home behind it.
TEST_F(HomeSettingsTest, TheOpenPanelLeavesNoTabToTap) {
    BuildHub();
    DisarmRandomCall();
    ASSERT_TRUE(Tap("btnSetting"));
    RunFor(0.3);
    for (const char* tab : {"BottomNav/Home", "BottomNav/Videos", "BottomNav/Santa"})
        EXPECT_FALSE(driver.CanTap(driver.FindByPath(tab))) << tab << " is reachable over the panel";
    GameObject* videos = driver.Find("VideosPanel");
    driver.TapAt(driver.Bounds(driver.FindByPath("BottomNav/Videos")).center());
    RunFor(0.3);
    EXPECT_FALSE(Home()->popupSetting->activeSelf()) << "a tap on the dimmed bar closes the panel";
    EXPECT_FALSE(videos->activeSelf()) << "and stays on home";
    EXPECT_TRUE(driver.CanTap(driver.FindByPath("BottomNav/Videos")));
    ASSERT_TRUE(Tap("BottomNav/Videos"));
    EXPECT_TRUE(driver.IsVisible(videos));
}

TEST_F(HomeSettingsTest, TheHeaderMusicButtonAndThePanelAgree) {
    BuildHub();
    DisarmRandomCall();
    ASSERT_TRUE(Tap("btnSoundBG"));
    ASSERT_FALSE(user->HasMusic());
    ASSERT_TRUE(Tap("btnSetting"));
    RunFor(0.3);
    EXPECT_EQ(StateOf("switchMusic"), "Off") << "read when the panel shows";
}

// The ribbons come from the hub: placeholders wear one, real screens none, so a feature that
// lands takes its ribbon away without touching the home screen.
TEST_F(HomeSettingsTest, ComingSoonShowsExactlyOnTilesWhoseScreenIsStillAPlaceholder) {
    auto screens = Screens();
    screens.screens.erase("KnockDoorScreen");  // as before the knock-door game landed
    screens.screens["Sound"] = [](GameObject* h) -> UIBase* { return StandIn<UIBase>("Sound", h); };
    BuildHub(screens);
    DisarmRandomCall();
    EXPECT_TRUE(Ribbon("btnKnockDoor")) << "its screen is the hub's placeholder";
    EXPECT_FALSE(Ribbon("btnSound")) << "the sound board has its screen";
    EXPECT_EQ(Ribbon("btnMessage"), HubPrefab::IsPlaceholder(hud->Chat.Get()));
    EXPECT_FALSE(Ribbon("btnVideoCall"));
    EXPECT_FALSE(Ribbon("btnVoiceCall"));
    EXPECT_EQ(driver.FindByPath("btnVideoCall/ComingSoon"), nullptr) << "the call tiles never had one";
}

}  // namespace
