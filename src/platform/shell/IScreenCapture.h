#pragma once
// The app's screen as pictures: what the screen recorder films and what saved-video thumbnails
// are made from. The shell draws on demand, so a fast-forwarded headless run draws a frame
// only when someone reads it or asks for every frame.

#include <string>

#include "platform/engine/Texture.h"
#include "platform/system/Result.h"

namespace Shell {

class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    // The screen as it is now (RGBA, top row first, the app's own pixels without the window's
    // frame). False when nothing can be drawn.
    virtual bool ReadScreen(Engine::Texture& into) = 0;
    // Every frame is drawn while at least one holder asks for it (a recording); each true is
    // matched by a false.
    virtual void NeedEveryFrame(bool on) = 0;
    // Writes a picture as a PNG file; a half-written file never carries the final name.
    virtual Engine::System::Status WritePng(const Engine::Texture& picture, const std::string& path) = 0;
};

}  // namespace Shell
