#pragma once
// How a tween that loops starts each loop after the first.

namespace Tween {

enum class LoopType {
    Restart,      // from its start again
    Yoyo,         // back the way it came, then forward again
    Incremental,  // on from where the last loop ended, by the same change
};

}  // namespace Tween
