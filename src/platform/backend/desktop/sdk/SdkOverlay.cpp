/*
 * Keeps the state of the single full-screen surface: Open fills it and hands out an id, Tap passes
 * button names to the owner's handler, and Close clears it. Later changes must carry that id, so
 * an owner whose surface is gone cannot alter its successor. Each visible change raises the
 * revision that renderers compare.
 */
#include "platform/backend/desktop/sdk/SdkOverlay.h"

#include <algorithm>

namespace Sdk {

const char* ToString(SdkOverlayKind kind) {
    switch (kind) {
        case SdkOverlayKind::Interstitial:
            return "interstitial";
        case SdkOverlayKind::Rewarded:
            return "rewarded";
        case SdkOverlayKind::AppOpen:
            return "appOpen";
        case SdkOverlayKind::ConsentForm:
            return "consentForm";
        case SdkOverlayKind::PrivacyOptionsForm:
            return "privacyOptionsForm";
    }
    return "unknown";
}

bool SdkOverlayView::HasButton(const std::string& name) const {
    return std::any_of(buttons.begin(), buttons.end(), [&](const auto& b) { return b.name == name; });
}

uint64_t SdkOverlay::Open(SdkOverlayView view, TapHandler onTap) {
    // A second surface is refused, not queued; ids start at 1, so 0 can mean failure.
    if (showing_) return 0;
    showing_ = true;
    currentId_ = nextId_++;
    view_ = std::move(view);
    onTap_ = std::move(onTap);
    ++revision_;
    return currentId_;
}

bool SdkOverlay::Tap(const std::string& button) {
    if (!showing_ || !view_.HasButton(button)) return false;
    // The handler may close this surface and open another; keep it alive for the call.
    TapHandler handler = onTap_;
    if (handler) handler(button);
    return true;
}

void SdkOverlay::SetCountdown(uint64_t id, float seconds) {
    if (!showing_ || id != currentId_) return;
    // An unchanged value leaves the revision alone and so causes no redraw.
    if (view_.countdown != seconds) {
        view_.countdown = seconds;
        ++revision_;
    }
}

void SdkOverlay::SetButtonLabel(uint64_t id, const std::string& button, const std::string& label) {
    if (!showing_ || id != currentId_) return;
    for (auto& b : view_.buttons)
        if (b.name == button && b.label != label) {
            b.label = label;
            ++revision_;
        }
}

void SdkOverlay::Close(uint64_t id) {
    if (!showing_ || id != currentId_) return;
    showing_ = false;
    onTap_ = nullptr;
    // Resetting the view also drops its buttons and texts; the revision still grows, so the
    // renderer notices the removal.
    view_ = SdkOverlayView{};
    ++revision_;
}

}  // namespace Sdk
