#include "calls/pickers/ScaryCharacterCallItem.h"

#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "ui/HUD.h"
#include "ui/UIBase.h"

void ScaryCharacterCallItem::OnClickItemHandle() {
    HUD* hud = HUD::Instance();
    if (!hud) return;
    if (hud->UpdateCharacterId(index)) {
        hud->OpenRequestScene();
        return;
    }
    // A character whose clips come from the server: the notice follows them and the call goes
    // on by itself once one is on the phone.
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    std::shared_ptr<CharacterConfig> config = characters ? characters->GetConfig(index) : nullptr;
    if (config && config->clip.empty() && !config->videoURL.empty()) {
        const int id = index;
        hud->ShowDownloadProgress(config->videoURL, config->nameCharacter, [id] {
            // Only from the list it was picked on: a screen opened since keeps its place.
            HUD* h = HUD::Instance();
            if (h && h->current.Get() == h->OtherCharacter.Get() && h->UpdateCharacterId(id)) h->OpenRequestScene();
        });
    } else {
        hud->ShowDownloadWaiting();
    }
    GiveBackPick();
}
