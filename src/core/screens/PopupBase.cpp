/*
 * Shows and hides a popup through its group's alpha, starting hidden; canvasGroup must be set
 * before OnInit.
 */
#include "core/screens/PopupBase.h"

void PopupBase::OnInit() { OnHide(); }

void PopupBase::OnShow() { canvasGroup->SetAlpha(1); }

void PopupBase::OnHide() { canvasGroup->SetAlpha(0); }
