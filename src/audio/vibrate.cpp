/*
 * Hands vibration requests to the platform's vibrator service when there is one; the switch blocks
 * new vibrations but not Cancel, so a running one can still be stopped.
 */
#include "audio/vibrate.h"

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/IVibrator.h"

void vibrate::Vibrate(long milliseconds) {
    if (!isOn) return;
    if (auto* vibrator = Engine::Service<Engine::System::IVibrator>::TryGet()) {
        vibrator->Vibrate(milliseconds);
    } else {
        Engine::Log::Warning("vibrate: no vibrator on this device");
    }
}

void vibrate::Cancel() {
    if (auto* vibrator = Engine::Service<Engine::System::IVibrator>::TryGet()) vibrator->Cancel();
}
