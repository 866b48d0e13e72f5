/*
 * Turns each call of the tweening library into one record in the manager and returns a handle to
 * it. Make fills in what all kinds share: target, end value, duration and axes. Paths, shakes,
 * callbacks, sequences and delays then write their own fields into the same record before the
 * handle goes out. Nothing is animated here: a record only says what to change, towards which
 * value and for how long. Making a tween takes the manager from Get, while killing, pausing and
 * counting use Find and return 0 when it gives none.
 */
#include "platform/tween/Tweens.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenTarget.h"

namespace Tween {

using detail::kAllAxes;
using detail::kAxisX;
using detail::kAxisY;
using detail::Motion;
using detail::Property;
using detail::TweenCore;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Runs while the arguments of Make or PropertyTween are evaluated, so a bad target throws before a
// record is created and none is left half filled in the manager.
template <class T>
T* Require(const Engine::Ref<T>& ref) {
    return &*ref;  // throws MissingReferenceError for a null or destroyed target
}

// A new record in the manager, filled in by the caller before the handle is made.
struct NewTween {
    TweenManager& manager;
    uint32_t slot;
    // Refers to the record inside the manager, not to a copy, so fields written through it after
    // Make belong to the tween the handle names.
    TweenCore& core;
    Handle handle() const { return MakeHandle(manager, slot); }
};

// The target may be null: setter, callback, sequence and delay records are made that way.
NewTween Make(const Engine::Object* target, Property property, Motion motion, detail::Value end, float duration,
              uint8_t axes = kAllAxes) {
    TweenManager& m = TweenManager::Get();
    uint32_t slot = m.Create(property, motion);
    TweenCore& t = m.At(slot);
    t.target = detail::MakeLink(target);
    t.end = end;
    // Negative durations become 0, and so does NaN, because the comparison is false for it: -0.5
    // gives 0, 0.3 stays 0.3.
    t.duration = duration > 0 ? duration : 0;
    t.axes = axes;
    return {m, slot, t};
}

Handle PropertyTween(const Engine::Object* target, Property property, detail::Value end, float duration,
                     uint8_t axes = kAllAxes) {
    return Make(target, property, Motion::To, end, duration, axes).handle();
}

// Shared by the three path calls, which differ only in the property. The end value stays empty
// because the points carry the route.
Handle MakePath(const Engine::Ref<UI::RectTransform>& rt, Property property, std::vector<Vector2>& points,
                float duration, PathType type) {
    NewTween n = Make(Require(rt), property, Motion::Path, {}, duration);
    n.core.pathType = type;
    // The first point is the start, read when the tween starts. Sizing the buffers now keeps
    // the start of the walk free of allocation.
    detail::TweenExtras& path = n.core.More();
    // Three given points reserve four entries: the empty one at index 0 holds the place of the
    // start, and the given points follow at 1 to 3.
    path.points.reserve(points.size() + 1);
    path.points.emplace_back();
    for (Vector2 p : points) path.points.emplace_back(p);
    // With the start in front there are as many runs as given points. Three points at, say, 10
    // samples a run reserve 3 * 10 + 1 = 31 lengths, one more than the samples.
    path.lengths.reserve(points.size() * static_cast<size_t>(detail::PathSamplesPerRun(type)) + 1);
    return n.handle();
}

// Like a path, a shake has no end value of its own; strength, vibrato, randomness and fadeOut
// describe the motion instead.
Handle MakeShake(const Engine::Ref<UI::RectTransform>& rt, Property property, float duration, float strength,
                 int vibrato, float randomness, bool fadeOut) {
    NewTween n = Make(Require(rt), property, Motion::Shake, {}, duration);
    n.core.ease = Ease::Linear;
    n.core.strength = strength;
    // Zero or a negative vibrato becomes 1, so later steps can count on at least one swing a
    // second.
    n.core.vibrato = vibrato > 0 ? vibrato : 1;
    n.core.randomness = randomness;
    n.core.fadeOut = fadeOut;
    return n.handle();
}

}  // namespace

// A single float travels in the first component, where Read and Write look for it; the zeros only
// fill the value.
Handle Fade(const Engine::Ref<UI::CanvasGroup>& group, float endAlpha, float duration) {
    return PropertyTween(Require(group), Property::CanvasGroupAlpha, {endAlpha, 0, 0}, duration);
}

Handle Fade(const Engine::Ref<UI::Graphic>& graphic, float endAlpha, float duration) {
    return PropertyTween(Require(graphic), Property::GraphicAlpha, {endAlpha, 0, 0}, duration);
}

// Passes all four channels as the end value, where the graphic's Fade above changes alpha alone.
Handle ColorTo(const Engine::Ref<UI::Graphic>& graphic, Engine::Color end, float duration) {
    return PropertyTween(Require(graphic), Property::GraphicColor, end, duration);
}

Handle Move(const Engine::Ref<UI::RectTransform>& rt, Vector2 end, float duration) {
    return PropertyTween(Require(rt), Property::Position, end, duration);
}

Handle LocalMove(const Engine::Ref<UI::RectTransform>& rt, Vector2 end, float duration) {
    return PropertyTween(Require(rt), Property::LocalPosition, end, duration);
}

Handle AnchorPos(const Engine::Ref<UI::RectTransform>& rt, Vector2 end, float duration) {
    return PropertyTween(Require(rt), Property::AnchoredPosition, end, duration);
}

// The 0 for y is never a goal: the mask limits writing to x, so an AnchorPosY tween can run on the
// same object at the same time.
Handle AnchorPosX(const Engine::Ref<UI::RectTransform>& rt, float endX, float duration) {
    return PropertyTween(Require(rt), Property::AnchoredPosition, {endX, 0, 0}, duration, kAxisX);
}

Handle AnchorPosY(const Engine::Ref<UI::RectTransform>& rt, float endY, float duration) {
    return PropertyTween(Require(rt), Property::AnchoredPosition, {0, endY, 0}, duration, kAxisY);
}

Handle Path(const Engine::Ref<UI::RectTransform>& rt, std::vector<Vector2> points, float duration, PathType type) {
    return MakePath(rt, Property::Position, points, duration, type);
}

Handle LocalPath(const Engine::Ref<UI::RectTransform>& rt, std::vector<Vector2> points, float duration, PathType type) {
    return MakePath(rt, Property::LocalPosition, points, duration, type);
}

Handle AnchorPath(const Engine::Ref<UI::RectTransform>& rt, std::vector<Vector2> points, float duration,
                  PathType type) {
    return MakePath(rt, Property::AnchoredPosition, points, duration, type);
}

Handle Scale(const Engine::Ref<UI::RectTransform>& rt, Vector3 end, float duration) {
    return PropertyTween(Require(rt), Property::LocalScale, end, duration);
}

// One factor for all three axes: an end of 2 becomes {2, 2, 2}.
Handle Scale(const Engine::Ref<UI::RectTransform>& rt, float end, float duration) {
    return Scale(rt, Vector3{end, end, end}, duration);
}

// Only z is taken from the angles: {10, 20, 90} gives the end value {0, 0, 90}.
Handle Rotate(const Engine::Ref<UI::RectTransform>& rt, Vector3 endEuler, float duration) {
    return PropertyTween(Require(rt), Property::Rotation, {0, 0, endEuler.z}, duration);
}

Handle LocalRotate(const Engine::Ref<UI::RectTransform>& rt, Vector3 endEuler, float duration) {
    return PropertyTween(Require(rt), Property::LocalRotation, {0, 0, endEuler.z}, duration);
}

Handle Size(const Engine::Ref<UI::RectTransform>& rt, Vector2 end, float duration) {
    return PropertyTween(Require(rt), Property::SizeDelta, end, duration);
}

// Masked like AnchorPosX: the height keeps its value and the 0 given for it is ignored.
Handle SizeX(const Engine::Ref<UI::RectTransform>& rt, float endWidth, float duration) {
    return PropertyTween(Require(rt), Property::SizeDelta, {endWidth, 0, 0}, duration, kAxisX);
}

Handle SizeY(const Engine::Ref<UI::RectTransform>& rt, float endHeight, float duration) {
    return PropertyTween(Require(rt), Property::SizeDelta, {0, endHeight, 0}, duration, kAxisY);
}

Handle FillAmount(const Engine::Ref<UI::Image>& image, float end, float duration) {
    return PropertyTween(Require(image), Property::FillAmount, {end, 0, 0}, duration);
}

// No start value is stored, since it comes from the getter later. Both functions are moved into
// the record, so whatever they refer to must outlive the tween.
Handle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    NewTween n = Make(nullptr, Property::Setter, Motion::To, {end, 0, 0}, duration);
    n.core.getter = std::move(getter);
    n.core.setter = std::move(setter);
    return n.handle();
}

// Unlike To, the start is fixed at the call, so no getter is needed. The callback takes the setter
// field, and Property::Callback tells the two kinds apart.
Handle Float(float from, float to, float duration, std::function<void(float)> onValue) {
    NewTween n = Make(nullptr, Property::Callback, Motion::To, {to, 0, 0}, duration);
    n.core.from = {from, 0, 0};
    n.core.setter = std::move(onValue);
    return n.handle();
}

Handle ShakeScale(const Engine::Ref<UI::RectTransform>& rt, float duration, float strength, int vibrato,
                  float randomness, bool fadeOut) {
    return MakeShake(rt, Property::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

Handle ShakeAnchorPos(const Engine::Ref<UI::RectTransform>& rt, float duration, float strength, int vibrato,
                      float randomness, bool fadeOut) {
    return MakeShake(rt, Property::AnchoredPosition, duration, strength, vibrato, randomness, fadeOut);
}

Handle ShakeRotation(const Engine::Ref<UI::RectTransform>& rt, float duration, float strength, int vibrato,
                     float randomness, bool fadeOut) {
    return MakeShake(rt, Property::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}

// The duration is 0 because the sequence is still empty. Linear replaces the default ease, which
// would otherwise bend the sequence's time on top of the eases of its tweens.
Sequence NewSequence() {
    NewTween n = Make(nullptr, Property::None, Motion::Sequence, {}, 0);
    n.core.ease = Ease::Linear;
    return MakeSequence(n.handle());
}

// The wait is the record's duration and the action its completion callback, so no property is
// involved. A negative delay counts as 0, through Make.
Handle DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale) {
    NewTween n = Make(nullptr, Property::None, Motion::Delay, {}, delay);
    n.core.ignoreTimeScale = ignoreTimeScale;
    n.core.onComplete = std::move(action);
    return n.handle();
}

// Null returns 0 instead of throwing as Require does; the check must come first because the
// target's handle is read below.
int Kill(const Engine::Object* target, bool complete) {
    if (!target) return 0;
    TweenManager* m = TweenManager::Find();
    return m ? m->KillTarget(target->handle(), complete) : 0;
}

namespace {

// Common path of the four calls below, with the same null rules as Kill; only the operation
// differs.
int ApplyToTarget(const Engine::Object* target, TweenManager::TargetOp op) {
    if (!target) return 0;
    TweenManager* m = TweenManager::Find();
    return m ? m->ApplyToTarget(target->handle(), op) : 0;
}

}  // namespace

int Rewind(const Engine::Object* target) { return ApplyToTarget(target, TweenManager::TargetOp::Rewind); }
int Restart(const Engine::Object* target) { return ApplyToTarget(target, TweenManager::TargetOp::Restart); }
int Pause(const Engine::Object* target) { return ApplyToTarget(target, TweenManager::TargetOp::Pause); }
int Play(const Engine::Object* target) { return ApplyToTarget(target, TweenManager::TargetOp::Play); }

// With no manager there is nothing to end, so the answer is 0.
int KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}

int ActiveCount() {
    TweenManager* m = TweenManager::Find();
    return m ? m->ActiveCount() : 0;
}

int RunningFiniteCount() {
    TweenManager* m = TweenManager::Find();
    return m ? m->RunningFiniteCount() : 0;
}

}  // namespace Tween
