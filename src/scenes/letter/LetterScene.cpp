#include "scenes/letter/LetterScene.h"

#include "audio/AudioManager.h"
#include "core/assets/ContentCatalogues.h"
#include "letter/LetterPrefab.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/UIFactory.h"
#include "scenes/game/GameScene.h"
#include "ui/AdSlotFrame.h"
#include "ui/UIManager.h"

namespace Nocturo::Letter {

UIManager* BuildLetter() {
    UI::Factory::CreateEventSystem();
    UI::Canvas* canvas = UI::Factory::CreateCanvas("Canvas");
    UIManager* manager =
        LetterPrefab::Build(canvas->gameObject(), {ContentCatalogues::LetterBorders(), ContentCatalogues::Envelopes()});
    // The pages stand above the bottom ad slot whenever an ad may show there.
    AdSlotFrame* frame = AdSlotFrame::Create(canvas->gameObject());
    frame->Frame(canvas->gameObject()->Find("Letter"));
    frame->Refresh();
    return manager;
}

void BuildLetterScene(Engine::Scene&, const std::string& contentDir) {
    // Made when the app starts here; coming from the hub they are there already.
    Game::InstallManagers();
    Game::LoadSounds(contentDir);
    // The pages' sounds play from the first tap, also when the app starts here.
    if (AudioManager::HasInstance()) AudioManager::Instance()->OnInit();
    BuildLetter();
}

}  // namespace Nocturo::Letter
