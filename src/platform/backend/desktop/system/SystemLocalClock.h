#pragma once
// The machine's wall clock in its time zone: the one place that reads it.

#include "platform/system/ILocalClock.h"

namespace Engine::System {

class SystemLocalClock : public ILocalClock {
public:
    LocalDateTime Now() const override;
};

}  // namespace Engine::System
