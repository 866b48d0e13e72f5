#include "chat/Utf8Text.h"

namespace Utf8Text {
namespace {

// Bytes of the code point that starts with lead (1 for a byte that cannot start one).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Bytes of the code point at text[at], never past the end nor over a byte that does not
// continue it.
size_t Step(std::string_view text, size_t at) {
    size_t want = SequenceLength(static_cast<unsigned char>(text[at]));
    size_t n = 1;
    while (n < want && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int Length(std::string_view text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at += Step(text, at)) ++count;
    return count;
}

std::vector<std::string> CodePoints(std::string_view text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        size_t n = Step(text, at);
        out.emplace_back(text.substr(at, n));
        at += n;
    }
    return out;
}

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Prefix(std::string_view text, int count) {
    size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) at += Step(text, at);
    return std::string(text.substr(0, at));
}

}  // namespace Utf8Text
