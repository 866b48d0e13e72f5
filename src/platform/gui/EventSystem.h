#pragma once
// Turns the input queue into UI events once a frame (input phase): raycasts the topmost
// target under each pointer and delivers enter / exit, down / up / click, begin-drag / drag /
// end-drag and select / deselect to the first handler up the hierarchy; hands the back key
// and typed text on. Only the current (most recently enabled) event system processes input;
// without one the UI takes no pointer input.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/gui/EventData.h"
#include "platform/gui/InputQueue.h"

namespace UI {

class InputField;

class EventSystem : public Engine::Component {
    ENGINE_TYPE("EventSystem")
public:
    static EventSystem* current();

    Engine::GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(Engine::GameObject* go);
    // Screen pixels a pointer must move before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float v) { dragThreshold_ = v; }

    // Every hit of every canvas with a raycaster at the data's position, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    static std::vector<RaycastResult> RaycastAllAt(Engine::Vector2 screenPosition);
    // Whether a pointer is over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Drains the input queue and delivers the events (the frame system calls it).
    void Process();

    // What a pointer's last press reached, in whichever event system took it (a click may
    // load another scene with its own): the object that took the press, and whether the lift
    // made it a click. Only identities are kept (the objects may be gone since), so that a
    // driver can tell a tap that landed from one whose target moved away under the finger.
    struct PressReport {
        const Engine::GameObject* pressed = nullptr;
        std::string pressedPath;
        bool clicked = false;
    };
    static const PressReport& LastPress(int pointerId);

    // The input field that receives typed text.
    void SetFocusedInput(InputField* field);
    InputField* focusedInput() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };

    void PointerDown(int id, Engine::Vector2 pos);
    void PointerMove(int id, Engine::Vector2 pos);
    void PointerUp(int id, Engine::Vector2 pos);
    void Key(UI::Key key);
    void Text(const std::string& text);
    void UpdateRaycast(PointerEventData& data, Engine::Vector2 pos);
    void HandleEnterExit(PointerEventData& data, Engine::GameObject* newEnter);
    void ProcessDrag(PointerEventData& data);

    std::map<int, PointerState> pointers_;
    Engine::Ref<Engine::GameObject> selected_;
    Engine::Ref<Engine::Component> focusedInput_;
    float dragThreshold_ = 10;
    int systemId_ = 0;
};

}  // namespace UI
