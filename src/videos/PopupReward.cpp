/*
 * Shows and hides the card by alpha and raycasts, and restarts its animation whenever a thumbnail
 * is set.
 */
#include "videos/PopupReward.h"

void PopupReward::OnShow() {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(1);
    canvasGroup->SetBlocksRaycasts(true);
}

void PopupReward::OnHide() {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0);
    canvasGroup->SetBlocksRaycasts(false);
}

void PopupReward::SetThump(const UI::Sprite& thumb) {
    if (thump) thump->SetSprite(thumb);
    if (animationShow) animationShow->Play("Reward", 0);
}

// Only closes the card; the lock itself is cleared in VideoManger.
void PopupReward::OnUnlockVideo(int) { OnHide(); }
