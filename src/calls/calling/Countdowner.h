#pragma once
// A countdown in seconds that the call screens run down frame by frame: the call time ticks
// each time it runs out.

#include "platform/engine/Time.h"

struct Countdowner {
    float countdown = 0;

    void StartCd(float t) { countdown = t; }
    // Runs the countdown down by the frame's time while it is above 0.
    void Cd() { Cd(Engine::Time::deltaTime()); }
    void Cd(float deltaTime) {
        if (countdown > 0) countdown -= deltaTime;
    }
    bool IsOut() const { return countdown <= 0; }
    bool IsCd() const { return countdown > 0; }
    void Addtime(float t) { countdown += t; }
    void EndImmediate() { countdown = 0; }
    float Countdown() const { return countdown; }
};
