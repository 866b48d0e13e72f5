#pragma once
// The record of one tween, sequence or delayed call inside the tween manager. App code never
// sees it: it holds a Tween::Handle, which finds the record by slot and generation.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/PathType.h"

namespace Tween::detail {

// What a tween writes.
enum class Property : uint8_t {
    None,
    CanvasGroupAlpha,
    GraphicAlpha,
    GraphicColor,
    Position,
    LocalPosition,
    AnchoredPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    SizeDelta,
    FillAmount,
    Setter,    // a float through a getter and a setter
    Callback,  // a float from a given start handed to a callback
};

// How it moves.
enum class Motion : uint8_t {
    To,        // from the value at its start to the end value
    Shake,     // around the value at its start, back to it at the end
    Path,      // from the value at its start through a list of points
    Delay,     // nothing but time: a delayed call
    Sequence,  // its children on a timeline
};

// Axis bits of a vector property: a tween on one axis leaves the others to whoever sets them.
inline constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

// The value a tween animates: a float in x, a vector in x, y, z, a colour in all four.
struct Value {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Value() = default;
    constexpr Value(float x_, float y_, float z_, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Value(Engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Value(Engine::Vector2 v) : x(v.x), y(v.y) {}
    constexpr Value(Engine::Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    constexpr Value operator+(Value o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Value operator-(Value o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Value operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Value&) const = default;
    constexpr Engine::Vector3 xyz() const { return {x, y, z}; }
    constexpr Engine::Vector2 xy() const { return {x, y}; }
    constexpr Engine::Color color() const { return {x, y, z, w}; }
};

// What a sequence does at a place on its timeline: runs a child tween or calls a callback.
struct SequenceItem {
    double position = 0;
    uint32_t slot = 0;  // the child's slot; unused for a callback
    bool isCallback = false;
    bool fired = false;
    std::function<void()> callback;
};

// Whether an object handle still points at a live, not yet destroyed object.
enum class LinkKind : uint8_t { None, Component, GameObject, Other };

struct Link {
    Engine::HandleId id;
    LinkKind kind = LinkKind::None;
};

// Which of the per-frame callbacks are set, so that the walk need not look at the callbacks
// themselves, which sit apart from the fields it reads every frame.
inline constexpr uint8_t kListensStart = 1, kListensUpdate = 2, kListensStep = 4;

// What a handle asked for from inside the tween's own step; done once the step is over.
enum class Pending : uint8_t { None, Complete, CompleteAndKill, Rewind, Restart };

// What only some tweens use, kept out of the record so that the fields the walk reads every
// frame stay close together. Made with the first such use and kept when the slot is reused.
struct TweenExtras {
    // Path: the start (filled in when it starts) and the points, then the running length at
    // each sample along it, so that it moves at an even speed whatever the spacing of points.
    std::vector<Engine::Vector3> points;
    std::vector<float> lengths;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onKill;

    void Clear() {
        points.clear();
        lengths.clear();
        onStart = onUpdate = onStepComplete = onKill = nullptr;
    }
};

struct TweenCore {
    uint32_t generation = 1;  // bumped when the slot is freed; 0 is never used
    bool inUse = false;

    Property property = Property::None;
    Motion motion = Motion::To;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    PathType pathType = PathType::Linear;
    Pending pending = Pending::None;
    uint8_t axes = kAllAxes;
    uint8_t listeners = 0;
    bool ignoreTimeScale = false;
    bool started = false;    // start values captured
    bool announced = false;  // OnStart has run
    bool complete = false;   // reached the end of its last loop; OnComplete has been called
    bool killed = false;     // ended early, quietly
    bool nested = false;     // owned by a sequence, which steps it
    bool stepping = false;   // its step or one of its callbacks is running
    bool paused = false;     // time held until Play
    bool autoKill = true;    // ends once complete; otherwise it waits, held at its end
    bool isFrom = false;     // runs from the given value to the one the property had

    Link target;  // what it animates; kill by target finds it; its death ends the tween
    Link link;    // an owner whose death also ends it (callbacks that use the owner)
    long long createdFrame = 0;
    double delay = 0;
    double duration = 0;  // one loop
    double elapsed = 0;   // time since creation or the last restart, delay included
    double position = 0;  // the time since the delay it was last brought to, loops included
    int loops = 1;        // -1: until killed
    int completedLoops = 0;

    Value from;           // value at the start (shake: the resting value)
    Value to;             // value the curve runs to (rotations: along the shorter way)
    Value end;            // value written at the end
    uint64_t serial = 0;  // order of creation across the manager's life

    // Shake parameters; the turning points follow from the seed and angle drawn at its start.
    float strength = 0;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    int segments = 0;
    uint64_t seed = 0;
    float baseAngle = 0;

    // Sequence timeline: where the next append goes and where the last item went.
    double appendAt = 0;
    double lastItemAt = 0;
    double cursor = 0;  // the timeline time it was last brought to
    std::vector<SequenceItem> items;

    std::function<void()> onComplete;
    std::function<void(float)> setter;
    std::function<float()> getter;
    std::unique_ptr<TweenExtras> extras;

    TweenExtras& More() {
        if (!extras) extras = std::make_unique<TweenExtras>();
        return *extras;
    }

    // Back to a fresh record, keeping the generation and the buffers' capacity.
    void Reset() {
        property = Property::None;
        motion = Motion::To;
        ease = Ease::OutQuad;
        loopType = LoopType::Restart;
        pathType = PathType::Linear;
        pending = Pending::None;
        axes = kAllAxes;
        listeners = 0;
        ignoreTimeScale = started = announced = complete = killed = nested = stepping = paused = isFrom = false;
        autoKill = true;
        target = {};
        link = {};
        serial = 0;
        createdFrame = 0;
        delay = duration = elapsed = position = 0;
        loops = 1;
        completedLoops = 0;
        from = to = end = {};
        strength = 0;
        vibrato = 10;
        randomness = 90;
        fadeOut = true;
        segments = 0;
        seed = 0;
        baseAngle = 0;
        if (extras) extras->Clear();
        appendAt = lastItemAt = cursor = 0;
        items.clear();
        onComplete = nullptr;
        setter = nullptr;
        getter = nullptr;
    }

    // Ended: killed, or complete and not kept.
    bool Done() const { return killed || (complete && autoKill); }
    // Length of all its loops with the delay (one loop for endless ones, as inside a sequence).
    double Span() const { return delay + duration * (loops > 0 ? loops : 1); }
};

}  // namespace Tween::detail
