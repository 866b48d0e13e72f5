#pragma once
// Scene loading as app code calls it: a static front of the running frame loop.

#include <memory>
#include <string_view>

#include "platform/engine/Runtime.h"

namespace Engine {

class SceneManager {
public:
    static void LoadScene(std::string_view name) { Runtime::Current().LoadScene(name); }
    static void LoadScene(int buildIndex) { Runtime::Current().LoadScene(buildIndex); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return Runtime::Current().LoadSceneAsync(buildIndex);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Runtime::Current().LoadSceneAsync(name);
    }
    static Scene* GetActiveScene() { return Runtime::Current().activeScene(); }
    static int sceneCountInBuildSettings() { return Runtime::Current().sceneCountInBuildSettings(); }
};

}  // namespace Engine
