// The lists and the chat use the hub's height. The banner and the MREC take their own room below
// the whole hub, so a screen leaves none of its own for them: the character lists reach down to
// the bottom bar (with the scroll hint between), the sound list, the saved videos and the chat's
// input bar to the bottom of the screen.

#include <string>

#include "calls/CallsTestScene.h"

namespace {

using Engine::GameObject;
using Engine::Rect;

GameObject* Below(GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    if (go->name() == name) return go;
    for (int i = 0; i < go->childCount(); ++i)
        if (GameObject* found = Below(go->GetChild(i), name)) return found;
    return nullptr;
}

class ScreenRoomTest : public CallsTestScene {
protected:
    void SetUp() override {
        BuildHub();
        DisarmRandomCall();
        hud->isSpawnMessagePopup = false;
    }
    // How far above `floor` the bottom of `name` on the screen ends, as a share of the screen's
    // height.
    float GapAbove(UIBase* screen, const std::string& name, float floor) {
        GameObject* part = Below(screen->gameObject(), name);
        EXPECT_NE(part, nullptr) << name;
        if (!part) return 1;
        Rect page = driver.Bounds(screen->gameObject());
        return (driver.Bounds(part).yMin() - floor) / page.height;
    }
};

TEST_F(ScreenRoomTest, ListsAndTheChatLeaveNoEmptyBandAtTheBottom) {
    const float barTop = driver.Bounds(driver.FindByName("BottomNav")).yMax();
    struct Case {
        const char* what;
        UIBase* screen;
        const char* part;
        bool overBar;
        float most;
    };
    const Case cases[] = {
        {"the call list", hud->OtherCharacter.Get(), "ItemArea", true, 0.06f},
        {"the chat list", hud->ChatCharacter.Get(), "ItemArea", true, 0.06f},
        {"the sound list", hud->Sound.Get(), "ItemArea", false, 0.07f},
        {"the chat's input field", hud->Chat.Get(), "message", false, 0.03f},
        {"my videos", hud->MyVideo.Get(), "ItemArea", false, 0.03f},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.screen, nullptr) << c.what;
        hud->ShowScreen(c.screen);
        RunFor(1);
        const float floor = c.overBar ? barTop : driver.Bounds(c.screen->gameObject()).yMin();
        const float gap = GapAbove(c.screen, c.part, floor);
        EXPECT_GE(gap, -0.001f) << c.what << " reaches under the bar";
        EXPECT_LE(gap, c.most) << c.what << " leaves an empty band at the bottom";
    }
}

}  // namespace
