#pragma once
// The component behind the `Toast` object: a queue of messages, each shown for a while.

#include <deque>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace UI {
class Text;
}

namespace Engine::System {

class ToastView : public Component {
    ENGINE_TYPE("ToastView")
public:
    static ToastView* Create(GameObject* overlayRoot, float seconds);

    void Enqueue(std::string message);
    bool IsShowing() const { return showing_; }
    // The message on screen.
    const std::string& Current() const { return current_; }
    size_t QueuedCount() const { return queue_.size(); }

protected:
    void Update() override;

private:
    void ShowNext();

    float seconds_ = 2.0f;
    float left_ = 0;
    bool showing_ = false;
    std::string current_;
    std::deque<std::string> queue_;
    Ref<GameObject> card_;
    Ref<UI::Text> label_;
};

}  // namespace Engine::System
