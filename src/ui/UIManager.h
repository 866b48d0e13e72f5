#pragma once
// The screen and popup registry of the Santa-letter and alphabet scenes.

#include "ui/UIManagerBase.h"

class UIManager : public UIManagerBase<UIManager> {
    ENGINE_TYPE("UIManager")
};
