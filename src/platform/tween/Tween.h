#pragma once
// Everything app code needs from the tweening library, in one include.

#include "platform/tween/Ease.h"
#include "platform/tween/Handle.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/PathType.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
