/*
 * Keeps at most one entry of gameModes visible and touchable. Start takes the first index from the
 * bottom bar's control, or 0 without one, and later ChangeGameMode events supply it as a boxed
 * int; both end in ShowOnly, where an index outside the list hides every group.
 */
#include "ui/GameModeSelect.h"

#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "ui/BottomNavControl.h"

void GameModeSelect::Start() {
    BottomNavControl* control = BottomNavControl::Instance();
    ShowOnly(control ? control->currentBottomNav : 0);
    EventDispatcher::Instance()->RegisterListener(
        EventID::ChangeGameMode, EventCallback([this](const std::any& o) { ChangeGameMode(o); }).BoundTo(this));
}

void GameModeSelect::ChangeGameMode(const std::any& o) {
    if (const int* index = std::any_cast<int>(&o)) ShowOnly(*index);
}

void GameModeSelect::ShowOnly(int index) {
    for (int i = 0; i < static_cast<int>(gameModes.size()); ++i) {
        UI::CanvasGroup* group = gameModes[i].Get();
        if (!group) continue;
        bool shown = i == index;
        group->SetAlpha(shown ? 1.f : 0.f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
        group->gameObject()->SetActive(shown);
    }
}
