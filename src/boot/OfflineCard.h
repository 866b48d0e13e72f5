#pragma once
// The look shared by the offline popup and the no-internet screen: a dimmed backdrop over the
// whole screen, and a card with the offline picture, the message, an OK button that opens the
// Wi-Fi settings and a "Not now" button that lets the child go on without the internet.

#include <string>

#include "platform/engine/GameObject.h"

class ButtonBase;
namespace UI {
class CanvasGroup;
class RectTransform;
}  // namespace UI

namespace OfflineCard {

inline constexpr const char* kMessage = "Videos need the internet. Ask a grown-up to turn on Wi-Fi.";

struct Parts {
    Engine::GameObject* root = nullptr;  // the backdrop, stretched over its parent
    UI::CanvasGroup* group = nullptr;    // on the root, transparent and letting touches through
    UI::RectTransform* frame = nullptr;  // the card
    ButtonBase* ok = nullptr;
    ButtonBase* close = nullptr;
};

// okName is the OK button's object name (the two users name it differently).
Parts Build(const std::string& name, Engine::GameObject* parent, const std::string& okName);

// Opens the device's Wi-Fi settings; a failure is logged and the app goes on.
void OpenWifiSettings();

}  // namespace OfflineCard
