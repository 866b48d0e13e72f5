#include "ui/HUD.h"

#include "platform/engine/Log.h"
#include "ui/UIBase.h"

void HUD::OpenHome() {
    if (!Home) {
        Engine::Log::Warning("OpenHome: the hub has no home screen");
        return;
    }
    if (current == Home) return;
    current = Home;
    Home->Open();
}
