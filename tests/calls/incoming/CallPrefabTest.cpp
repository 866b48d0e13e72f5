// The ringing screen as the main scene builds it: the skins in app-id order with the first one
// named "WhatApps", the parts named after their fields, only the first skin shown and taking
// input until a call prepares one, and the screen itself hidden until a call opens it.

#include "calls/incoming/FacebookUI.h"
#include "calls/incoming/IncomingCallScene.h"
#include "calls/incoming/TelegramUI.h"

namespace {

class CallPrefabTest : public IncomingCallScene {};

TEST_F(CallPrefabTest, TheSkinsAndPartsAreWiredAndNamedAfterTheirFields) {
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(CallUI::Instance.Get(), call);
    EXPECT_EQ(call->gameObject()->name(), "Call");
    EXPECT_EQ(call->Group->alpha(), 0);
    ASSERT_EQ(call->listUI.size(), 3u);
    EXPECT_EQ(call->listUI[0]->gameObject()->name(), "WhatApps");
    EXPECT_NE(dynamic_cast<WhatAppsUI*>(call->listUI[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookUI*>(call->listUI[1].Get()), nullptr);
    EXPECT_NE(dynamic_cast<TelegramUI*>(call->listUI[2].Get()), nullptr);
    EXPECT_EQ(call->listUI[0]->canvasGroup->alpha(), 1);
    EXPECT_TRUE(call->listUI[0]->canvasGroup->blocksRaycasts());
    for (int i : {1, 2}) {
        EXPECT_EQ(call->listUI[i]->canvasGroup->alpha(), 0) << i;
        EXPECT_FALSE(call->listUI[i]->canvasGroup->blocksRaycasts()) << i;
    }
    auto* first = dynamic_cast<WhatAppsUI*>(call->listUI[0].Get());
    EXPECT_EQ(first->Icon->gameObject()->parent(), first->btnAccept->gameObject());
    EXPECT_EQ(first->AvatarNull.Get(), call->webcamPreview->AvatarNull.Get());
    const std::pair<Engine::GameObject*, const char*> named[] = {
        {first->btnDeline->gameObject(), "btnDeline"},
        {first->btnAccept->gameObject(), "btnAccept"},
        {first->bnMess->gameObject(), "bnMess"},
        {first->Icon->gameObject(), "Icon"},
        {first->vector.Get(), "vector"},
        {first->AvatarNull.Get(), "AvatarNull"},
        {call->imgBreak->gameObject(), "imgBreak"},
        {call->screenDecline->gameObject(), "screenDecline"},
        {call->webcamPreview->gameObject(), "WebcamPreview"},
        {dynamic_cast<FacebookUI*>(call->listUI[1].Get())->btnMess->gameObject(), "btnMess"},
        {dynamic_cast<FacebookUI*>(call->listUI[1].Get())->btnCancel->gameObject(), "btnCancel"},
        {dynamic_cast<TelegramUI*>(call->listUI[2].Get())->btnDeline->gameObject(), "btnDeline"}};
    for (const auto& [go, name] : named) EXPECT_EQ(go->name(), name);
    EXPECT_FALSE(call->screenDecline->gameObject()->activeSelf());
    EXPECT_FALSE(call->imgBreak->gameObject()->activeSelf());
    // The screen's skin does not show through the home screen.
    EXPECT_FALSE(driver.IsVisible(driver.FindByPath("HUD/Call/WhatApps/btnDeline")));
}

}  // namespace
