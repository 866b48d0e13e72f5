/*
 * Assembles ready-made UI objects from components. Most builders start from CreateUIObject, which
 * gives the object its RectTransform, then add components and connect child objects to the
 * control; the control builders return the main component rather than the GameObject. Place writes
 * the whole rectangle, and Stretch is the case of Place that fills the parent.
 */
#include "platform/gui/UIFactory.h"

#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/GraphicRaycaster.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"

namespace UI::Factory {

using Engine::GameObject;

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

RectTransform* Place(GameObject* go, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Vector2 pos,
                     Engine::Vector2 size, Engine::Vector2 pivot) {
    auto* rt = go->GetComponent<RectTransform>();
    // Objects made outside CreateUIObject may lack a rectangle, so one is added on demand.
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

// Anchors on opposite corners with a zero size delta leave no margin, so the rectangle follows the
// parent's size.
RectTransform* Stretch(GameObject* go) { return Place(go, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = CreateUIObject(name, nullptr);
    Stretch(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

GameObject* CreateEventSystem(const std::string& name) {
    // Created directly rather than through CreateUIObject, so this object gets no RectTransform
    // here.
    GameObject* go = GameObject::Create(name, nullptr);
    go->AddComponent<EventSystem>();
    return go;
}

Image* CreateImage(const std::string& name, GameObject* parent) {
    return CreateUIObject(name, parent)->AddComponent<Image>();
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, int fontSize) {
    auto* t = CreateUIObject(name, parent)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    return t;
}

Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label) {
    GameObject* go = CreateUIObject(name, parent);
    auto* image = go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    if (!label.empty()) {
        Text* t = CreateText("Text", go, label);
        Stretch(t->gameObject());
        t->SetAlignment(TextAnchor::MiddleCenter);
        // The label covers the whole button; with its raycasts off, a tap reaches the image
        // beneath.
        t->SetRaycastTarget(false);
    }
    return button;
}

InputField* CreateInputField(const std::string& name, GameObject* parent, int fontSize) {
    GameObject* go = CreateUIObject(name, parent);
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    Text* label = CreateText("Text", go, "", fontSize);
    Stretch(label->gameObject());
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    return field;
}

ScrollRect* CreateScrollView(const std::string& name, GameObject* parent, bool vertical) {
    GameObject* go = CreateUIObject(name, parent);
    auto* scroll = go->AddComponent<ScrollRect>();
    // Exactly one axis scrolls, chosen by the vertical argument.
    scroll->vertical = vertical;
    scroll->horizontal = !vertical;
    GameObject* viewport = CreateUIObject("Viewport", go);
    Stretch(viewport);
    auto* vpImage = viewport->AddComponent<Image>();
    vpImage->SetColor(Engine::Color(1, 1, 1, 0));
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", viewport);
    // Both anchors and the pivot lie on the y = 1 edge, so the content grows away from that edge
    // as its height increases. The height starts at 0 and has to be set later, while the width
    // follows the viewport. The horizontal case does the same from the x = 0 edge.
    if (vertical) Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    else Place(content, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    scroll->SetContent(content->GetComponent<RectTransform>());
    return scroll;
}

}  // namespace UI::Factory
