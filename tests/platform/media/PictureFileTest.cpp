/*
 * Checks that LoadPicture turns image files into textures through the media context that the
 * fixture makes current. The pictures are generated with ffmpeg, loaded, and then read back pixel
 * by pixel. A PNG's size is known at once while its pixels are decoded on first access, can be
 * released, and come back identical under an unchanged revision. Failed loads return null and log
 * an error.
 */
#include "MediaTestSupport.h"
#include "platform/media/MediaContext.h"
#include "platform/media/PictureFile.h"

namespace {

using MediaTest::MediaFixture;

class PictureFileTest : public MediaFixture {};

TEST_F(PictureFileTest, PngAndJpegPicturesBecomeTexturesOfTheirSize) {
    Engine::ScopedLogCapture log;
    auto png =
        Engine::Media::LoadPicture(MediaTest::Fixture("picture-red.png", "-f lavfi -i color=c=red:s=6x4 -frames:v 1"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 6);
    EXPECT_EQ(png->height(), 4);
    // The last pixel of a 6 x 4 picture, so a wrong row length or size would show here.
    Engine::Color c = png->GetPixel(5, 3);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);

    auto jpeg = Engine::Media::LoadPicture(
        MediaTest::Fixture("picture-blue.jpg", "-f lavfi -i color=c=blue:s=16x8 -frames:v 1"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width(), 16);
    // The limit is looser than for the PNG because JPEG is lossy.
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
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file.
    const std::string notAPicture = MediaTest::TempDir() + "/words.png";
    FILE* f = fopen(notAPicture.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("this is not a picture", f);
    fclose(f);
    EXPECT_EQ(Engine::Media::LoadPicture(notAPicture), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Cannot load picture"));
}

TEST_F(PictureFileTest, PngPixelsAreDecodedWhenFirstReadAndAgainAfterBeingLetGo) {
    const std::string path = MediaTest::Fixture("picture-stripes.png", "-f lavfi -i testsrc2=s=32x16 -frames:v 1");
    auto picture = Engine::Media::LoadPicture(path);
    ASSERT_NE(picture, nullptr);
    // The size is known before any decoding.
    EXPECT_EQ(picture->width(), 32);
    EXPECT_EQ(picture->height(), 16);
    EXPECT_FALSE(picture->decoded());
    // Taken before the first read, so the last check covers both the first decoding and the one
    // after the release.
    uint64_t revision = picture->revision();
    // This is a copy, so it outlives ReleasePixels below and can serve as the reference.
    std::vector<uint8_t> first = picture->pixels();
    EXPECT_TRUE(picture->decoded());
    ASSERT_EQ(first.size(), 32u * 16 * 4);
    // The same pixels as decoding the file directly.
    {
        auto decoder = Engine::Media::MediaContext::Current().codecs().CreateVideoDecoder();
        Engine::Media::VideoFrame frame;
        ASSERT_TRUE(decoder->Open(path, nullptr));
        ASSERT_TRUE(decoder->DecodeFrame(frame));
        EXPECT_EQ(frame.rgba, first);
    }
    picture->ReleasePixels();
    EXPECT_FALSE(picture->decoded());
    // GetPixel alone has to bring the pixels back. Pixel (3, 3) starts at byte (3 * 32 + 3) * 4 =
    // 396, with four bytes per pixel.
    EXPECT_EQ(picture->GetPixel(3, 3),
              Engine::Color::FromBytes(first[(3 * 32 + 3) * 4], first[(3 * 32 + 3) * 4 + 1],
                                       first[(3 * 32 + 3) * 4 + 2], first[(3 * 32 + 3) * 4 + 3]));
    EXPECT_EQ(picture->pixels(), first);
    EXPECT_EQ(picture->revision(), revision) << "the same picture must not be uploaded again";
}

}  // namespace
