#include "calls/pickers/ScaryCharacterCallItem.h"

#include "ui/HUD.h"

void ScaryCharacterCallItem::OnClickItemHandle() {
    HUD* hud = HUD::Instance();
    if (!hud) return;
    if (hud->UpdateCharacterId(index)) {
        hud->OpenRequestScene();
        return;
    }
    hud->ShowDownloadWaiting();
    GiveBackPick();
}
