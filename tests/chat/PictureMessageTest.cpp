// Picture messages: the selfie draw (never the same picture twice running, and an end with a
// single selfie), the lock of a locked selfie and its rewarded unlock, and the zoom view.

#include "chat/ChatTestScene.h"
#include "platform/engine/Random.h"

namespace ChatTest {
namespace {

// Each test opens a chat, asks for pictures through the send-image button, then reads the newest
// picture item back from the column and acts on its widgets. Which selfie comes next depends on
// the static ChatImageUI::currentDataIndex, so with the default two selfies a test forces a draw
// by setting it: 0 makes the next picture selfie 1, and 1 makes it selfie 0. It has to be set
// before AskForPicture, which taps and runs one frame.
class PictureMessageTest : public ChatTestScene {
protected:
    explicit PictureMessageTest(int selfies = 2) : ChatTestScene(ChatContent(selfies)) {}
    // Walks the column from its end, because text bubbles and older pictures share the list. Gives
    // null when it holds no picture.
    ChatImageUI* LastPicture() const {
        for (auto it = Column()->items.rbegin(); it != Column()->items.rend(); ++it)
            if (auto* picture = dynamic_cast<ChatImageUI*>(it->Get())) return picture;
        return nullptr;
    }
    // A failed tap leaves only this helper, not the calling test, which runs on.
    void AskForPicture() {
        ASSERT_TRUE(Tap("HUD/Chat/SendImage")) << driver.lastError();
        Frame();
    }
};

class OneSelfieTest : public PictureMessageTest {
protected:
    OneSelfieTest() : PictureMessageTest(1) {}
};

TEST_F(PictureMessageTest, TwoPicturesInARowAreNeverTheSame) {
    OpenChat(ScaryCharacter::Santa);
    Engine::Random::InitState(11);
    // No selfie has index -1, so the first picture cannot count as a repeat.
    int previous = -1;
    for (int i = 0; i < 6; ++i) {
        AskForPicture();
        ASSERT_NE(LastPicture(), nullptr);
        int index = LastPicture()->data->index;
        EXPECT_NE(index, previous) << "picture " << i;
        previous = index;
    }
    EXPECT_EQ(Bubbles().size(), 6u);
}

TEST_F(OneSelfieTest, WithOneSelfieEveryPictureIsThatOne) {
    OpenChat(ScaryCharacter::Santa);
    AskForPicture();
    AskForPicture();
    ASSERT_EQ(Bubbles().size(), 2u);
    EXPECT_EQ(LastPicture()->data->index, 0);
}

TEST_F(PictureMessageTest, ALockedSelfieUnlocksThroughTheRewardedAdAndOpensFullScreen) {
    OpenChat(ScaryCharacter::Santa);
    ChatImageUI::currentDataIndex = 0;  // the next draw is the locked one
    AskForPicture();
    ChatImageUI* picture = LastPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->data->index, 1);
    EXPECT_TRUE(driver.IsVisible(picture->blurMask.Get()));
    mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    ASSERT_TRUE(TapOn(picture->blurMask.Get())) << driver.lastError();
    // The tap alone must not unlock: the reward callback does that.
    EXPECT_FALSE(user->IsSelfieUnlock(1)) << "nothing before the reward";
    mediation.Rewards(build.rewardedAdUnitId);
    mediation.Hides(MediationFormat::Rewarded, build.rewardedAdUnitId);
    RunFor(0.5);
    EXPECT_TRUE(user->IsSelfieUnlock(1));
    EXPECT_FALSE(picture->blurMask->activeSelf());
    EXPECT_TRUE(driver.IsVisible(Chat()->zoomImage.Get()));
    ASSERT_TRUE(TapOn(Chat()->zoomImage.Get()));
    EXPECT_FALSE(Chat()->zoomImage->activeSelf());
    // Forces selfie 1 again, so the new bubble has to take its open state from the user's save.
    ChatImageUI::currentDataIndex = 0;
    AskForPicture();
    EXPECT_FALSE(LastPicture()->blurMask->activeSelf()) << "unlocked for good";
}

TEST_F(PictureMessageTest, AnOpenSelfieZoomsAfterItsAdStepAndTheBackKeyClosesTheZoomFirst) {
    OpenChat(ScaryCharacter::Santa);
    ChatImageUI::currentDataIndex = 1;
    AskForPicture();
    ChatImageUI* picture = LastPicture();
    ASSERT_EQ(picture->data->index, 0);
    EXPECT_FALSE(picture->blurMask->activeSelf());
    ASSERT_TRUE(TapOn(picture->imageMessage->gameObject())) << driver.lastError();
    EXPECT_EQ(AdsManager::forceAdsPosition, "view_chat_image");
    EXPECT_TRUE(Chat()->zoomImage->activeSelf());
    // The zoom view's first child carries the picture, and it must show the bubble's own sprite.
    EXPECT_EQ(Chat()->zoomImage->GetChild(0)->GetComponent<UI::Image>()->sprite(), picture->imageMessage->sprite());
    Chat()->PhysicalBack();
    Frame();
    EXPECT_FALSE(Chat()->zoomImage->activeSelf());
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get()) << "the back key only closed the zoom";
}

}  // namespace
}  // namespace ChatTest
