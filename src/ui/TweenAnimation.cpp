/*
 * Runs one tween at a time; a looping one is made anew by its own completion callback.
 */
#include "ui/TweenAnimation.h"

void TweenAnimation::Play() {
    if (playing_ || !create) return;
    playing_ = true;
    StartTween();
}

void TweenAnimation::Pause() {
    // Cleared first, so no completion restarts the loop.
    playing_ = false;
    tween_.Kill();
}

void TweenAnimation::StartTween() {
    ++starts_;
    tween_ = create();
    tween_.SetLink(this).OnComplete([this] {
        if (playing_ && loop)
            StartTween();
        else
            playing_ = false;
    });
}
