/*
 * Finds the parts before resetting values, so ResetValue() can use them.
 */
#include "ui/SetupBehaviour.h"

void SetupBehaviour::Reset() {
    LoadComponents();
    ResetValue();
}

void SetupBehaviour::Awake() {
    LoadComponents();
    ResetValue();
}
