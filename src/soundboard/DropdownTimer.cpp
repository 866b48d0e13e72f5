/*
 * Animates a drop-down panel and its arrow, and turns the chosen option into seconds and a label
 * text. A click opens or closes depending on isOpenDropdown, which changes only when an animation
 * has ended, not when it starts. Each tween has its own handle, killed before a new one starts, so
 * two never pull at the same property.
 */
#include "soundboard/DropdownTimer.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

// Fills only the references still unset: arrow and panel by object name, the label by component
// type.
void DropdownTimer::LoadComponents() {
    if (!arrow) {
        Engine::Log::Info("Debug arrow in {0}", GetTypeName());
        arrow = GetArrow();
    }
    if (!dropdownContent) {
        Engine::Log::Info("Debug dropdownContent in {0}", GetTypeName());
        dropdownContent = GetDropdownContent();
    }
    if (!label) {
        Engine::Log::Info("Debug label in {0}", GetTypeName());
        label = GetLabel();
    }
}

UI::RectTransform* DropdownTimer::GetArrow() { return UI::RectTransform::Of(gameObject()->Find("Arrow")); }

UI::RectTransform* DropdownTimer::GetDropdownContent() {
    return UI::RectTransform::Of(gameObject()->Find("DropdownContent"));
}

UI::Text* DropdownTimer::GetLabel() { return GetComponentInChildren<UI::Text>(true); }

void DropdownTimer::ClickDropdown() {
    if (isOpenDropdown) CloseDropdown();
    else OpenDropdown();
}

void DropdownTimer::OpenDropdown() {
    arrowTurn_.Kill();
    if (arrow) arrowTurn_ = Tween::LocalRotate(arrow, {0, 0, 180}, 0.1f).SetLink(this);
    // A close that has just finished may still have its delayed call pending; left alive, it would
    // mark the reopened panel as closed.
    closedMark_.Kill();
    if (!dropdownContent) return;
    dropdownContent->gameObject()->SetActive(true);
    panelMove_.Kill();
    panelSize_.Kill();
    // With the pivot in the middle, the open panel's top lies at -185 + 250 / 2 = -60, the closed
    // position, so it unrolls downward from there.
    panelMove_ = Tween::AnchorPosY(dropdownContent, kOpenPosY, 0.5f).SetEase(Tween::Ease::OutBounce).SetLink(this);
    panelSize_ = Tween::SizeY(dropdownContent, DROPDOWNCONTENTHEIGHT, 0.5f)
                     .SetEase(Tween::Ease::OutBounce)
                     .SetLink(this)
                     .OnComplete([this] { isOpenDropdown = true; });
}

void DropdownTimer::CloseDropdown() {
    arrowTurn_.Kill();
    if (arrow) arrowTurn_ = Tween::LocalRotate(arrow, {0, 0, 0}, 0.1f).SetLink(this);
    if (!dropdownContent) return;
    panelMove_.Kill();
    panelSize_.Kill();
    panelMove_ =
        Tween::AnchorPosY(dropdownContent, DROPDOWNCONTENTORIGINPOSY, 0.2f).SetEase(Tween::Ease::InBack).SetLink(this);
    panelSize_ = Tween::SizeY(dropdownContent, 0, 0.2f).SetEase(Tween::Ease::InBack).SetLink(this).OnComplete([this] {
        // Hidden only once folded, so the closing movement stays visible.
        if (dropdownContent) dropdownContent->gameObject()->SetActive(false);
        closedMark_.Kill();
        closedMark_ = Tween::DelayedCall(
                          0.2f, [this] { isOpenDropdown = false; }, true)
                          .SetLink(this);
    });
}

void DropdownTimer::ChangePivot(UI::RectTransform* rectTransform, Engine::Vector2 newPivot) {
    if (!rectTransform) return;
    const Engine::Vector2 size = rectTransform->rect().size();
    // Moving the pivot from 0.5 to 1 on a height of 200 adds 0.5 * 200 = 100 to the position,
    // which cancels the jump.
    const Engine::Vector2 shift = newPivot - rectTransform->pivot();
    rectTransform->SetPivot(newPivot);
    rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() +
                                       Engine::Vector2{shift.x * size.x, shift.y * size.y});
}

void DropdownTimer::ClickDropdownOption(int option) {
    // Option 3 gives 45 seconds. An index out of range keeps the previous value, yet the panel
    // still closes.
    if (option >= 0 && option < kOptions) valueDropdownTimer = option * kSecondsPerOption;
    CloseDropdown();
    if (label) label->SetText(valueDropdownTimer == 0 ? std::string("Off") : std::to_string(valueDropdownTimer) + "s");
}
