#pragma once
// A minimal wrapper over the device vibrator, as the knock-door game uses it.

#include "core/framework/MonoSingleton.h"

class vibrate : public MonoSingleton<vibrate> {
    ENGINE_TYPE("vibrate")
public:
    static void Vibrate(long milliseconds);
    static void Cancel();
    static bool isAndroid() { return true; }
};
