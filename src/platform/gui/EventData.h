#pragma once
// What the event system hands to pointer and selection handlers, and the handler interfaces a
// component implements to receive them. The system delivers each event to the first object,
// from the hit object up its parents, that has a component implementing the interface.

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Graphic.h"

namespace UI {

class Graphic;

struct RaycastResult {
    Engine::Ref<Engine::GameObject> gameObject;
    Engine::Ref<Graphic> graphic;
    Engine::Vector2 screenPosition;  // pixels
    Engine::Vector2 worldPosition;   // canvas units
    int sortingOrder = 0;
    int depth = 0;  // draw index inside its canvas; larger is on top
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = 0;               // -1 the mouse, 0.. touches
    Engine::Vector2 position;        // screen pixels, top-left origin
    Engine::Vector2 canvasPosition;  // canvas units
    Engine::Vector2 delta;           // screen pixels since the last event
    Engine::Vector2 pressPosition;   // where the press began (pixels)
    float clickTime = 0;             // unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Engine::Ref<Engine::GameObject> pointerEnter;  // the object under the pointer with an enter handler chain
    Engine::Ref<Engine::GameObject> pointerPress;  // the object that took the press
    Engine::Ref<Engine::GameObject> rawPointerPress;
    Engine::Ref<Engine::GameObject> pointerDrag;  // the object being dragged
    std::vector<Engine::Ref<Engine::GameObject>> hovered;
    bool used = false;
    void Use() { used = true; }
};

struct BaseEventData {
    Engine::Ref<Engine::GameObject> selectedObject;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};

namespace ExecuteEvents {
// The first object from go up its parents with an enabled, live component implementing H.
template <class H>
Engine::GameObject* GetEventHandler(Engine::GameObject* go) {
    for (Engine::GameObject* o = go; o; o = o->parent()) {
        if (o->IsMarkedForDestroy() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (!c->IsMarkedForDestroy() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    }
    return nullptr;
}
// Calls fn on every enabled component of go implementing H; each call is guarded. Returns
// whether one was found.
template <class H, class F>
bool Execute(Engine::GameObject* go, F&& fn);
}  // namespace ExecuteEvents

}  // namespace UI

#include "platform/engine/Guard.h"

namespace UI::ExecuteEvents {
template <class H, class F>
bool Execute(Engine::GameObject* go, F&& fn) {
    if (!go || go->IsMarkedForDestroy()) return false;
    std::vector<Engine::Ref<Engine::Component>> targets;
    for (auto& c : go->components())
        if (!c->IsMarkedForDestroy() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            targets.emplace_back(c.get());
    for (auto& t : targets) {
        Engine::Component* c = t.Get();
        if (!c || c->IsMarkedForDestroy()) continue;  // an earlier handler may have destroyed it
        H* h = dynamic_cast<H*>(c);
        Engine::Guard("UI event handler", [&] { fn(*h); });
    }
    return !targets.empty();
}
}  // namespace UI::ExecuteEvents
