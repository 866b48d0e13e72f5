/*
 * Switches the call screen to the hub's current skin: Init hides every overlay, then shows the one
 * at the app id, sets its voice mode and gives it the character's name and picture.
 */
#include "calls/calling/SetUpVoiceCall.h"

#include "calls/calling/UIVoiceCall.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/Log.h"
#include "ui/HUD.h"

void SetUpVoiceCall::Init(bool isActive) {
    HUD* hud = HUD::Instance();
    if (!hud) return;
    appID = hud->currentAppId;
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    config = characters ? characters->GetConfig(hud->characterCallID) : nullptr;
    for (auto& overlay : UIList)
        if (overlay) overlay->gameObject()->SetActive(false);
    // With three overlays, ids 0 to 2 pass. Any other id leaves all overlays hidden and
    // currentUIVoiceCall unchanged.
    if (appID < 0 || appID >= static_cast<int>(UIList.size()) || !UIList[appID]) {
        Engine::Log::Error("No voice overlay for app {0}", appID);
        return;
    }
    currentUIVoiceCall = UIList[appID];
    currentUIVoiceCall->gameObject()->SetActive(true);
    currentUIVoiceCall->TurnOnCamera(isActive);
    if (config) currentUIVoiceCall->Init(config->nameCharacter, config->ImageCharacter);
}

void SetUpVoiceCall::OpenVoiceCallScene(bool isActive) {
    if (currentUIVoiceCall) currentUIVoiceCall->TurnOnCamera(isActive);
}
