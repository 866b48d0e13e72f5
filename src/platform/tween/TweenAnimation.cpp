/*
 * Builds a tween from the component's fields and ties it to the component's life. Create picks the
 * tween function by kind, then applies the shared settings; Play and Restart call it only when no
 * tween is active, and otherwise drive the one already held. Start and OnEnable share started_,
 * which keeps the first enable from playing before the fields are set. Disabling pauses the tween
 * and destroying kills it.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tweens.h"

namespace Tween {

using Engine::Vector2;

namespace {

const char* KindName(TweenAnimation::Kind kind) {
    switch (kind) {
        case TweenAnimation::Kind::AnchorPos:
            return "AnchorPos";
        case TweenAnimation::Kind::LocalMove:
            return "LocalMove";
        case TweenAnimation::Kind::Scale:
            return "Scale";
        case TweenAnimation::Kind::LocalRotate:
            return "LocalRotate";
        case TweenAnimation::Kind::Size:
            return "Size";
        case TweenAnimation::Kind::Fade:
            return "Fade";
        case TweenAnimation::Kind::Color:
            return "Color";
        case TweenAnimation::Kind::FillAmount:
            return "FillAmount";
        case TweenAnimation::Kind::ShakeScale:
            return "ShakeScale";
        case TweenAnimation::Kind::ShakePosition:
            return "ShakePosition";
        case TweenAnimation::Kind::ShakeRotation:
            return "ShakeRotation";
        case TweenAnimation::Kind::Path:
            return "Path";
    }
    return "?";
}

bool IsShake(TweenAnimation::Kind kind) {
    return kind == TweenAnimation::Kind::ShakeScale || kind == TweenAnimation::Kind::ShakePosition ||
           kind == TweenAnimation::Kind::ShakeRotation;
}

}  // namespace

Handle TweenAnimation::Create() {
    auto* rt = GetComponent<UI::RectTransform>();
    auto* graphic = GetComponent<UI::Graphic>();
    auto* group = GetComponent<UI::CanvasGroup>();
    auto* image = GetComponent<UI::Image>();
    const Vector2 end2(endValueV3.x, endValueV3.y);
    Handle h;
    // Doubles as the failure flag: it stays null when the needed component was found, and
    // otherwise holds the word for the warning.
    const char* missing = nullptr;
    switch (animationType) {
        case Kind::AnchorPos:
            if (rt) h = AnchorPos(rt, end2, duration);
            else missing = "rect transform";
            break;
        case Kind::LocalMove:
            if (rt) h = LocalMove(rt, end2, duration);
            else missing = "rect transform";
            break;
        case Kind::Scale:
            if (rt) h = Scale(rt, endValueV3, duration);
            else missing = "rect transform";
            break;
        case Kind::LocalRotate:
            if (rt) h = LocalRotate(rt, endValueV3, duration);
            else missing = "rect transform";
            break;
        case Kind::Size:
            if (rt) h = Size(rt, end2, duration);
            else missing = "rect transform";
            break;
        case Kind::Fade:
            // A canvas group fades the whole object, as the scene means when it has one.
            if (group) h = Tween::Fade(group, endValueFloat, duration);
            else if (graphic) h = Tween::Fade(graphic, endValueFloat, duration);
            else missing = "canvas group or graphic";
            break;
        case Kind::Color:
            if (graphic) h = ColorTo(graphic, endValueColor, duration);
            else missing = "graphic";
            break;
        case Kind::FillAmount:
            if (image) h = Tween::FillAmount(image, endValueFloat, duration);
            else missing = "image";
            break;
        case Kind::ShakeScale:
            // Shakes take the duration before the strength, the reverse of the value tweens; both
            // are floats, so swapped arguments would still compile.
            if (rt) h = Tween::ShakeScale(rt, duration, endValueFloat, vibrato, randomness);
            else missing = "rect transform";
            break;
        case Kind::ShakePosition:
            if (rt) h = ShakeAnchorPos(rt, duration, endValueFloat, vibrato, randomness);
            else missing = "rect transform";
            break;
        case Kind::ShakeRotation:
            if (rt) h = Tween::ShakeRotation(rt, duration, endValueFloat, vibrato, randomness);
            else missing = "rect transform";
            break;
        case Kind::Path:
            if (rt) h = AnchorPath(rt, waypoints, duration, pathType);
            else missing = "rect transform";
            break;
    }
    // The handle is still empty here, so each later Play tries again and repeats the warning until
    // the component is there.
    if (missing) {
        Engine::Log::Warning("Tween: the {0} animation of {1} needs a {2}", KindName(animationType),
                             gameObject()->name(), missing);
        return h;
    }
    // Shakes keep their own linear default unless the data asks for another ease.
    if (!IsShake(animationType) || easeType != Ease::OutQuad) h.SetEase(easeType);
    // Without auto-kill a completed tween is not Done, so its record stays for Restart and Rewind.
    // The link ends it if this component dies.
    h.SetLoops(loops, loopType).SetDelay(delay).SetUpdate(ignoreTimeScale).SetAutoKill(false).SetLink(this);
    // The callback holds a Ref and looks the component up when it runs, so it does nothing once
    // that is gone. It also reads onComplete then, so a hook assigned after the tween was made
    // still counts.
    Engine::Ref<TweenAnimation> self(this);
    h.OnComplete([self] {
        if (TweenAnimation* a = self.Get(); a && a->onComplete) a->onComplete();
    });
    // This writes the end value to the object at once, before any delay has passed. A fade with
    // endValueFloat 0 on a group at alpha 1 drops to 0 now and then runs up to 1. Shakes and paths
    // are refused with a warning.
    if (isFrom) h.From();
    return h;
}

// The end value, duration, ease and loops are read only in Create, so changing them while a tween
// is held has no effect until it is killed and made anew.
void TweenAnimation::Play() {
    if (!tween_.IsActive()) tween_ = Create();
    else tween_.Play();
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Restart() {
    // A new tween starts from the value the property has now; an existing one goes back to the
    // start value it captured.
    if (!tween_.IsActive()) tween_ = Create();
    else tween_.Restart();
}

void TweenAnimation::Rewind() { tween_.Rewind(); }

void TweenAnimation::Kill() { tween_.Kill(); }

void TweenAnimation::OnEnable() {
    // Before Start the fields may still be being set; Start plays it then.
    if (!started_ || !playOnEnable) return;
    // Play would leave a finished tween at its end, so that one needs Restart. One paused part way
    // runs on: disabled 0.4 s into a 1 s tween, it has 0.6 s left.
    if (tween_.IsComplete()) tween_.Restart();
    else Play();
}

void TweenAnimation::Start() {
    // Set even when playOnEnable is off, so that turning it on later works from the next enable.
    started_ = true;
    // A tween that code made before Start is left as it is, even if paused.
    if (playOnEnable && !tween_.IsActive()) Play();
}

// Pauses whatever playOnEnable says; with it off, the tween stays held after enabling until Play
// or Restart is called.
void TweenAnimation::OnDisable() { tween_.Pause(); }

void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace Tween
