#include "letter/FlyLetterAnim.h"

void FlyLetterAnim::PlayAnim() {
    playAnim = true;
    if (scaleAnim) scaleAnim->Restart();
    if (path) path->Restart();
}

float FlyLetterAnim::GetDuration() const { return path ? path->GetDuration() : 0; }

bool FlyLetterAnim::IsFlying() const { return path && path->IsPlaying(); }

void FlyLetterAnim::Update() {
    if (!playAnim) return;
    // Playing an animation on its way changes nothing; the flight is never started again here.
    if (scaleAnim) scaleAnim->Play();
    if (path) path->Play();
    if (path && path->tween().IsComplete()) playAnim = false;
}
