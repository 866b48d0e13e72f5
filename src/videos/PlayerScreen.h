#pragma once
// The player's own screen in the scene's registry: the back key does what the back button does.

#include "core/screens/ScreenBase.h"

class PlayerScreen : public ScreenBase {
    ENGINE_TYPE("PlayerScreen")
public:
    // The player is the scene's only screen: it shows from the start.
    void OnInit() override { OnShow(); }
    bool OnBack() override;
};
