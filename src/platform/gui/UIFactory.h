#pragma once
// Small builders for prefab code: UI objects with a rectangle, a canvas with its raycaster,
// the event system, and the common controls with their usual children.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

namespace UI {

class Button;
class Canvas;
class Image;
class InputField;
class Text;
class RectTransform;
class ScrollRect;

namespace Factory {
// An object with a RectTransform under parent (a scene root when null).
Engine::GameObject* CreateUIObject(const std::string& name, Engine::GameObject* parent = nullptr);
// Sets a rectangle: anchors, pivot, position and size in one call.
RectTransform* Place(Engine::GameObject* go, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                     Engine::Vector2 anchoredPosition, Engine::Vector2 sizeDelta, Engine::Vector2 pivot = {0.5f, 0.5f});
// Stretches the rectangle over its parent's.
RectTransform* Stretch(Engine::GameObject* go);
// A root canvas with a graphic raycaster.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
// A root object with the event system.
Engine::GameObject* CreateEventSystem(const std::string& name = "EventSystem");
Image* CreateImage(const std::string& name, Engine::GameObject* parent);
Text* CreateText(const std::string& name, Engine::GameObject* parent, const std::string& text, int fontSize = 40);
// A button with an image and a child "Text" label (when the label is not empty).
Button* CreateButton(const std::string& name, Engine::GameObject* parent, const std::string& label = {});
// A text entry: an image to tap, the InputField and a child "Text" label filling it that
// shows the content (and catches no raycasts of its own).
InputField* CreateInputField(const std::string& name, Engine::GameObject* parent, int fontSize = 40);
// A scroll view: the object, a masked "Viewport" filling it and a "Content" child.
ScrollRect* CreateScrollView(const std::string& name, Engine::GameObject* parent, bool vertical = true);
}  // namespace Factory

}  // namespace UI
