#pragma once
// A minimal wrapper over the device vibrator, as the knock-door game uses it.

#include "core/framework/MonoSingleton.h"

class vibrate : public MonoSingleton<vibrate> {
    ENGINE_TYPE("vibrate")
public:
    // The settings panel's vibration switch: off, nothing in the app vibrates the phone.
    static inline bool isOn = true;

    static void Vibrate(long milliseconds);
    static void Cancel();
    static bool isAndroid() { return true; }
};
