#pragma once
// The other half of the bottom slot: the mobile-ads network's collapsible banner with its
// timers, and the overlay that frames the MREC for a few seconds before handing the slot back
// to the mediation banner. The orchestrator drives it through this interface, reached through
// the service locator; while none is provided, those steps do nothing.

class IBottomAdRotation {
public:
    virtual ~IBottomAdRotation() = default;
    // Removes the collapsible banner (if any) and stops its reload and change timers.
    virtual void DestroyBanner() = 0;
    // (Re)starts the reload timer that brings the MREC overlay back after the banner's time.
    virtual void SetCountReloadBanner() = 0;
    // Shows the MREC overlay, which later gives the slot back to the mediation banner.
    virtual void ShowMRECOverlay() = 0;
};
