/*
 * Hands the chosen orientation to the screen service, if there is one.
 */
#include "boot/SceenOrientation.h"

#include "platform/engine/Service.h"

void SceenOrientation::Start() {
    if (auto* screen = Engine::Service<Engine::System::IScreenOrientation>::TryGet())
        screen->SetOrientation(orientation);
}
