#pragma once
// The tweening library's entry points: tweens of UI properties on a target, float tweens,
// shakes, sequences, delayed calls, and killing by target or all at once.
//
// Every tween runs on game time (scaled by the time scale) unless SetUpdate(true) puts it on
// real time, starts in the frame after the one it was made in, and eases out-quad unless SetEase says
// otherwise (shakes run linearly: their strength already fades). A tween of a property starts
// from the value the property has when the tween starts (after its delay) and ends exactly on
// the end value. When its target is destroyed the tween ends quietly: no write, no OnComplete.
//
// A null or destroyed target throws Engine::MissingReferenceError, as using the reference
// would; the frame loop logs it like any other error in app code.

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Handle.h"
#include "platform/tween/PathType.h"
#include "platform/tween/Sequence.h"

namespace UI {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace UI

namespace Tween {

// Fades: a canvas group's alpha, or the alpha of a graphic's colour (images, texts, raw images).
Handle Fade(const Engine::Ref<UI::CanvasGroup>& group, float endAlpha, float duration);
Handle Fade(const Engine::Ref<UI::Graphic>& graphic, float endAlpha, float duration);
// The whole colour of a graphic (image, text, raw image), alpha included; each channel stays
// in [0, 1] when an ease overshoots.
Handle ColorTo(const Engine::Ref<UI::Graphic>& graphic, Engine::Color end, float duration);

// Moves of the pivot: in canvas units, in the parent's space, or of the anchored position.
Handle Move(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector2 end, float duration);
Handle LocalMove(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector2 end, float duration);
Handle AnchorPos(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector2 end, float duration);
Handle AnchorPosX(const Engine::Ref<UI::RectTransform>& rt, float endX, float duration);
Handle AnchorPosY(const Engine::Ref<UI::RectTransform>& rt, float endY, float duration);

// Paths: from where the pivot is when the tween starts through every point in turn, in
// canvas units, in the parent's space, or of the anchored position. The duration is that of
// the whole path and the pivot moves at an even speed along it, so long runs take longer.
Handle Path(const Engine::Ref<UI::RectTransform>& rt, std::vector<Engine::Vector2> points, float duration,
            PathType type = PathType::Linear);
Handle LocalPath(const Engine::Ref<UI::RectTransform>& rt, std::vector<Engine::Vector2> points, float duration,
                 PathType type = PathType::Linear);
Handle AnchorPath(const Engine::Ref<UI::RectTransform>& rt, std::vector<Engine::Vector2> points, float duration,
                  PathType type = PathType::Linear);

Handle Scale(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector3 end, float duration);
Handle Scale(const Engine::Ref<UI::RectTransform>& rt, float end, float duration);

// Rotations about z (the z of the Euler angles), in world or local space, the shorter way round.
Handle Rotate(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector3 endEuler, float duration);
Handle LocalRotate(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector3 endEuler, float duration);

// The size delta, or one axis of it.
Handle Size(const Engine::Ref<UI::RectTransform>& rt, Engine::Vector2 end, float duration);
Handle SizeX(const Engine::Ref<UI::RectTransform>& rt, float endWidth, float duration);
Handle SizeY(const Engine::Ref<UI::RectTransform>& rt, float endHeight, float duration);

Handle FillAmount(const Engine::Ref<UI::Image>& image, float end, float duration);

// A float read through a getter when the tween starts and written through a setter each frame.
// It has no target: link it to the owner of the getter and setter (SetLink or SetTarget).
Handle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
// A float from a given start to an end, handed to a callback each frame.
Handle Float(float from, float to, float duration, std::function<void(float)> onValue);

// Shakes around the value at the start and back to it: strength is the largest offset (scale
// units, canvas units, degrees), vibrato the turning points per second, randomness how far
// (0 to 180 degrees) each swing may stray from straight back, fadeOut shrinks the swings to 0.
Handle ShakeScale(const Engine::Ref<UI::RectTransform>& rt, float duration, float strength = 1, int vibrato = 10,
                  float randomness = 90, bool fadeOut = true);
Handle ShakeAnchorPos(const Engine::Ref<UI::RectTransform>& rt, float duration, float strength = 100, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Handle ShakeRotation(const Engine::Ref<UI::RectTransform>& rt, float duration, float strength = 90, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

// An empty sequence; fill it before the next frame.
Sequence NewSequence();

// Runs action after delay seconds: of real time by default, of game time when ignoreTimeScale
// is false. Kill-all ends it; the engine's timed sequences and Invoke are not affected.
Handle DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale = true);

// Kills every tween whose target is the object (tweens inside sequences stop touching it,
// their sequences go on). Returns how many were ended.
int Kill(const Engine::Object* target, bool complete = false);
template <class T>
int Kill(const Engine::Ref<T>& target, bool complete = false) {
    return Kill(static_cast<const Engine::Object*>(target.Get()), complete);
}
// Rewinds (start values back, paused), restarts, pauses or plays every tween on the object
// and every sequence holding one, as a whole. Returns how many were reached.
int Rewind(const Engine::Object* target);
int Restart(const Engine::Object* target);
int Pause(const Engine::Object* target);
int Play(const Engine::Object* target);
template <class T>
int Rewind(const Engine::Ref<T>& target) {
    return Rewind(static_cast<const Engine::Object*>(target.Get()));
}
template <class T>
int Restart(const Engine::Ref<T>& target) {
    return Restart(static_cast<const Engine::Object*>(target.Get()));
}
template <class T>
int Pause(const Engine::Ref<T>& target) {
    return Pause(static_cast<const Engine::Object*>(target.Get()));
}
template <class T>
int Play(const Engine::Ref<T>& target) {
    return Play(static_cast<const Engine::Object*>(target.Get()));
}

// Kills every tween, sequence and delayed call of the library.
int KillAll(bool complete = false);

// Tweens, sequences and delayed calls that are running or waiting to start.
int ActiveCount();
// Tweens and sequences that animate something and will end by themselves (not endless loops,
// paused tweens or delayed calls).
int RunningFiniteCount();

}  // namespace Tween
