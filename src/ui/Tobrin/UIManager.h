#pragma once
// The screen and popup registry of the character-video scene: the same behaviour as the root
// UIManager, with a singleton slot of its own.

#include "ui/UIManagerBase.h"

namespace Tobrin {

class UIManager : public UIManagerBase<UIManager> {
    ENGINE_TYPE("Tobrin.UIManager")
};

}  // namespace Tobrin
