/*
 * Turns queued input into UI handler calls. In each frame's Input phase the current event system
 * drains the queue, and every pointer event first raycasts the canvases at its position, then
 * updates hover, then runs the press, drag or click logic. What a pointer pressed, may drag and
 * hovers over is kept per id in pointers_, so a release or a move is judged by what the earlier
 * press stored there. Keys and text skip the raycast and go to the focused input field. The list
 * of enabled systems and the press reports are shared by all instances.
 */
#include "platform/gui/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/GraphicRaycaster.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Screen.h"

namespace UI {

namespace {
std::map<int, EventSystem::PressReport>& Reports() {
    static std::map<int, EventSystem::PressReport> reports;
    return reports;
}
}  // namespace

// An id that was never pressed gets a default report inserted. The reference stays valid, and the
// next press of that id overwrites the report it refers to.
const EventSystem::PressReport& EventSystem::LastPress(int pointerId) { return Reports()[pointerId]; }

using Engine::GameObject;
using Engine::Vector2;

namespace {
std::vector<Engine::Ref<EventSystem>>& Enabled() {
    static std::vector<Engine::Ref<EventSystem>> list;
    return list;
}
}  // namespace

// The system enabled last wins: with A enabled and then B, B is current until it is disabled or
// marked for destruction, and then A takes over. Null when none is left.
EventSystem* EventSystem::current() {
    auto& list = Enabled();
    std::erase_if(list, [](const Engine::Ref<EventSystem>& r) { return !r; });
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (EventSystem* e = it->Get(); e && !e->IsMarkedForDestroy()) return e;
    return nullptr;
}

// Every instance registers a callback, but only the current one processes, so the queue is drained
// by one system. The callback holds a Ref instead of this, so it does nothing once the object is
// gone.
void EventSystem::Awake() {
    Engine::Ref<EventSystem> self(this);
    systemId_ = Engine::Runtime::Current().AddSystem(Engine::FramePhase::Input, [self] {
        EventSystem* e = self.Get();
        if (e && e == current()) e->Process();
    });
}

void EventSystem::OnEnable() { Enabled().emplace_back(this); }

void EventSystem::OnDisable() {
    std::erase_if(Enabled(), [this](const Engine::Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

void EventSystem::OnDestroy() {
    // The runtime may already be gone at shutdown. An id of 0 means nothing is registered.
    if (systemId_ && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().RemoveSystem(systemId_);
    systemId_ = 0;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    BaseEventData data;
    data.selectedObject = go;
    // Stored before the handlers run, so they see the new selection. If a deselect handler selects
    // something else, the check below fails and go gets no OnSelect for a selection it no longer
    // has. Both handlers receive the new object in data, not the old one.
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    if (go && selected_.Get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::SetFocusedInput(InputField* field) { focusedInput_ = field; }
InputField* EventSystem::focusedInput() const {
    auto* c = focusedInput_.Get();
    // The cast is unchecked: focusedInput_ must hold nothing but an InputField, which is what
    // SetFocusedInput takes.
    return c ? static_cast<InputField*>(c) : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    // Canvases are listed bottom-most first, so walking backwards puts the hits of the top canvas
    // first. UpdateRaycast depends on this when it takes the front result.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto* raycaster = (*it)->GetComponent<GraphicRaycaster>();
        if (raycaster && raycaster->isActiveAndEnabled()) raycaster->Raycast(data, results);
    }
}

// Works without any event system by asking the raycasters directly. Only the screen position is
// filled in, and no pointer state or hover changes.
std::vector<RaycastResult> EventSystem::RaycastAllAt(Vector2 screen) {
    std::vector<RaycastResult> results;
    PointerEventData data;
    data.position = screen;
    if (EventSystem* e = current()) {
        e->RaycastAll(data, results);
    } else {
        auto canvases = Canvas::RootCanvasesInDrawOrder();
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
            if (auto* r = (*it)->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled())
                r->Raycast(data, results);
    }
    return results;
}

// A negative id, the mouse's -1 included, asks about every pointer. The answer comes from each
// pointer's last raycast; none is made here.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& [id, state] : pointers_)
        if ((pointerId < 0 || id == pointerId) && state.data.pointerCurrentRaycast.gameObject) return true;
    return false;
}

void EventSystem::Process() {
    Input::BeginFrame();
    for (const InputEvent& e : InputQueue::Drain()) {
        // A handler may destroy the event system itself; stop delivering then.
        if (IsMarkedForDestroy() || !IsAlive()) break;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                // Recorded before delivery, so a handler that reads Input already finds this event
                // there.
                Input::Record(e);
                PointerDown(e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerMove:
                Input::Record(e);
                PointerMove(e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerUp:
                Input::Record(e);
                PointerUp(e.pointerId, e.position);
                break;
            case InputEvent::Type::KeyDown:
                // Not recorded here: Key records it only when neither the focused field nor a
                // surface over the app consumes it.
                Key(e.key);
                break;
            case InputEvent::Type::Text:
                Input::Record(e);
                Text(e.text);
                break;
        }
    }
}

void EventSystem::Key(UI::Key key) {
    InputField* field = focusedInput();
    if (field && !field->isFocused()) field = nullptr;
    if (field && field->ProcessKey(key)) return;  // consumed by the field (edit, close keyboard)
    // Without a field to consume them, Escape and Backspace count as Back too, and all three are
    // recorded as Key::Back. Other keys are dropped.
    if (key == UI::Key::Back || key == UI::Key::Escape || key == UI::Key::Backspace) {
        // A system surface over the app (a full-screen ad) may take the key first.
        if (Input::OfferBack()) return;
        InputEvent back;
        back.type = InputEvent::Type::KeyDown;
        back.key = UI::Key::Back;
        Input::Record(back);
    }
}

void EventSystem::Text(const std::string& text) {
    InputField* field = focusedInput();
    if (field && field->isFocused()) field->ProcessText(text);
}

void EventSystem::UpdateRaycast(PointerEventData& data, Vector2 pos) {
    // Must come before position is overwritten: going from (100, 200) to (110, 195) gives (10,
    // -5). The raycast below in turn needs the new position.
    data.delta = pos - data.position;
    data.position = pos;
    data.canvasPosition = Screen::ScreenToCanvas(pos);
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

// Objects on both parent chains get no event. Moving from Panel/A/Icon to Panel/B exits Icon, then
// A, and enters B, while Panel stays hovered. A null newEnter exits the whole old chain.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    auto chainOf = [](GameObject* go) {
        std::vector<GameObject*> chain;
        for (GameObject* o = go; o; o = o->parent()) chain.push_back(o);
        return chain;
    };
    std::vector<GameObject*> oldChain = chainOf(old), newChain = chainOf(newEnter);
    GameObject* common = nullptr;
    for (GameObject* o : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) {
            common = o;
            break;
        }
    // Held as Refs because a handler may destroy objects that are still waiting for their own
    // call.
    std::vector<Engine::Ref<GameObject>> exits, enters;
    for (GameObject* o : oldChain) {
        if (o == common) break;
        exits.emplace_back(o);
    }
    for (GameObject* o : newChain) {
        if (o == common) break;
        enters.emplace_back(o);
    }
    // Updated before any handler runs, so exit handlers already see the new object and the new
    // hovered chain.
    data.pointerEnter = newEnter;
    data.hovered.clear();
    for (GameObject* o : newChain) data.hovered.emplace_back(o);
    for (auto& r : exits)
        if (GameObject* o = r.Get())
            ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto& r : enters)
        if (GameObject* o = r.Get())
            ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(int id, Vector2 pos) {
    PointerState& ps = pointers_[id];
    PointerEventData& data = ps.data;
    data.pointerId = id;
    // A pointer with no position yet starts at pos, so the enter handlers called below don't get a
    // delta measured from the origin.
    if (!ps.pressed && data.position == Vector2{}) data.position = pos;
    UpdateRaycast(data, pos);
    GameObject* go = data.pointerCurrentRaycast.gameObject.Get();
    HandleEnterExit(data, go);

    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = pos;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.used = false;

    // A press elsewhere than the selected object clears the selection; selectables select
    // themselves in their down handler.
    GameObject* selectHandler = go ? ExecuteEvents::GetEventHandler<ISelectHandler>(go) : nullptr;
    if (selectHandler != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = go ? ExecuteEvents::GetEventHandler<IPointerDownHandler>(go) : nullptr;
    if (pressed)
        ExecuteEvents::Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles only clicks still becomes the pressed one, without a down call;
    // otherwise PointerUp would have nothing to click.
    if (!pressed && go) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);

    float now = Engine::Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < 0.3f) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;

    data.pointerPress = pressed;
    data.rawPointerPress = go;
    // The path is copied as text, so the report can still name the object after it is destroyed.
    // PointerUp sets the last field when the press ends in a click.
    Reports()[id] = {pressed, pressed ? pressed->Path() : std::string(), false};
    GameObject* drag = go ? ExecuteEvents::GetEventHandler<IDragHandler>(go) : nullptr;
    // The drag target is fixed at the press, whatever the pointer passes over later. Its handler
    // may clear useDragThreshold here, and the drag then begins with the next move.
    data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    ps.pressed = true;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        // Measured from the press position, not from the last event, so slow movement adds up:
        // with a threshold of 10, steps to 6 and then 12 pixels away start the drag on the second.
        bool start = !data.useDragThreshold || moved.magnitude() >= dragThreshold_;
        if (!start) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by another object, such as a list around a button, ends the press: the button
    // gets its up call but no click. When one object is both pressed and dragged, it keeps its
    // press and can still be clicked.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (GameObject* d = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerMove(int id, Vector2 pos) {
    PointerState& ps = pointers_[id];
    PointerEventData& data = ps.data;
    data.pointerId = id;
    UpdateRaycast(data, pos);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    if (ps.pressed) ProcessDrag(data);
}

void EventSystem::PointerUp(int id, Vector2 pos) {
    PointerState& ps = pointers_[id];
    PointerEventData& data = ps.data;
    data.pointerId = id;
    // A release at a new position is handled as a move first, so that last step can still change
    // the hover or start a drag.
    if (pos != data.position) {
        UpdateRaycast(data, pos);
        HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
        if (ps.pressed) ProcessDrag(data);
    } else {
        UpdateRaycast(data, pos);
    }
    if (!ps.pressed) return;
    ps.pressed = false;
    GameObject* go = data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = go ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(go) : nullptr;
    // A click needs the release to be over the object that took the press, with no drag having
    // cancelled it. The press is read again because the up handler may have destroyed it.
    if (GameObject* press = data.pointerPress.Get(); press && press == clickHandler && data.eligibleForClick) {
        Reports()[id].clicked = true;
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Only a drag that really began gets an end call, and it comes after the click.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared last, since the up, click and end-drag handlers above are given this same data.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A finger that lifts leaves whatever it was over; the mouse stays where it is.
    if (id >= 0) HandleEnterExit(data, nullptr);
}

}  // namespace UI
