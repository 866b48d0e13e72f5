/*
 * Hides the touch keyboard's input line at start, if a keyboard service exists.
 */
#include "letter/KeyboardManager.h"

#include "platform/engine/Service.h"
#include "platform/system/ITouchKeyboard.h"

void KeyboardManager::Start() {
    if (auto* keyboard = Engine::Service<Engine::System::ITouchKeyboard>::TryGet()) keyboard->SetHideInput(true);
}
