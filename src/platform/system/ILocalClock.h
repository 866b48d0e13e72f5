#pragma once
// The device's local date and time. Nothing else reads the wall clock: reminders and saved-video
// dates ask this service, so tests can set the date.

#include "platform/system/LocalDateTime.h"

namespace Engine::System {

class ILocalClock {
public:
    virtual ~ILocalClock() = default;
    virtual LocalDateTime Now() const = 0;
};

}  // namespace Engine::System
