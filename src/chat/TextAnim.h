#pragma once
// A label that shows a fixed list of texts in turn, one every interval (real time), from the
// first again after the last, for as long as it is active. With no texts it shows nothing.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"

class TextAnim : public Engine::Component {
    ENGINE_TYPE("TextAnim")
public:
    std::vector<std::string> _contents;
    float _timeInterval = 1;
    // Its own label, found when it is made.
    Engine::Ref<UI::Text> _tmp;
    // The index of the next text.
    int _id = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Engine::IEnumerator Cycle();

    bool started_ = false;
};
