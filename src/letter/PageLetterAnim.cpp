/*
 * Fades the canvas group from clear to full over two seconds.
 */
#include "letter/PageLetterAnim.h"

#include "platform/tween/Tween.h"

void PageLetterAnim::ShowFlyingLetter() {
    if (!animCanvasGroup) return;
    animCanvasGroup->SetAlpha(0);
    Tween::Fade(animCanvasGroup, 1, 2).SetUpdate(true);
}
