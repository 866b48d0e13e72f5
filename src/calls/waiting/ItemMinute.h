#pragma once
// One entry of the minute/second wheel: a value and its label. It listens on the bus for its
// column's selection event; the entry named by the event grows and turns white, the others of
// the column shrink and turn grey.

#include <any>

#include "core/framework/EventDispatcher.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"
#include "pooling/PoolElement.h"

class ScheduleCaller;

class ItemMinute : public PoolElement {
    ENGINE_TYPE("ItemMinute")
public:
    static constexpr float kSelectedScale = 1.1f;
    static constexpr float kOtherScale = 0.8f;
    static constexpr float kSelectSeconds = 0.2f;

    int time_ = 0;
    Engine::Ref<UI::Text> tmpTime;
    // SelectMinuteItem or SelectSecondItem.
    int eventID = static_cast<int>(EventID::SelectMinuteItem);
    Engine::Ref<ScheduleCaller> schedule;

    // -1 and 60 are the blank ends of the wheel: "--", standing for 0.
    void SetTime(int i);
    // Joins the wheel and listens for its column's selection event.
    void SetSchedule(ScheduleCaller* scheduleCaller);
    void SetEventID(int id) { eventID = id; }
    // param: the selected entry (an Engine::Ref<ItemMinute>).
    void SelectItem(const std::any& param);

private:
    enum class Look { Unset, Selected, Other };
    void Show(Look look);

    EventCallback listener_;
    int listenedEvent_ = -1;
    Look look_ = Look::Unset;
};
