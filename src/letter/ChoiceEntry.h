#pragma once
// What a border entry and an envelope entry share: the button that picks it, the padlock of
// a locked one and the ring that marks the one chosen.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "pooling/PoolElement.h"

class ChoiceEntry : public PoolElement {
    ENGINE_TYPE("ChoiceEntry")
public:
    Engine::Ref<UI::Button> button;
    Engine::Ref<Engine::GameObject> lockObj;
    Engine::Ref<UI::Image> selectedMark;

    // Rings this entry and un-rings its brothers in the list.
    void MarkChosen();
    void SetChosen(bool chosen);
    // Shows the padlock while the entry is locked.
    void ShowLock(const std::string& kind, const std::string& id, bool isLock);
    // Nothing to refresh: an entry shows its item from InitData on.
    void Refresh() {}

protected:
    void Start() override;
    // The entry's button was pressed.
    virtual void Pick() = 0;
};
