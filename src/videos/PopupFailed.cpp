/*
 * Shows and hides the card through alpha and raycasts, and records the state even without a canvas
 * group.
 */
#include "videos/PopupFailed.h"

void PopupFailed::OnShow() {
    shown_ = true;
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(1);
    canvasGroup->SetBlocksRaycasts(true);
}

void PopupFailed::OnHide() {
    shown_ = false;
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0);
    canvasGroup->SetBlocksRaycasts(false);
}
