#pragma once
// The minute/second wheel: two scrolling columns of pooled entries (--, 00 to 59, --). The
// entry under each column's centre is highlighted and its value remembered. The panel is
// built with the call request form, which takes its delay from its own choices; nothing
// opens the wheel yet.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/GraphicRaycaster.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/tween/Handle.h"
#include "ui/ButtonBase.h"

class ItemMinute;

class ScheduleCaller : public Engine::Component {
    ENGINE_TYPE("ScheduleCaller")
public:
    // The entries run from -1 to 60: the two ends are blank.
    static constexpr int kFirstValue = -1;
    static constexpr int kLastValue = 60;
    static constexpr float kRaycastDelay = 0.25f;

    // The entry template.
    const Engine::Prefab* tfItemTime = nullptr;
    Engine::Ref<UI::RectTransform> tfContainerMinute;
    Engine::Ref<UI::RectTransform> tfContainerSecond;
    Engine::Ref<UI::ScrollRect> scrollMinute;
    Engine::Ref<UI::ScrollRect> scrollSecond;
    Engine::Ref<UI::GraphicRaycaster> m_Raycaster;
    Engine::Ref<UI::EventSystem> m_EventSystem;
    UI::PointerEventData m_PointerEventData;
    int secondEstimate = 0;
    int minuteEstimate = 0;
    Engine::Ref<ButtonBase> btnCall;
    Engine::Ref<ButtonBase> btnback;
    // The height of one entry; entries are stacked from the top of their column.
    float itemHeight = 120;

    // Fills both columns from the pool and follows their scrolling.
    void Gen();
    void OpenPanel();
    void ClosePanel();
    // Selects the entries of the column under the centre of scrollPos.
    void RaycastItem(UI::RectTransform* scrollPos, int eventID);
    void SetTime(int eventID, int time);

    // The entries of a column, top to bottom (tests and the dump).
    const std::vector<Engine::Ref<ItemMinute>>& MinuteItems() const { return minuteItems_; }
    const std::vector<Engine::Ref<ItemMinute>>& SecondItems() const { return secondItems_; }

protected:
    void Start() override;

private:
    ItemMinute* Spawn(UI::RectTransform* container, int value, int index, int eventID);
    void RaycastBoth();

    std::vector<Engine::Ref<ItemMinute>> minuteItems_;
    std::vector<Engine::Ref<ItemMinute>> secondItems_;
    bool generated_ = false;
    Tween::Handle raycastDelay_;
};
