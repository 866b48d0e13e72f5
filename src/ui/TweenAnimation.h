#pragma once
// A tween set up by the prefab (an icon that bounces, a dot that pulses), played and paused on
// request. The tween is made when it plays; pausing ends it where it is, and playing again
// starts it afresh from there. A looping one starts over each time it completes.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/tween/Handle.h"

class TweenAnimation : public Engine::Component {
    ENGINE_TYPE("TweenAnimation")
public:
    // Makes the tween; set by the prefab.
    std::function<Tween::Handle()> create;
    bool loop = false;

    // Nothing when it is playing already.
    void Play();
    void Pause();
    bool IsPlaying() const { return playing_; }
    // How many times the tween has been started.
    int starts() const { return starts_; }

protected:
    void OnDisable() override { Pause(); }

private:
    void StartTween();

    Tween::Handle tween_;
    bool playing_ = false;
    int starts_ = 0;
};
