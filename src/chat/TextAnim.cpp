#include "chat/TextAnim.h"

#include "platform/engine/GameObject.h"

void TextAnim::Awake() { _tmp = GetComponent<UI::Text>(); }

void TextAnim::Start() {
    started_ = true;
    StartCoroutine(Cycle());
}

// Sequences stop when the object is deactivated; shown again, the label goes on cycling.
void TextAnim::OnEnable() {
    if (started_) StartCoroutine(Cycle());
}

Engine::IEnumerator TextAnim::Cycle() {
    if (_contents.empty()) {
        if (_tmp) _tmp->SetText("");
        co_return;
    }
    // A guard against a zero interval, which would change the text every frame forever.
    const float interval = _timeInterval > 0 ? _timeInterval : 0.01f;
    while (true) {
        if (_id < 0 || _id >= static_cast<int>(_contents.size())) _id = 0;
        if (_tmp) _tmp->SetText(_contents[static_cast<size_t>(_id)]);
        _id = (_id + 1) % static_cast<int>(_contents.size());
        co_await Engine::WaitForSecondsRealtime(interval);
    }
}
