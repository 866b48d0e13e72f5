#pragma once
// The machine's wall clock in its time zone: the one place that reads it.

#include "platform/services/ILocalClock.h"

namespace Engine {

class SystemLocalClock : public ILocalClock {
public:
    LocalDateTime Now() const override;
};

}  // namespace Engine
