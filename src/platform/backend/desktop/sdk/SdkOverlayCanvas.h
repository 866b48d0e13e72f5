#pragma once
// Puts the SDK overlay and the bottom ad slot into the UI tree, on a canvas above the app, so
// they are drawn, raycast and tapped like any other UI and flows find them by name:
//
//   SdkOverlay                      the canvas (survives scene changes)
//     BottomAd                      the banner or MREC on top of the bottom slot (a button)
//       Headline, Picture, AdMark   the picture carries the headline when there is one
//     Surface                       a full-screen ad or consent form; blocks taps to the app
//       TopBar, AdMark              ads only: the bar with the "Ad" mark
//       Creative/Title, Creative/Body, Creative/Advertiser, Creative/Picture
//       Countdown                   a rewarded ad's seconds left
//       AdClose, AdCallToAction     the surface's buttons, named as the overlay names them
//       ConsentAccept, ConsentDecline
//
// A surface is built when it opens and updated in place while it shows (the countdown, button
// labels), so a finger that is down on a button is not lost to a rebuild. While a full-screen ad
// shows, the back key goes to it: it closes the ad when the ad has a close button, and never
// reaches the app behind.

#include <cstdint>
#include <string>

#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace UI {
class Image;
}

namespace Sdk {

class SdkOverlayCanvas : public Engine::Component {
    ENGINE_TYPE("Sdk.SdkOverlayCanvas")
public:
    // Above every canvas of the app.
    static constexpr int kSortingOrder = 30000;

    // The overlay and the slot must outlive the frames this component runs in. Pictures of
    // the creatives are read below pictureFolder; without one the ads show their texts only.
    static SdkOverlayCanvas* Create(SdkOverlay& overlay, BottomAdSlot& bottomSlot, std::string pictureFolder = {});
    void Bind(SdkOverlay* overlay, BottomAdSlot* bottomSlot);
    // Brings the tree in line with the overlay and the slot; runs every LateUpdate.
    void Sync();

    // The back key while a surface shows: true when an ad took it.
    bool OnBackKey();

protected:
    void LateUpdate() override { Sync(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    UI::Image* Picture(Engine::GameObject* parent, const std::string& image, Engine::Vector2 anchor,
                       Engine::Vector2 position, Engine::Vector2 size) const;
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
    std::string pictureFolder_;
    uint64_t backHandler_ = 0;
};

}  // namespace Sdk
