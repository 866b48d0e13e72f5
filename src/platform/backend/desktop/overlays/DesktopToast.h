#pragma once
// Toasts on the desktop: a `Toast` object near the bottom of the overlay canvas shows each
// message for two seconds of real time, one after the other; taps go through it to the app.

#include <string>

#include "platform/backend/desktop/overlays/OverlayCanvas.h"
#include "platform/system/IToast.h"

namespace Engine::System {

class ToastView;

class DesktopToast : public IToast {
public:
    static constexpr float kSeconds = 2.0f;

    explicit DesktopToast(OverlayCanvas& overlay) : overlay_(overlay) {}
    void Show(const std::string& message) override;

private:
    OverlayCanvas& overlay_;
    Ref<ToastView> view_;
};

}  // namespace Engine::System
