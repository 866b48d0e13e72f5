/*
 * Vibrate and Cancel append to one list of Call records, so a test can compare the exact sequence
 * as well as count the vibrations.
 */
#pragma once
// A vibrator for tests: every call in order, as text ("vibrate 1000 -1", "cancel").

#include <string>
#include <vector>

#include "platform/system/IVibrator.h"

namespace Engine::System {

class FakeVibrator : public IVibrator {
public:
    struct Call {
        bool cancel = false;
        long milliseconds = 0;
        int amplitude = kDefaultAmplitude;
        // Compares all three fields; a cancel matches Call{true} because Cancel records the
        // default values for the other two.
        bool operator==(const Call&) const = default;
    };

    void Vibrate(long milliseconds, int amplitude = kDefaultAmplitude) override {
        calls.push_back({false, milliseconds, amplitude});
    }
    void Cancel() override { calls.push_back({true, 0, kDefaultAmplitude}); }

    int VibrationCount() const {
        int count = 0;
        // Cancels are skipped: vibrate, cancel, vibrate counts as 2.
        for (const Call& call : calls) count += call.cancel ? 0 : 1;
        return count;
    }

    std::vector<Call> calls;
};

}  // namespace Engine::System
