#pragma once
// The desktop has no share sheet: sharing shows the folder that holds the file in the
// desktop's file viewer, so the user can take it from there.

#include "platform/backend/desktop/system/DesktopOpener.h"
#include "platform/system/IShareSheet.h"

namespace Engine::System {

class DesktopShareSheet : public IShareSheet {
public:
    explicit DesktopShareSheet(DesktopOpener opener) : opener_(std::move(opener)) {}
    // Fails when there is no file or a file is missing.
    Status Share(const ShareRequest& request) override;

private:
    DesktopOpener opener_;
};

}  // namespace Engine::System
