#include "MediaTestSupport.h"
#include "platform/media/PictureFile.h"

namespace {

using MediaTest::MediaFixture;

class PictureFileTest : public MediaFixture {};

TEST_F(PictureFileTest, PngAndJpegPicturesBecomeTexturesOfTheirSize) {
    Engine::ScopedLogCapture log;
    auto png = Engine::Media::LoadPicture(
        MediaTest::Fixture("picture-red.png", "-f lavfi -i color=c=red:s=6x4 -frames:v 1"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 6);
    EXPECT_EQ(png->height(), 4);
    Engine::Color c = png->GetPixel(5, 3);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);

    auto jpeg = Engine::Media::LoadPicture(
        MediaTest::Fixture("picture-blue.jpg", "-f lavfi -i color=c=blue:s=16x8 -frames:v 1"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width(), 16);
    EXPECT_GT(jpeg->GetPixel(8, 4).b, 0.8f);
}

TEST_F(PictureFileTest, TransparencySurvives) {
    auto picture = Engine::Media::LoadPicture(MediaTest::Fixture(
        "picture-clear.png", "-f lavfi -i color=c=black@0.0:s=4x4,format=rgba -frames:v 1 -pix_fmt rgba"));
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->GetPixel(1, 1).a, 0.05f);
}

TEST_F(PictureFileTest, MissingOrBrokenFilesGiveNullAndAnErrorLine) {
    Engine::ScopedLogCapture log;
    EXPECT_EQ(Engine::Media::LoadPicture(MediaTest::TempDir() + "/nothing-here.png"), nullptr);
    const std::string notAPicture = MediaTest::TempDir() + "/words.png";
    FILE* f = fopen(notAPicture.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("this is not a picture", f);
    fclose(f);
    EXPECT_EQ(Engine::Media::LoadPicture(notAPicture), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Cannot load picture"));
}

}  // namespace
