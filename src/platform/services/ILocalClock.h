#pragma once
// The device's local date and time. Nothing else reads the wall clock: reminders and saved-video
// dates ask this service, so tests can set the date.

#include "platform/services/LocalDateTime.h"

namespace Engine {

class ILocalClock {
public:
    virtual ~ILocalClock() = default;
    virtual LocalDateTime Now() const = 0;
};

}  // namespace Engine
