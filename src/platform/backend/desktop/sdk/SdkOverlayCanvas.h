#pragma once
// Puts the SDK overlay and the bottom ad slot into the UI tree, on a canvas above the app, so
// they are drawn, raycast and tapped like any other UI and flows find them by name:
//
//   SdkOverlay                      the canvas (survives scene changes)
//     BottomAd                      the banner or MREC on top of the bottom slot (a button)
//       Headline
//     Surface                       a full-screen ad or consent form; blocks taps to the app
//       Creative/Title, Creative/Body, Creative/Advertiser
//       Countdown                   a rewarded ad's seconds left
//       AdClose, AdCallToAction     the surface's buttons, named as the overlay names them
//       ConsentAccept, ConsentDecline
//
// A surface is built when it opens and updated in place while it shows (the countdown, button
// labels), so a finger that is down on a button is not lost to a rebuild.

#include <cstdint>

#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Sdk {

class SdkOverlayCanvas : public Engine::Component {
    ENGINE_TYPE("Sdk.SdkOverlayCanvas")
public:
    // Above every canvas of the app.
    static constexpr int kSortingOrder = 30000;

    // The overlay and the slot must outlive the frames this component runs in.
    static SdkOverlayCanvas* Create(SdkOverlay& overlay, BottomAdSlot& bottomSlot);
    void Bind(SdkOverlay* overlay, BottomAdSlot* bottomSlot);
    // Brings the tree in line with the overlay and the slot; runs every LateUpdate.
    void Sync();

protected:
    void LateUpdate() override { Sync(); }

private:
    void BuildSurface(const SdkOverlayView& view);
    void UpdateSurface(const SdkOverlayView& view);
    void BuildBottomAd(const BottomAdView& view);

    SdkOverlay* overlay_ = nullptr;
    BottomAdSlot* bottomSlot_ = nullptr;
    uint64_t surfaceId_ = 0;
    uint64_t overlayRevision_ = UINT64_MAX;
    uint64_t slotRevision_ = UINT64_MAX;
    Engine::Ref<Engine::GameObject> surface_;
    Engine::Ref<Engine::GameObject> bottomAd_;
};

}  // namespace Sdk
