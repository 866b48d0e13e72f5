#pragma once
// The two base addresses of the content server: one for the character videos of the video
// scene, one for door and call videos. They are settings: a value stored under the keys below
// overrides the built-in address, so the app can be pointed at another server without a build.

#include <string>
#include <string_view>

#include "platform/system/ISettingsStore.h"
#include "platform/system/Result.h"

namespace Engine::System {

struct ContentServerAddresses {
    std::string videoBase;
    std::string callBase;
};

namespace ContentServer {

inline constexpr const char* kVideoBaseKey = "content_server_video_base";
inline constexpr const char* kCallBaseKey = "content_server_call_base";

// The one check of a content-server address, wherever one comes from (the command line, the
// start-up, a stored setting): an https address with a host, plain http only on the loopback
// host, or a file:/// folder; ending in "/" (so that appending a relative name gives the file's
// address), with no query, fragment, blank or control character. The error quotes the address.
Status CheckBase(std::string_view base);

// The stored addresses where they are usable, else the defaults; a stored value that is not
// usable is logged at error level and ignored.
ContentServerAddresses Load(const ISettingsStore& store, const ContentServerAddresses& defaults);

}  // namespace ContentServer

}  // namespace Engine::System
