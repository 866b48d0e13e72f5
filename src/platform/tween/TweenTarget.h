#pragma once
// How a tween reads and writes the property it animates, and whether the objects it depends
// on are still alive. Kept apart from the manager so that the walk reads as timing only.

#include "platform/engine/Object.h"
#include "platform/tween/TweenCore.h"

namespace Tween::detail {

Link MakeLink(const Engine::Object* object);
// False once the object is destroyed or marked for destruction; true for an empty link.
bool IsAlive(const Link& link);

// The current value of the tween's property (floats in x, angles in z, colours in all four).
Value Read(TweenCore& t);
// Writes a value to the tween's property; axes outside the tween's mask keep their value.
void Write(TweenCore& t, Value value);

}  // namespace Tween::detail
