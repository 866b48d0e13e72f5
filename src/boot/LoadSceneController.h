#pragma once
// A button's scene change with an interstitial in front: once the ad step is over the first-use
// mark is set, the scene's name is noted in the settings store and the scene is loaded.

#include <string>

#include "platform/engine/Component.h"

class LoadSceneController : public Engine::Component {
    ENGINE_TYPE("LoadSceneController")
public:
    std::string sceneName;

    void LoadScene();
};
