/*
 * Checks Base64 encoding and strict decoding: known pairs in both directions, round trips over all
 * byte values, and a list of texts that Decode must refuse with an error result.
 */
#include "platform/system/Base64.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::System {
namespace {

struct Vector {
    const char* plain;
    const char* encoded;
};

// The test vectors of RFC 4648, section 10.
constexpr Vector kRfcVectors[] = {{"", ""},
                                  {"f", "Zg=="},
                                  {"fo", "Zm8="},
                                  {"foo", "Zm9v"},
                                  {"foob", "Zm9vYg=="},
                                  {"fooba", "Zm9vYmE="},
                                  {"foobar", "Zm9vYmFy"}};

TEST(Base64, MatchesTheRfcVectorsBothWays) {
    for (const auto& vector : kRfcVectors) {
        EXPECT_EQ(Base64::Encode(vector.plain), vector.encoded);
        auto decoded = Base64::Decode(vector.encoded);
        ASSERT_TRUE(decoded) << vector.encoded << ": " << decoded.error();
        EXPECT_EQ(decoded.value(), vector.plain);
    }
}

TEST(Base64, RoundTripsEveryByteValueAndUsesTheStandardAlphabet) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // These lengths meet each remainder by 3, and so each padding form, at both ends of the range:
    // 254 leaves 2, 255 leaves 0 and 256 leaves 1.
    for (size_t length : {0u, 1u, 2u, 3u, 254u, 255u, 256u}) {
        std::string part = bytes.substr(0, length);
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)).value(), part);
    }
    // The bits of fb ff split into 62, 63 and 60, which are '+', '/' and '8'; one '=' fills the
    // group.
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");  // '+' and '/', not the URL-safe '-' and '_'
}

TEST(Base64, RejectsMalformedText) {
    // "Zh==" and "Zm9=" have the right shape but set bits that the padding leaves unused;
    // accepting them would give one byte string several encodings. The explicit length 4 keeps the
    // zero byte inside the text.
    for (const std::string& text : std::vector<std::string>{
             "Zg", "Zg=", "Zm9", "Zg===", "====", "Z===", "Zm=v", "Zg==Zm8=", "Zm9v\n", " Zm9v", "Zm9v YmFy",
             "-_8=", "Zh==", "Zm9=", "Zm\xc3\xa9", std::string("Zm\0v", 4), "Zm9v====", "\xff\xff\xff\xff"}) {
        auto decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded) << '"' << text << '"';
        EXPECT_NE(decoded.error().find("invalid Base64"), std::string::npos);
    }
}

}  // namespace
}  // namespace Engine::System
