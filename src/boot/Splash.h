#pragma once
// A second loading controller, kept for a splash scene: it loads build position 1 in the
// background and fills its bar to 0.93, but never lets the loaded scene appear.

#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"

class Splash : public Engine::Component {
    ENGINE_TYPE("Splash")
public:
    static constexpr int kTarget = 1;
    static constexpr float kBarEnd = 0.93f;

    Engine::Ref<UI::Image> slider;
    std::shared_ptr<Engine::AsyncOperation> async;
    int time = 0;
    float timeLoadAds = 0;

    void LoadScene(int id);
    Engine::IEnumerator IELoadScene(int id);

protected:
    void Start() override;
};
