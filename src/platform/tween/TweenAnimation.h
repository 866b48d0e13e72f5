#pragma once
// A tween set up by data, as a scene configures one on an object (the bottom bar's icon
// animation, the letter's flight): what it animates, the end value, duration, ease, loops,
// delay, and whether it plays when the object is enabled. It animates its own object: the
// rect transform, the graphic, or (for fades, when there is one) the canvas group.
//
// The tween is kept after it ends, so Restart and Rewind work at any time. It pauses while
// the object is disabled; with playOnEnable it plays again when enabled. A component made and
// configured in code plays from its Start, so the fields set after AddComponent count.

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Handle.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/PathType.h"

namespace Tween {

class TweenAnimation : public Engine::Component {
    ENGINE_TYPE("Tween.TweenAnimation")
public:
    enum class Kind {
        AnchorPos,      // endValueV3 (x, y)
        LocalMove,      // endValueV3 (x, y)
        Scale,          // endValueV3
        LocalRotate,    // endValueV3.z, degrees
        Size,           // endValueV3 (x, y), the size delta
        Fade,           // endValueFloat
        Color,          // endValueColor
        FillAmount,     // endValueFloat
        ShakeScale,     // endValueFloat: strength
        ShakePosition,  // endValueFloat: strength, of the anchored position
        ShakeRotation,  // endValueFloat: strength, degrees
        Path,           // waypoints, of the anchored position
    };

    Kind animationType = Kind::Scale;
    Engine::Vector3 endValueV3{1, 1, 1};
    float endValueFloat = 0;
    Engine::Color endValueColor = Engine::Color::white();
    std::vector<Engine::Vector2> waypoints;
    PathType pathType = PathType::Linear;
    int vibrato = 10;       // shakes
    float randomness = 90;  // shakes
    float duration = 1;
    Tween::Ease easeType = Tween::Ease::OutQuad;  // shakes run linearly unless changed
    int loops = 1;                                // -1: until paused or killed
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool isFrom = false;  // runs from the end value to the one the object has
    bool ignoreTimeScale = false;
    bool playOnEnable = true;
    // Called when the tween reaches the end of its last loop (the scene's completion hook).
    std::function<void()> onComplete;

    // Makes the tween when there is none and lets it run; a paused one runs on, a running or
    // finished one is left as it is (calling it every frame changes nothing).
    void Play();
    void Pause();
    // From the start again, delay included.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    void Kill();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    // One loop's length (a path: the whole path).
    float GetDuration() const { return duration; }
    const Handle& tween() const { return tween_; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Handle Create();

    Handle tween_;
    bool started_ = false;
};

}  // namespace Tween
