// Pictures of the shipped pack as the screens get them: decoded once and shared, and an unset
// or missing picture gives an empty sprite after one error line.
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/backend/desktop/system/DiskFileStore.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "ui/ContentSprite.h"

namespace {

// Loads sprites for shipped and for absent pictures through the real image codecs, and compares
// texture pointers to tell a shared picture from one decoded again. ContentSprite keeps its
// results between calls, so the test clears them at the start, to be free of what earlier tests
// loaded, and again at the end while the media context is still alive.
TEST(ShippedPictures, AreDecodedOnceAndSharedAndMissingOnesStayEmpty) {
    CoreTestScene world;
    // Captures the log from here on, so that the error lines can be counted below.
    Engine::ScopedLogCapture log;
    auto media = Engine::Media::CreateHeadlessMedia(world.runtime, Engine::Media::CreateFfmpegCodecs());
    Engine::System::DiskFileStore content{NOCTURO_CONTENT_DIR};
    ASSERT_TRUE(ContentCatalogues::LoadAll(content));
    ContentSprite::Clear();
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    ASSERT_NE(characters, nullptr);
    std::shared_ptr<CharacterConfig> santa = characters->GetConfig(0);
    ASSERT_NE(santa, nullptr);

    UI::Sprite icon = ContentSprite::Load(santa->icon);
    ASSERT_NE(icon.texture, nullptr);
    EXPECT_GT(icon.texture->width(), 16);
    EXPECT_EQ(ContentSprite::Load(santa->icon).texture, icon.texture) << "read again instead of shared";

    EXPECT_EQ(ContentSprite::Load(ContentRef{}).texture, nullptr);
    EXPECT_EQ(ContentSprite::Load("pictures/no_such_picture.png").texture, nullptr);
    // Asks a second time on purpose: the failure has to be remembered, leaving one error line for
    // two requests.
    EXPECT_EQ(ContentSprite::Load("pictures/no_such_picture.png").texture, nullptr);
    int errors = 0;
    for (const Engine::LogEntry& entry : log->Entries())
        errors += entry.message.find("no_such_picture.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1) << "a missing picture is retried";
    // A path that climbs out of the content folder gives no picture.
    EXPECT_EQ(ContentSprite::Load("../outside.png").texture, nullptr);
    ContentSprite::Clear();
}

}  // namespace
