/*
 * Switches opacity, input, raycast blocking and isShowing together, so the four agree. OnInit goes
 * through the virtual OnHide, so a subclass's own hiding runs at init too.
 */
#include "core/screens/ScreenBase.h"

void ScreenBase::OnInit() { OnHide(); }

void ScreenBase::OnShow() {
    cvGroup->SetAlpha(1);
    cvGroup->SetInteractable(true);
    cvGroup->SetBlocksRaycasts(true);
    isShowing = true;
}

void ScreenBase::OnHide() {
    cvGroup->SetAlpha(0);
    cvGroup->SetInteractable(false);
    cvGroup->SetBlocksRaycasts(false);
    isShowing = false;
}
