#pragma once
// Builds the alphabet menu scene "Alphabet": a letter picture, the two themes, the drawing
// entry with its first-visit block, the store link and the entries of the video catalogue.

#include "platform/engine/Scene.h"

class AlphabitMain;
namespace Engine {
class GameObject;
}

namespace AlphabetPrefab {

inline constexpr const char* kSceneName = "ShowVideo";

AlphabitMain* Build(Engine::GameObject* canvas);
void BuildAlphabetScene(Engine::Scene& scene);

}  // namespace AlphabetPrefab
