#pragma once
// Text helpers that count what a reader sees as characters (UTF-8 code points), not bytes:
// message limits, bubble sizes and the typewriter all go by them.

#include <string>
#include <string_view>
#include <vector>

namespace Utf8Text {

// The number of code points (a broken byte counts as one).
int Length(std::string_view text);
// The text cut into its code points, in order.
std::vector<std::string> CodePoints(std::string_view text);
// The text without white space at both ends.
std::string Trim(std::string_view text);
// The first count code points of the text.
std::string Prefix(std::string_view text, int count);

}  // namespace Utf8Text
