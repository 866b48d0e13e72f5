#pragma once
// The scene "Letter": the letter to Santa on its own canvas, over the managers that survive
// scene changes (made here too when the app starts in this scene).

#include <string>

#include "platform/engine/Scene.h"

class UIManager;

namespace Nocturo::Letter {

inline constexpr const char* kSceneName = "Letter";

// The pages on a canvas of their own, kept above the bottom ad slot, with the scene's event
// system; returns the scene's UIManager.
UIManager* BuildLetter();

// All of it, with the managers and the sounds of the built content folder contentDir.
void BuildLetterScene(Engine::Scene& scene, const std::string& contentDir);

}  // namespace Nocturo::Letter
