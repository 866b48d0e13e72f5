#pragma once
// Builds the character-video player scenes: "TobrinVideo" (the character videos the home
// screen opens) and "Story" (the theme the alphabet menu chose), each on its own canvas kept
// clear of the bottom ad slot.

#include <string>

#include "platform/engine/Scene.h"

class VideoManger;

namespace VideoScenePrefab {

inline constexpr const char* kSceneName = "TobrinVideo";
inline constexpr const char* kStorySceneName = "Story";

// The player under a canvas: the video, its controls, hints, the loading cover, the download
// bar and the popups, with the scene's registry. title heads the screen; backScene is where
// the back button goes.
VideoManger* Build(Engine::GameObject* canvas, const std::string& title, const std::string& backScene);

// The scenes: the global holder is made when none is there; "TobrinVideo" plays the
// character videos' theme, "Story" the one chosen in the menu.
void BuildTobrinVideoScene(Engine::Scene& scene);
void BuildStoryScene(Engine::Scene& scene);

}  // namespace VideoScenePrefab
