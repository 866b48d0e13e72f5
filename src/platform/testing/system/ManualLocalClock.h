#pragma once
// The local date and time as a test sets it; it moves only when told to.

#include "platform/system/ILocalClock.h"

namespace Engine::System {

class ManualLocalClock : public ILocalClock {
public:
    ManualLocalClock() = default;
    explicit ManualLocalClock(LocalDateTime now) : now_(now) {}
    LocalDateTime Now() const override { return now_; }
    void Set(LocalDateTime now) { now_ = now; }
    void AdvanceSeconds(double seconds) { now_ = now_.AddMilliseconds(static_cast<int64_t>(seconds * 1000.0)); }

private:
    LocalDateTime now_ = LocalDateTime::Of(2026, 1, 1, 9, 0);
};

}  // namespace Engine::System
