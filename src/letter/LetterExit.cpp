/*
 * Leaves the letter for the main scene, selecting the Santa tab first if the tab bar exists.
 */
#include "letter/LetterExit.h"

#include "platform/engine/SceneManager.h"
#include "ui/BottomNavControl.h"

namespace LetterExit {

void ToSantaTab() {
    if (BottomNavControl* tabs = BottomNavControl::Instance()) tabs->SetCurrent(kSantaTab);
    Engine::SceneManager::LoadScene("Game");
}

}  // namespace LetterExit
