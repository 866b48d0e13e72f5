#pragma once
// The canvas the desktop draws its system UI on (permission dialog, toasts, review sheet):
// above every canvas of the app, in the scene that survives scene changes, so the app's own
// screens can neither cover nor unload it. Made on first use, and again if it was destroyed.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine::System {

class OverlayCanvas {
public:
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kName = "SystemOverlay";

    GameObject* Root();

private:
    Ref<GameObject> root_;
};

// The look shared by the overlays.
namespace OverlayStyle {
// A full-screen dimmed layer that takes every tap under it.
GameObject* CreateBackdrop(const std::string& name, GameObject* parent);
// A white card of the given size; anchored at the bottom when atBottom, else centred.
GameObject* CreatePanel(GameObject* parent, float width, float height, bool atBottom);
// A wrapped, centred label across a panel, its centre y from the panel's centre.
void AddLabel(GameObject* panel, const std::string& name, const std::string& text, int size, float y, float height);
// A wide button of the dialogs, its centre y from the panel's centre.
GameObject* AddButton(GameObject* panel, const std::string& name, const std::string& label, float y);
}  // namespace OverlayStyle

}  // namespace Engine::System
