#pragma once
// The flight of the envelope: a scale animation and a path animation played together. Each
// PlayAnim starts the flight once from its beginning; while it flies it goes on by itself.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenAnimation.h"

class FlyLetterAnim : public Engine::Component {
    ENGINE_TYPE("FlyLetterAnim")
public:
    Engine::Ref<Tween::TweenAnimation> scaleAnim;
    Engine::Ref<Tween::TweenAnimation> path;
    // Set while the flight is on.
    bool playAnim = false;

    void PlayAnim();
    // The seconds of the path.
    float GetDuration() const;
    // Whether the flight is on its way.
    bool IsFlying() const;

protected:
    void Update() override;
};
