#pragma once
// Permissions on the desktop. The first request for a permission shows a dialog over the app
// (`PermissionAllow`, `PermissionDeny`, `PermissionDenyForever`); the answer is kept in the
// settings store. A granted permission, or one refused for good, answers later requests at
// once (on the next frame) without a dialog; a plain refusal asks again next time, as the
// phone does.

#include <string>
#include <vector>

#include "platform/backend/desktop/overlays/OverlayCanvas.h"
#include "platform/system/IPermissionService.h"
#include "platform/system/ISettingsStore.h"

namespace Engine::System {

class DesktopPermissionService : public IPermissionService {
public:
    static constexpr const char* kKeyPrefix = "permission_";

    DesktopPermissionService(ISettingsStore& settings, OverlayCanvas& overlay);
    ~DesktopPermissionService() override;

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission, PermissionCallbacks callbacks) override;

    // The dialog's buttons, and automation (grant without the dialog): answers every waiting
    // request for the permission and closes the dialog.
    void Answer(const std::string& permission, PermissionAnswer answer);
    bool IsDialogShown() const;
    // The permission the dialog asks for, or empty.
    const std::string& DialogPermission() const { return dialogFor_; }

private:
    struct Waiting {
        std::string permission;
        PermissionCallbacks callbacks;
    };
    enum Stored { NotAsked = 0, Granted = 1, Denied = 2, DeniedForever = 3 };

    Stored StoredAnswer(const std::string& permission) const;
    void ShowNextDialog();
    void CloseDialog();

    ISettingsStore& settings_;
    OverlayCanvas& overlay_;
    std::vector<Waiting> waiting_;
    Ref<GameObject> dialog_;
    std::string dialogFor_;
};

}  // namespace Engine::System
