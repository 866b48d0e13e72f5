#pragma once
// The question before a saved video is deleted: "Delete" posts the confirmation on the bus
// (the row that asked answers it), "Cancel" only closes. It fades and scales in over the
// gallery, which stays the hub's current screen.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Handle.h"
#include "ui/ButtonBase.h"
#include "ui/UIBase.h"

class DeleteUI : public UIBase {
    ENGINE_TYPE("DeleteUI")
public:
    Engine::Ref<UI::RectTransform> mainFrame;
    Engine::Ref<ButtonBase> acceptButton;
    Engine::Ref<ButtonBase> denyButton;

    void Open() override;
    void Close() override;
    void Delete();
    void PhysicalBack() override { Close(); }

protected:
    void Start() override;

private:
    bool hooked_ = false;
    Tween::Handle fade_;
};
