/*
 * Wraps the platform's permission request and keeps the last answer in the HUD, so that a refusal
 * outlives the call that asked. Ask first rules out the cases that need no request, then sends one
 * whose answer is noted before the caller hears it.
 */
#include "calls/CameraPermission.h"

#include <string>

#include "platform/engine/Service.h"
#include "platform/system/IPermissionService.h"
#include "ui/HUD.h"

bool CameraPermission::Granted() {
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    return !permissions || permissions->HasPermission(Engine::System::kCameraPermission);
}

bool CameraPermission::Refused() {
    HUD* hud = HUD::Instance();
    // The live permission is checked first, so a camera allowed later no longer counts as refused,
    // even with the old flag still set.
    return !Granted() && hud && hud->cameraRefused;
}

void CameraPermission::NoteAnswer(bool granted) {
    if (HUD* hud = HUD::Instance()) hud->cameraRefused = !granted;
}

void CameraPermission::Ask(Engine::TaskScope& scope, std::function<void(bool)> answered) {
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    if (!permissions || Granted() || Refused()) {
        // Passes true when the camera is granted or there is no permission service, and false
        // after an earlier refusal.
        if (answered) answered(Granted());
        return;
    }
    auto answer = scope.Bind(std::function<void(bool)>([answered](bool granted) {
        NoteAnswer(granted);
        if (answered) answered(granted);
    }));
    Engine::System::PermissionCallbacks callbacks;
    callbacks.onGranted = [answer](const std::string&) { answer(true); };
    callbacks.onDenied = [answer](const std::string&) { answer(false); };
    callbacks.onDeniedAndDontAskAgain = [answer](const std::string&) { answer(false); };
    permissions->RequestPermission(Engine::System::kCameraPermission, std::move(callbacks));
}
