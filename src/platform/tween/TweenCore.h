#pragma once
// The record of one tween, sequence or delayed call inside the tween manager. App code never
// sees it: it holds a Tween::Handle, which finds the record by slot and generation.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"

namespace Tween::detail {

// What a tween writes.
enum class Property : uint8_t {
    None,
    CanvasGroupAlpha,
    GraphicAlpha,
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
    Delay,     // nothing but time: a delayed call
    Sequence,  // its children on a timeline
};

// Axis bits of a vector property: a tween on one axis leaves the others to whoever sets them.
inline constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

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

struct TweenCore {
    uint32_t generation = 1;  // bumped when the slot is freed; 0 is never used
    bool inUse = false;

    Property property = Property::None;
    Motion motion = Motion::To;
    Ease ease = Ease::OutQuad;
    uint8_t axes = kAllAxes;
    bool ignoreTimeScale = false;
    bool started = false;    // start values captured
    bool complete = false;   // reached its end; OnComplete has been called
    bool killed = false;     // ended early, quietly
    bool nested = false;     // owned by a sequence, which steps it
    bool stepping = false;   // its step or one of its callbacks is running
    bool completeRequested = false;  // Kill(true) from inside its own step

    Link target;  // what it animates; kill by target finds it; its death ends the tween
    Link link;    // an owner whose death also ends it (callbacks that use the owner)
    uint32_t parent = 0;  // the sequence's slot when nested

    long long createdFrame = 0;
    double delay = 0;
    double duration = 0;
    double elapsed = 0;  // time since creation, delay included

    Engine::Vector3 from;   // value at the start (shake: the resting value)
    Engine::Vector3 to;     // value the curve runs to (rotations: along the shorter way)
    Engine::Vector3 end;    // value written at the end

    // Shake parameters, and the turning points generated at its start.
    float strength = 0;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    std::vector<Engine::Vector3> points;

    // Sequence timeline: where the next append goes and where the last item went.
    double appendAt = 0;
    double lastItemAt = 0;
    double cursor = 0;  // the timeline time it was last brought to
    std::vector<SequenceItem> items;

    std::function<void()> onComplete;
    std::function<void(float)> setter;
    std::function<float()> getter;

    // Back to a fresh record, keeping the generation and the buffers' capacity.
    void Reset() {
        property = Property::None;
        motion = Motion::To;
        ease = Ease::OutQuad;
        axes = kAllAxes;
        ignoreTimeScale = started = complete = killed = nested = stepping = completeRequested = false;
        target = {};
        link = {};
        parent = 0;
        createdFrame = 0;
        delay = duration = elapsed = 0;
        from = to = end = {};
        strength = 0;
        vibrato = 10;
        randomness = 90;
        fadeOut = true;
        points.clear();
        appendAt = lastItemAt = cursor = 0;
        items.clear();
        onComplete = nullptr;
        setter = nullptr;
        getter = nullptr;
    }

    bool Done() const { return killed || complete; }
};

}  // namespace Tween::detail
