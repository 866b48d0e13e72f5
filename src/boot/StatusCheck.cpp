/*
 * Chains three delayed calls, each started by the one before, so the texts change at 4, 7 and 9
 * seconds.
 */
#include "boot/StatusCheck.h"

#include "platform/tween/Tweens.h"

namespace {
constexpr float kFirst = 4, kSecond = 3, kThird = 2;
}

void StatusCheck::Awake() {
    OnchangeStatusByTime(kFirst, [this] {
        Show(kConfig);
        OnchangeStatusByTime(kSecond, [this] {
            Show(kAds);
            OnchangeStatusByTime(kThird, [this] { Show(kResources); });
        });
    });
}

void StatusCheck::OnchangeStatusByTime(float seconds, std::function<void()> action) {
    // The link ties the delayed call to this component, because the actions passed in capture it.
    Tween::DelayedCall(seconds, std::move(action), true).SetLink(this);
}

void StatusCheck::Show(const char* text) {
    if (UI::Text* label = tmpStatus.Get()) label->SetText(text);
}
