/*
 * Handles one value of the time wheel: it formats the label, listens on the event bus and restyles
 * the entry when a selection is posted. The wheel posts the picked entry to its whole column; each
 * listening entry compares it with itself, and the match hands its value back to the wheel.
 */
#include "calls/waiting/ItemMinute.h"

#include <cstdio>
#include <string>

#include "calls/waiting/ScheduleCaller.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tweens.h"

void ItemMinute::SetTime(int i) {
    if (i == -1 || i == 60) {
        // Both blank ends count as zero, so resting on "--" gives the same time as resting on
        // "00".
        time_ = 0;
        if (tmpTime) tmpTime->SetText("--");
        return;
    }
    time_ = i;
    char label[16];
    std::snprintf(label, sizeof label, "%02d", i);
    if (tmpTime) tmpTime->SetText(label);
}

void ItemMinute::SetSchedule(ScheduleCaller* scheduleCaller) {
    schedule = scheduleCaller;
    EventDispatcher* bus = EventDispatcher::Instance();
    // A pooled entry joins a wheel again each time it is spawned: one registration at a time.
    if (listenedEvent_ >= 0) bus->RemoveListener(static_cast<EventID>(listenedEvent_), listener_);
    listener_ = EventCallback([this](const std::any& param) { SelectItem(param); }).BoundTo(this);
    // Kept apart from eventID, which SetEventID may change before the next registration; the old
    // listener must be removed from the event it was registered under.
    listenedEvent_ = eventID;
    bus->RegisterListener(static_cast<EventID>(eventID), listener_);
}

void ItemMinute::SelectItem(const std::any& param) {
    const auto* picked = std::any_cast<Engine::Ref<ItemMinute>>(&param);
    if (picked && picked->Get() == this) {
        Show(Look::Selected);
        if (ScheduleCaller* wheel = schedule.Get()) wheel->SetTime(eventID, time_);
    } else {
        Show(Look::Other);
    }
}

void ItemMinute::Show(Look look) {
    // The wheel posts on every scroll step; an entry that already looks right starts nothing.
    if (look == look_ || !tmpTime) return;
    look_ = look;
    bool selected = look == Look::Selected;
    Engine::Ref<UI::RectTransform> rect(UI::RectTransform::Of(tmpTime->gameObject()));
    Engine::Ref<UI::Graphic> label(tmpTime.Get());
    // A new pick can come within the 0.2 s of the last change, and two tweens would then pull the
    // same scale or colour different ways.
    Tween::Kill(rect);
    Tween::Kill(label);
    Tween::Scale(rect, selected ? kSelectedScale : kOtherScale, kSelectSeconds);
    Tween::ColorTo(label, selected ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.5f, 0.5f, 0.5f, 1), kSelectSeconds);
}
