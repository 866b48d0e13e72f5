// The caller's greeting plays once when the call opens, from the content pack's sound file;
// a character without one rings silently.

#include <string>

#include "calls/incoming/IncomingCallScene.h"
#include "support/SoundContent.h"

namespace {

// The small test content with its files in a real folder, so that sounds can be decoded.
class FolderContent : public MemoryFileStore {
public:
    explicit FolderContent(std::string root) : root_(std::move(root)) { files = SmallContent().files; }
    const std::string& Root() const override { return root_; }

private:
    std::string root_;
};

class StartCallSoundTest : public ::testing::Test {
protected:
    StartCallSoundTest() { sounds.WriteWav("sounds/santa.wav"); }
    TestSupport::SoundContent sounds;
};

class StartCallSoundScene : public IncomingCallScene {
public:
    explicit StartCallSoundScene(const MemoryFileStore& content) : IncomingCallScene(false, content) {}
    void TestBody() override {}

    bool GreetingAfterOpening(int character) {
        call->Init(character);
        hud->characterCallID = character;
        hud->currentAppId = 2;
        call->SetUpUI(2);
        EXPECT_FALSE(ClickOneShotPlaying());
        hud->OpenCall();
        Frame();
        return ClickOneShotPlaying();
    }
};

TEST_F(StartCallSoundTest, TheCallersGreetingPlaysWhenTheCallOpens) {
    FolderContent content(sounds.dir());
    {
        StartCallSoundScene scene(content);
        EXPECT_TRUE(scene.GreetingAfterOpening(0));  // Santa has "sounds/santa.wav"
    }
    {
        StartCallSoundScene scene(content);
        EXPECT_FALSE(scene.GreetingAfterOpening(2));  // the Vampire has no greeting
    }
}

}  // namespace
