#pragma once
// The device's share sheet, as the app uses it: sharing hands the user to the sheet (and the
// app picked there), so the app-open ad manager is told first and the return from it earns no
// app-open ad.

#include "platform/system/IShareSheet.h"

class HandOverShareSheet : public Engine::System::IShareSheet {
public:
    explicit HandOverShareSheet(Engine::System::IShareSheet& device) : device_(device) {}

    Engine::System::Status Share(const Engine::System::ShareRequest& request) override;

private:
    Engine::System::IShareSheet& device_;
};
