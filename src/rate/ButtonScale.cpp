/*
 * Animates a target between two uniform scales from pointer events. Down and up set `_isDown`,
 * which exit and enter check, so a pointer that merely hovers changes nothing. Each change goes
 * through ScaleTo, which replaces the running tween.
 */
#include "rate/ButtonScale.h"

#include <cmath>

#include "platform/gui/RectTransform.h"
#include "platform/tween/Tween.h"

namespace Zeph::Rate {

void ButtonScale::Awake() {
    if (!_tfTarget) _tfTarget = GetComponent<UI::RectTransform>();
    if (UI::RectTransform* target = _tfTarget.Get()) target->SetLocalScale({_scaleValue.first, _scaleValue.first, 1});
}

void ButtonScale::ScaleTo(float scale) {
    _tween.Kill();
    UI::RectTransform* target = _tfTarget.Get();
    if (!target || _scaleSpeed <= 0) return;
    // Constant speed, not constant time: 1.0 to 1.1 at speed 1 takes 0.1 s, while a release at
    // 1.04 returns in 0.04 s.
    const float duration = std::fabs(scale - target->localScale().x) / _scaleSpeed;
    _tween = Tween::Scale(_tfTarget, scale, duration).SetEase(Tween::Ease::Linear).SetUpdate(true).SetLink(this);
}

void ButtonScale::OnPointerDown(UI::PointerEventData&) {
    _isDown = true;
    ScaleTo(_scaleValue.second);
}

void ButtonScale::OnPointerUp(UI::PointerEventData&) {
    _isDown = false;
    ScaleTo(_scaleValue.first);
}

void ButtonScale::OnPointerExit(UI::PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.first);
}

void ButtonScale::OnPointerEnter(UI::PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.second);
}

}  // namespace Zeph::Rate
