// The new-message popup on the manual clock: offered every 8 s over home, the call list and my
// videos only, while the switch is on and no saved video is previewed; a tap opens that
// character's chat with the line once; a drag sends the card away without opening anything.

#include "chat/ChatTestScene.h"
#include "platform/engine/Random.h"

namespace ChatTest {
namespace {

using ::testing::ElementsAre;

class MessagePopupTest : public ChatTestScene {
protected:
    bool CardShows() { return driver.IsVisible(Popup()->acceptButton->gameObject()); }
    // Runs up to the next 8 s offer that shows a card (draws landing on a character without a
    // script show nothing), at most a minute, and lets the card finish sliding in.
    bool WaitForCard() {
        for (int i = 0; i < 60 * 10; ++i) {
            Frames(6);
            if (Popup()->hasChar && CardShows()) {
                RunFor(SpawnPopUpMess::kMoveSeconds);
                return true;
            }
        }
        return false;
    }
};

TEST_F(MessagePopupTest, AnOfferEveryEightSecondsOnHomeSlidesInAndGoesAgain) {
    Engine::Random::InitState(3);
    ASSERT_EQ(hud->current.Get(), hud->Home.Get());
    ASSERT_TRUE(WaitForCard());
    const std::string line = Popup()->currentString;
    EXPECT_TRUE(line == "Ho ho ho!" || line == kLongAnswer || line == "Bye bye!" || line == "Boo!" || line == "Whooo")
        << line;
    EXPECT_EQ(Popup()->textMess->text(), line);
    RunFor(2);
    EXPECT_FALSE(Popup()->hasChar);
    EXPECT_FALSE(CardShows()) << "gone after about a second and a half";
}

// The card slides in over the home header: a tap on the settings or the music button while it
// is still on its way reaches that button; the card takes taps once it rests.
TEST_F(MessagePopupTest, TheHeaderButtonsKeepTheirTapsWhileTheCardSlidesIn) {
    Engine::Random::InitState(3);
    auto reaches = [this](const char* name) {
        Engine::GameObject* target = driver.FindByName(name);
        Engine::GameObject* hit = driver.HitAt(driver.Bounds(target).center());
        for (; hit; hit = hit->parent())
            if (hit == target) return true;
        return false;
    };
    bool started = false;
    for (int i = 0; i < 60 * 60 && !started; ++i) {
        Frames(1);
        started = Popup()->hasChar && CardShows();
    }
    ASSERT_TRUE(started);
    for (double t = 0; t < SpawnPopUpMess::kMoveSeconds - 0.1; t += 0.1) {
        EXPECT_TRUE(reaches("btnSetting")) << "at " << t << " s";
        EXPECT_TRUE(reaches("btnSoundBG")) << "at " << t << " s";
        RunFor(0.1);
    }
    RunFor(0.2);
    EXPECT_FALSE(reaches("btnSetting")) << "the resting card lies over the header and takes its taps";
    EXPECT_TRUE(reaches("acceptButton"));
    ASSERT_TRUE(TapOn(Popup()->acceptButton->gameObject())) << driver.lastError();
}

TEST_F(MessagePopupTest, NoOfferOverTheChatOrWithTheSwitchOffOrWhileAVideoIsPreviewed) {
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"the chat", [this] { OpenChat(ScaryCharacter::Santa); }},
        {"the switch off", [this] { hud->isSpawnMessagePopup = false; }},
        {"a preview", [this] { hud->LockingPopUpMess = true; }},
        {"the chat list",
         [this] {
             hud->OpenChatCharacterScene();
             RunFor(0.5);
         }},
    };
    for (const Case& c : cases) {
        hud->OpenHome();
        RunFor(0.5);
        hud->isSpawnMessagePopup = true;
        hud->LockingPopUpMess = false;
        c.set();
        bool shown = false;
        for (int i = 0; i < 20 * 10; ++i) {
            Frames(6);
            shown = shown || CardShows();
        }
        EXPECT_FALSE(shown) << c.name;
    }
    hud->OpenOtherCharacterScene();
    RunFor(0.5);
    hud->isSpawnMessagePopup = true;
    hud->LockingPopUpMess = false;
    EXPECT_TRUE(WaitForCard()) << "the call list has it";
}

TEST_F(MessagePopupTest, ATapOpensThatCharactersChatWithTheLineOnce) {
    Engine::Random::InitState(5);
    ASSERT_TRUE(WaitForCard());
    const std::string line = Popup()->currentString;
    const ScaryCharacter character = Popup()->currentScaryCharacter;
    ASSERT_TRUE(TapOn(Popup()->acceptButton->gameObject())) << driver.lastError();
    TapOn(Popup()->acceptButton->gameObject());
    EXPECT_EQ(AdsManager::forceAdsPosition, "message_click");
    RunFor(0.5);
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get());
    EXPECT_EQ(Chat()->scaryCharacter, character);
    EXPECT_THAT(Stored(character), ElementsAre("<" + line));
    EXPECT_THAT(Bubbles(), ElementsAre("<" + line));
    EXPECT_EQ(hud->ModeGame, ModeOfGame::ChatMode);
    EXPECT_FALSE(CardShows());
}

TEST_F(MessagePopupTest, ADragSendsTheCardAwayAndOpensNothing) {
    Engine::Random::InitState(5);
    ASSERT_TRUE(WaitForCard());
    ASSERT_TRUE(driver.Drag(Popup()->acceptButton->gameObject(), {0, 200}, 0.2));
    EXPECT_FALSE(Popup()->hasChar) << "dismissed by the drag, well before its own close";
    EXPECT_FALSE(Popup()->Group->blocksRaycasts());
    RunFor(0.6);
    EXPECT_FALSE(CardShows());
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(Chat()->Conversations.empty());
    EXPECT_NE(AdsManager::forceAdsPosition, "message_click");
}

TEST_F(MessagePopupTest, ADrawOnACharacterWithoutAScriptLoadsNothing) {
    int loaded = 0, empty = 0;
    for (int seed = 0; seed < 40; ++seed) {
        Engine::Random::InitState(static_cast<uint32_t>(seed));
        Popup()->Init();
        if (!Popup()->hasChar) {
            ++empty;
            continue;
        }
        ++loaded;
        EXPECT_TRUE(Popup()->currentScaryCharacter == ScaryCharacter::Santa ||
                    Popup()->currentScaryCharacter == ScaryCharacter::Ghost);
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(empty, 0) << "the native-ad place and the Vampire have no script";
}

}  // namespace
}  // namespace ChatTest
