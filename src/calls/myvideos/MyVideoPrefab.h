#pragma once
// Builds the saved-video gallery (with its preview) and the delete question as hub screens.

#include "platform/engine/GameObject.h"

class MyVideoUI;
class DeleteUI;

namespace MyVideoPrefab {

// The gallery, named "MyVideo"; its preview is the child "preview".
MyVideoUI* Build(Engine::GameObject* hud);
// The delete question, named "Delete".
DeleteUI* BuildDelete(Engine::GameObject* hud);

}  // namespace MyVideoPrefab
