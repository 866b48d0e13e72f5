// The ringing screen takes what makes the skins differ from their rows in the call-skin
// catalogue: which screen each row is built as and in what order, its name, whether the front
// camera shows behind it and whether its answer icon is swiped or tapped.

#include <string>

#include "calls/incoming/IncomingCallScene.h"
#include "platform/system/Json.h"

namespace {

// The small content's skins reordered and changed: the first is tapped to answer and shows no
// camera, the Telegram-built one comes second with another name, the Facebook-built one last
// shows the front camera.
MemoryFileStore ReorderedSkins() {
    MemoryFileStore content = SmallContent();
    Engine::System::Json skins = Engine::System::JsonText::Parse(SmallCallSkins()).value();
    Engine::System::Json rows = skins["skins"];
    skins["skins"] = Engine::System::Json::array({rows[0], rows[2], rows[1]});
    for (int i = 0; i < 3; ++i) skins["skins"][static_cast<size_t>(i)]["appId"] = i;
    skins["skins"][0]["answerBySwipe"] = false;
    skins["skins"][0]["frontCamera"] = false;
    skins["skins"][1]["name"] = "Blue chat";
    skins["skins"][2]["frontCamera"] = true;
    content.files["catalogues/call_skins.json"] = skins.dump();
    return content;
}

class SkinRowsTest : public IncomingCallScene {
protected:
    SkinRowsTest() : IncomingCallScene(true, ReorderedSkins()) {}
    bool CameraOn() const {
        auto texture = call->webcamPreview->cameraTexture();
        return texture && texture->isPlaying();
    }
};

TEST_F(SkinRowsTest, TheSkinsAreBuiltInRowOrderWithTheirNames) {
    ASSERT_EQ(call->listUI.size(), 3u);
    EXPECT_EQ(call->listUI[0]->gameObject()->name(), "WhatApps");
    EXPECT_EQ(call->listUI[1]->gameObject()->name(), "Telegram");
    EXPECT_EQ(call->listUI[2]->gameObject()->name(), "Facebook");
    Ring(1, 1);
    EXPECT_TRUE(driver.IsVisible(driver.FindByPath("HUD/Call/Telegram/AppName")));
    EXPECT_EQ(driver.FindByPath("HUD/Call/Telegram/AppName")->GetComponent<UI::Text>()->text(), "Blue chat");
    EXPECT_FALSE(driver.IsVisible(driver.FindByPath("HUD/Call/Facebook/btnAccept")));
}

TEST_F(SkinRowsTest, TheFrontCameraShowsBehindTheSkinsWhoseRowSaysSo) {
    hud->callType = CallType::videoCall;
    Ring(0, 1);
    EXPECT_FALSE(CameraOn()) << "the first row shows no camera";
    TapOn("HUD/Call/WhatApps/btnDeline");
    RunFor(8);
    ASSERT_EQ(hud->current.Get(), hud->Home.Get());

    Ring(2, 1);
    EXPECT_TRUE(CameraOn()) << "the last row shows it";
}

TEST_F(SkinRowsTest, AnAnswerIconThatIsNotSwipedIsTapped) {
    hud->callType = CallType::voiceCall;
    Ring(0, 1);
    EXPECT_FALSE(driver.IsVisible(driver.FindByPath("HUD/Call/WhatApps/vector"))) << "no swipe hint";
    TapOn("HUD/Call/WhatApps/btnAccept/Icon");
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
}

}  // namespace
