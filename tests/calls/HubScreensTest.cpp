// The hub that the main scene builds: every screen the hub routes to exists, and the home
// screen is current once it has opened.

#include "calls/CallsTestScene.h"

namespace {

class HubScreensTest : public CallsTestScene {};

TEST_F(HubScreensTest, EveryRoutedScreenExistsAndHomeIsCurrent) {
    BuildHub();
    ASSERT_NE(hud, nullptr);
    const std::pair<const char*, Engine::Ref<UIBase>*> screens[] = {{"Home", &hud->Home},
                                                                    {"Call", &hud->Call},
                                                                    {"Request", &hud->Request},
                                                                    {"Wait", &hud->Wait},
                                                                    {"OtherCharacter", &hud->OtherCharacter},
                                                                    {"ChatCharacter", &hud->ChatCharacter},
                                                                    {"ScreenCalling", &hud->ScreenCalling}};
    for (const auto& [name, screen] : screens) {
        ASSERT_TRUE(*screen) << name;
        EXPECT_EQ((*screen)->gameObject()->parent(), hud->gameObject()) << name;
    }
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(hud->Home->isShowing);
}

}  // namespace
