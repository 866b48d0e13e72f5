#pragma once
// Where downloaded videos live in the data folder, and when one counts as there. Character
// videos of the video scene sit at their relative name; door and call videos below "nocturo/",
// also at their whole relative name, so two names that end alike never share a file. A file
// counts only when it exists whole: downloads arrive under a temporary name and are renamed
// when complete.

#include <string>
#include <string_view>

namespace VideoCache {

// The folder below the data folder that mirrors the call-and-door part of the server.
inline constexpr std::string_view kCallFolder = "nocturo/";

// The data folder in use; empty when none is provided.
std::string DataFolder();

// The path of a character video of the video scene; empty for an unusable name.
std::string VideoPath(std::string_view relativeName);
bool HasVideo(std::string_view relativeName);

// The path a door or call video is downloaded to; empty for an unusable name.
std::string CallPath(std::string_view relativeName);
// The downloaded file the settings key names, when the key holds a path to an existing file;
// else empty (no key, an empty value, or a file that has gone).
std::string CachedCallFile(std::string_view key);

// Whether a relative name may be fetched: not empty, relative, without "." or ".." parts.
bool IsFetchable(std::string_view relativeName);

}  // namespace VideoCache
