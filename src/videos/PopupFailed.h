#pragma once
// The card that says a video could not be fetched, with a button to try again. It is shown and
// hidden by the player; it takes touches only while shown.

#include "core/screens/PopupBase.h"

class PopupFailed : public PopupBase {
    ENGINE_TYPE("PopupFailed")
public:
    void OnShow() override;
    void OnHide() override;
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};
