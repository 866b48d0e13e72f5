#pragma once
// The layer above the app where the SDK stand-ins put their full-screen surfaces: interstitial,
// rewarded and app-open ads and the consent forms. One surface at a time. It holds what is on
// screen (so the UI layer can draw it and tests can read it) and routes taps on its named
// buttons (AdClose, AdCallToAction, ConsentAccept, ConsentDecline) to the surface's owner.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace Sdk {

enum class SdkOverlayKind { Interstitial, Rewarded, AppOpen, ConsentForm, PrivacyOptionsForm };

const char* ToString(SdkOverlayKind kind);

struct SdkOverlayButton {
    std::string name;  // the object name flows tap: "AdClose", "ConsentAccept", ...
    std::string label;
};

struct SdkOverlayView {
    SdkOverlayKind kind = SdkOverlayKind::Interstitial;
    std::string title;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string image;  // picture path below the content folder, or empty
    Engine::Color color = Engine::Color::gray();
    // Seconds left before a rewarded ad pays; negative when there is no countdown.
    float countdown = -1;
    std::vector<SdkOverlayButton> buttons;

    bool HasButton(const std::string& name) const;
};

class SdkOverlay {
public:
    using TapHandler = std::function<void(const std::string& button)>;

    bool IsShowing() const { return showing_; }
    // The surface on screen, or null.
    const SdkOverlayView* Current() const { return showing_ ? &view_ : nullptr; }
    // Puts a surface on screen. Returns its id, or 0 when another surface is showing.
    uint64_t Open(SdkOverlayView view, TapHandler onTap);
    // Taps a button of the surface on screen. False when nothing shows or it has no such button.
    bool Tap(const std::string& button);
    void SetCountdown(uint64_t id, float seconds);
    void SetButtonLabel(uint64_t id, const std::string& button, const std::string& label);
    // Takes the surface down if it is the one with this id.
    void Close(uint64_t id);
    // The id of the surface on screen, 0 when none: a new id is a new surface.
    uint64_t currentId() const { return showing_ ? currentId_ : 0; }
    // Grows whenever what is on screen changes, so a renderer knows when to redraw.
    uint64_t revision() const { return revision_; }

private:
    bool showing_ = false;
    uint64_t currentId_ = 0;
    uint64_t nextId_ = 1;
    uint64_t revision_ = 0;
    SdkOverlayView view_;
    TapHandler onTap_;
};

}  // namespace Sdk
