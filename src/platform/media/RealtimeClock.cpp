/*
 * Takes the clock's reading at construction as zero and rounds to whole nanoseconds; the clock
 * must outlive this object, which keeps only a pointer.
 */
#include "platform/media/RealtimeClock.h"

#include <cmath>

#include "platform/engine/Runtime.h"

namespace Engine::Media {

RealtimeClock::RealtimeClock() : RealtimeClock(Runtime::Current().clock()) {}

RealtimeClock::RealtimeClock(const IClock& clock) : clock_(&clock), origin_(clock.Now()) {}

long long RealtimeClock::timestamp() const { return std::llround((clock_->Now() - origin_) * 1e9); }

}  // namespace Engine::Media
