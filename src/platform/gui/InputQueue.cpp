/*
 * Queues raw input events and keeps the state that polling calls read. The InputQueue functions
 * append events and Drain hands them over in order; Input::Record then folds an event into the
 * pressed flags, pointer state and text. BeginFrame has to come before a frame's Record calls,
 * because it wipes the flags and text they gather. Back handlers live in the same state but are
 * called only through OfferBack.
 */
#include "platform/gui/InputQueue.h"

#include <map>
#include <utility>

#include "platform/gui/Screen.h"

namespace UI {

namespace {

struct InputState {
    std::vector<InputEvent> queue;
    bool back = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    // A lifted pointer stays in the map as false, so readers must test the value, not whether the
    // id is present.
    std::map<int, bool> pointersDown;
    Engine::Vector2 lastPosition;
    std::string text;
    std::vector<std::pair<uint64_t, std::function<bool()>>> backHandlers;
    uint64_t nextBackHandler = 1;
};

InputState& State() {
    static InputState state;
    return state;
}

void Push(InputEvent e) { State().queue.push_back(std::move(e)); }

InputEvent Pointer(InputEvent::Type type, Engine::Vector2 p, int id) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = p;
    return e;
}

}  // namespace

void InputQueue::PointerDown(Engine::Vector2 s, int id) { Push(Pointer(InputEvent::Type::PointerDown, s, id)); }
void InputQueue::PointerMove(Engine::Vector2 s, int id) { Push(Pointer(InputEvent::Type::PointerMove, s, id)); }
void InputQueue::PointerUp(Engine::Vector2 s, int id) { Push(Pointer(InputEvent::Type::PointerUp, s, id)); }
// Canvas positions are converted when queued, not when drained, so the queue holds screen
// positions only.
void InputQueue::PointerDownCanvas(Engine::Vector2 c, int id) { PointerDown(Screen::CanvasToScreen(c), id); }
void InputQueue::PointerMoveCanvas(Engine::Vector2 c, int id) { PointerMove(Screen::CanvasToScreen(c), id); }
void InputQueue::PointerUpCanvas(Engine::Vector2 c, int id) { PointerUp(Screen::CanvasToScreen(c), id); }
void InputQueue::Back() { KeyDown(Key::Back); }
void InputQueue::KeyDown(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Push(std::move(e));
}
void InputQueue::TextInput(std::string text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(text);
    Push(std::move(e));
}
size_t InputQueue::Pending() { return State().queue.size(); }
// Leaves an empty queue behind, so events pushed while the caller works through the result wait
// for the next drain.
std::vector<InputEvent> InputQueue::Drain() { return std::exchange(State().queue, {}); }
void InputQueue::Clear() {
    // The back handlers belong to the surfaces that added them, not to the queued input.
    auto handlers = std::move(State().backHandlers);
    // The counter is carried over with the handlers. Restarting at 1 could give a new handler the
    // id of a kept one, and RemoveBackHandler would then remove both.
    uint64_t next = State().nextBackHandler;
    State() = InputState{};
    State().backHandlers = std::move(handlers);
    State().nextBackHandler = next;
}

bool Input::backPressed() { return State().back; }

uint64_t Input::AddBackHandler(std::function<bool()> handler) {
    InputState& s = State();
    uint64_t id = s.nextBackHandler++;
    s.backHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Input::RemoveBackHandler(uint64_t id) {
    auto& handlers = State().backHandlers;
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

// Asks the newest handler first and stops at the first that returns true: with A added before B, A
// is asked only if B declines.
bool Input::OfferBack() {
    // A copy: a handler may add or remove handlers while it runs.
    auto handlers = State().backHandlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
        if (it->second && it->second()) return true;
    return false;
}
// The button number is ignored and any pointer counts. A press and lift recorded in the same frame
// set both this and GetMouseButtonUp, while GetMouseButton no longer sees that pointer as down.
bool Input::GetMouseButtonDown(int) { return State().downThisFrame; }
bool Input::GetMouseButtonUp(int) { return State().upThisFrame; }
bool Input::GetMouseButton(int) {
    for (auto& [id, down] : State().pointersDown)
        if (down) return true;
    return false;
}
Engine::Vector2 Input::mousePosition() { return State().lastPosition; }
int Input::touchCount() {
    int n = 0;
    // Negative ids are not touches: with pointers -1 and 0 down, the count is 1.
    for (auto& [id, down] : State().pointersDown)
        if (down && id >= 0) ++n;
    return n;
}
const std::string& Input::inputString() { return State().text; }

// Held pointers and the last position are left alone, since a press can span many frames.
void Input::BeginFrame() {
    InputState& s = State();
    s.back = s.downThisFrame = s.upThisFrame = false;
    s.text.clear();
}

void Input::Record(const InputEvent& e) {
    InputState& s = State();
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            s.pointersDown[e.pointerId] = true;
            s.downThisFrame = true;
            s.lastPosition = e.position;
            break;
        case InputEvent::Type::PointerMove:
            s.lastPosition = e.position;
            break;
        case InputEvent::Type::PointerUp:
            s.pointersDown[e.pointerId] = false;
            s.upThisFrame = true;
            s.lastPosition = e.position;
            break;
        case InputEvent::Type::KeyDown:
            if (e.key == Key::Back || e.key == Key::Escape) s.back = true;
            break;
        case InputEvent::Type::Text:
            // Several text events in one frame are joined in the order they were recorded.
            s.text += e.text;
            break;
    }
}

}  // namespace UI
