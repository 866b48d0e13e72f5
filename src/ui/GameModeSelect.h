#pragma once
// Shows the panel of the selected bottom tab: one group per tab, indexed by tab id.

#include <any>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"

class GameModeSelect : public Engine::Component {
    ENGINE_TYPE("GameModeSelect")
public:
    std::vector<Engine::Ref<UI::CanvasGroup>> gameModes;

    // Shows only the group whose index the argument boxes; any other argument is ignored.
    void ChangeGameMode(const std::any& o);

protected:
    void Start() override;

private:
    void ShowOnly(int index);
};
