/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters, through a 24-bit
 * group. Decoding is strict: line breaks, missing padding and stray bits are errors, so each byte
 * string has just one accepted spelling. Empty input gives empty output both ways.
 */
#include "platform/system/Base64.h"

#include <array>
#include <cstdint>

namespace Engine::System::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time. Characters outside it, '=' included, stay -1, which Decode
// relies on to catch misplaced padding.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

Result<std::string> Fail(const std::string& why) { return Result<std::string>::Fail("invalid Base64: " + why); }

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts stop a signed char from sign-extending over the other bytes of the
        // group.
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                         static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte gives two characters and "==", two give three and "=". "M" (77) splits
        // into 19 and 16, hence "TQ==".
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

Result<std::string> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Fail("length is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int padding = 0;
        // Only the last group may be padded, by at most two characters; in "T===" the second '='
        // is looked up below and fails.
        if (last) padding = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
        uint32_t group = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            int8_t value = kDecode[static_cast<uint8_t>(text[i + k])];
            if (value < 0) {
                return Fail(text[i + k] == '=' ? "padding before the end"
                                               : "character outside the alphabet at " + std::to_string(i + k));
            }
            // The four characters land at shifts 18, 12, 6 and 0; padded places stay zero. "TQ=="
            // gives 0x4D0000, so one byte, "M", while "TR==" gives 0x4D1000 and is refused below.
            group |= static_cast<uint32_t>(value) << (18 - 6 * k);
        }
        out += static_cast<char>(group >> 16 & 0xff);
        if (padding < 2) out += static_cast<char>(group >> 8 & 0xff);
        if (padding < 1) out += static_cast<char>(group & 0xff);
        // Bits below the last whole byte must be zero, or two texts would decode to the same bytes.
        if ((padding == 1 && (group & 0xff) != 0) || (padding == 2 && (group & 0xffff) != 0))
            return Fail("non-zero bits in the padding");
    }
    return Result<std::string>::Ok(std::move(out));
}

}  // namespace Engine::System::Base64
