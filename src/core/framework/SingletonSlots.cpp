/*
 * Keeps the callbacks that empty the singleton slots and runs them in the order registered. They
 * stay in the list, so ResetAll works again for each fresh run.
 */
#include "core/framework/SingletonSlots.h"

#include <vector>

namespace SingletonSlots {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void RegisterReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll() {
    // A reset must not lead to RegisterReset: growing the vector would invalidate this loop's
    // iterators.
    for (auto& reset : Resets()) reset();
}

}  // namespace SingletonSlots
