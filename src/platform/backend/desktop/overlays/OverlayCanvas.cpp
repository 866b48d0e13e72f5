/*
 * Keeps one root canvas for the overlays and builds the pieces they are put together from. Root()
 * returns the same object until it is destroyed, then makes another, so callers should ask for it
 * each time they build something. The style functions hold no state: a dialog is a backdrop under
 * the root, a panel on the backdrop, then labels and buttons on the panel.
 */
#include "platform/backend/desktop/overlays/OverlayCanvas.h"

#include "platform/engine/Runtime.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

namespace Engine::System {

GameObject* OverlayCanvas::Root() {
    // A root marked for destruction counts as gone, otherwise a new overlay would be attached to
    // it and vanish with it.
    if (GameObject* root = root_.Get(); root && !root->IsMarkedForDestroy()) return root;
    UI::Canvas* canvas = UI::Factory::CreateCanvas(kName, kSortingOrder);
    DontDestroyOnLoad(canvas->gameObject());
    root_ = canvas->gameObject();
    return canvas->gameObject();
}

namespace OverlayStyle {

GameObject* CreateBackdrop(const std::string& name, GameObject* parent) {
    UI::Image* dim = UI::Factory::CreateImage(name, parent);
    UI::Factory::Stretch(dim->gameObject());
    dim->SetColor(Color(0, 0, 0, 0.55f));
    return dim->gameObject();
}

GameObject* CreatePanel(GameObject* parent, float width, float height, bool atBottom) {
    UI::Image* panel = UI::Factory::CreateImage("Panel", parent);
    if (atBottom) {
        // Anchors and pivot both sit at the bottom centre, so the panel's lower edge rests on the
        // parent's.
        UI::Factory::Place(panel->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {width, height}, {0.5f, 0});
    } else {
        UI::Factory::Place(panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    }
    panel->SetColor(Color::white());
    return panel->gameObject();
}

void AddLabel(GameObject* panel, const std::string& name, const std::string& text, int size, float y, float height) {
    UI::Text* label = UI::Factory::CreateText(name, panel, text, size);
    // The anchors span the panel's width, so the -80 is taken off it: on a panel 920 wide the
    // label is 840 wide.
    UI::Factory::Place(label->gameObject(), {0, 0.5f}, {1, 0.5f}, {0, y}, {-80, height});
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
}

GameObject* AddButton(GameObject* panel, const std::string& name, const std::string& label, float y) {
    UI::Button* button = UI::Factory::CreateButton(name, panel, label);
    UI::Factory::Place(button->gameObject(), {0, 0.5f}, {1, 0.5f}, {0, y}, {-120, 120});
    // The factory's default look is overridden only where the image and text are found.
    if (auto* image = button->GetComponent<UI::Image>()) image->SetColor(Color::FromBytes(230, 236, 245));
    if (auto* text = button->GetComponentInChildren<UI::Text>()) {
        text->SetFontSize(40);
        text->SetAlignment(UI::TextAnchor::MiddleCenter);
        text->SetColor(Color::FromBytes(26, 95, 180));
    }
    return button->gameObject();
}

}  // namespace OverlayStyle

}  // namespace Engine::System
