/*
 * Fills two scrolling columns with pooled entries and keeps the minute and second found under each
 * column's centre. Scrolling, or the delayed pass after opening, casts a ray at the centre and
 * posts the entry it hits on that column's event. The entries restyle themselves in answer, and
 * the picked one calls SetTime, which stores its value. Gen has to run before there is anything to
 * select; Start calls it.
 */
#include "calls/waiting/ScheduleCaller.h"

#include <any>
#include <utility>

#include "ads/AdsManager.h"
#include "calls/waiting/ItemMinute.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/gui/Screen.h"
#include "platform/tween/Tweens.h"
#include "pooling/GameobjectExtension.h"
#include "pooling/PoolManager.h"

namespace {

constexpr int kMinuteEvent = static_cast<int>(EventID::SelectMinuteItem);
constexpr int kSecondEvent = static_cast<int>(EventID::SelectSecondItem);

// The MREC is the mediation network's; without it (content without ads) there is none to hide.
void HideMRECs() {
    if (AdsManager::instance) Engine::Guard("HideMRECs", [] { AdsManager::instance->HideMRECs(); });
}

}  // namespace

void ScheduleCaller::Start() {
    // References already set are kept; only the missing ones are looked up, the raycaster among
    // the parents.
    if (!m_EventSystem) m_EventSystem = UI::EventSystem::current();
    if (!m_Raycaster) m_Raycaster = GetComponentInParent<UI::GraphicRaycaster>();
    Engine::Ref<ScheduleCaller> self(this);
    if (btnCall) {
        btnCall->AddListener(
            [self] {
                HideMRECs();
                if (self) self->ClosePanel();
            },
            true);
    }
    if (btnback) {
        btnback->AddListener(
            [self] {
                HideMRECs();
                // The panel closes from the ad step's callback, and the weak reference is checked
                // there because the wheel may be gone by then.
                AdsManager::instance->ShowAdUnit(
                    [self] {
                        if (self) self->ClosePanel();
                    },
                    "back", nullptr, false);
            },
            true);
    }
    Gen();
}

ItemMinute* ScheduleCaller::Spawn(UI::RectTransform* container, int value, int index, int eventID) {
    Engine::GameObject* go = PoolManager::Instance()->SpawnObject(tfItemTime);
    if (!go || !container) return nullptr;
    GameobjectExtension::SetParent(go, container->gameObject());
    if (auto* rect = UI::RectTransform::Of(go)) {
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, itemHeight});
        // Anchored to the top edge, so entries go down by negative offsets: value -1 has index 0
        // and sits at 0, value 5 has index 6 and sits at -720 with the default height of 120.
        rect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(index)});
    }
    auto* item = go->GetComponent<ItemMinute>();
    if (!item) return nullptr;
    item->SetTime(value);
    // Must come before SetSchedule, which registers the listener under the event id held at that
    // moment; otherwise a second entry would listen to the minute column.
    item->SetEventID(eventID);
    item->SetSchedule(this);
    return item;
}

void ScheduleCaller::Gen() {
    // Start runs once, but a scene may also call this: the columns are filled only once.
    if (generated_) return;
    generated_ = true;
    int index = 0;
    for (int i = kFirstValue; i <= kLastValue; ++i, ++index) {
        if (ItemMinute* item = Spawn(tfContainerMinute.Get(), i, index, kMinuteEvent)) minuteItems_.emplace_back(item);
        if (ItemMinute* item = Spawn(tfContainerSecond.Get(), i, index, kSecondEvent)) secondItems_.emplace_back(item);
    }
    // After the loop index is the number of rows: -1 to 60 makes 62, so 7440 high at 120 each. The
    // containers need this full height for the scroll range to reach the last entry.
    float height = itemHeight * static_cast<float>(index);
    for (UI::RectTransform* container : {tfContainerMinute.Get(), tfContainerSecond.Get()}) {
        if (container) container->SetSizeDelta({container->sizeDelta().x, height});
    }
    // Any scroll of a column selects again under its centre.
    for (auto [scroll, eventID] :
         {std::pair{scrollMinute.Get(), kMinuteEvent}, std::pair{scrollSecond.Get(), kSecondEvent}}) {
        if (!scroll) continue;
        // The scroll view's own rectangle stays in place while its content moves, so its position
        // serves as the fixed point of selection.
        Engine::Ref<UI::RectTransform> centre(UI::RectTransform::Of(scroll->gameObject()));
        scroll->onValueChanged.AddListener(
            this, [this, centre, eventID = eventID](Engine::Vector2) { RaycastItem(centre.Get(), eventID); });
    }
}

void ScheduleCaller::RaycastItem(UI::RectTransform* scrollPos, int eventID) {
    if (!scrollPos || !m_Raycaster) return;
    m_PointerEventData = UI::PointerEventData{};
    m_PointerEventData.canvasPosition = scrollPos->position();
    // The raycaster is given screen coordinates, while the rectangle's position is in canvas
    // space.
    m_PointerEventData.position = UI::Screen::CanvasToScreen(m_PointerEventData.canvasPosition);
    std::vector<UI::RaycastResult> results;
    m_Raycaster->Raycast(m_PointerEventData.position, results);
    for (const UI::RaycastResult& hit : results) {
        Engine::GameObject* go = hit.gameObject.Get();
        if (!go) continue;
        // Hits without an ItemMinute, such as a background, are passed over. When nothing matches,
        // no event is posted and the last value stays.
        if (auto* item = go->GetComponent<ItemMinute>())
            EventDispatcher::Instance()->PostEvent(static_cast<EventID>(eventID), Engine::Ref<ItemMinute>(item));
    }
}

void ScheduleCaller::RaycastBoth() {
    if (scrollMinute) RaycastItem(UI::RectTransform::Of(scrollMinute->gameObject()), kMinuteEvent);
    if (scrollSecond) RaycastItem(UI::RectTransform::Of(scrollSecond->gameObject()), kSecondEvent);
}

void ScheduleCaller::OpenPanel() {
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    // 1 is the top of a vertical scroll, so the wheel opens at the blank end.
    if (scrollMinute) scrollMinute->SetVerticalNormalizedPosition(1);
    if (scrollSecond) scrollSecond->SetVerticalNormalizedPosition(1);
    // Opening again within the 0.25 s restarts the wait instead of leaving two selection passes
    // pending.
    raycastDelay_.Kill();
    Engine::Ref<ScheduleCaller> self(this);
    raycastDelay_ = Tween::DelayedCall(kRaycastDelay, [self] {
                        if (ScheduleCaller* wheel = self.Get()) wheel->RaycastBoth();
                    }).SetLink(this);
}

void ScheduleCaller::ClosePanel() { gameObject()->SetActive(false); }

void ScheduleCaller::SetTime(int eventID, int time) {
    // Called by the selected entry with its own event id, which tells the columns apart; an id of
    // neither column changes nothing.
    if (eventID == kSecondEvent) secondEstimate = time;
    else if (eventID == kMinuteEvent) minuteEstimate = time;
}
