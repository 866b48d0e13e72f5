#pragma once
// The hub's no-internet screen, opened by a button that needs the network when it is pressed
// offline. It lies over the screen the child was on (which stays the hub's current screen),
// closes itself when the network returns, and closing it asks the ad orchestrator to start its
// SDK and load its ads again. A feature's screen is offered once per offline spell: after the
// child closed it, pressing that feature's button again does nothing until the network has
// been back.

#include <set>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

class ButtonBase;

class NoInternetUI : public UIBase, public IInternetNotice {
    ENGINE_TYPE("NoInternetUI")
public:
    static constexpr float kScaleSeconds = 0.3f;

    Engine::Ref<UI::RectTransform> mainFrame;
    Engine::Ref<ButtonBase> btnOK;
    Engine::Ref<ButtonBase> btnClose;
    bool isShow = false;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    void PhysicalBack() override;
    void OnOkHandle();

    // Opens the screen for feature, unless the child already closed it for that feature while
    // the device stayed offline.
    void Offer(const std::string& feature) override;
    bool IsShown() const override { return isShow; }
    void Back() override { PhysicalBack(); }

    // Builds the screen (closed) under the hub.
    static NoInternetUI* Build(Engine::GameObject* hud);

protected:
    void Update() override;

private:
    std::string feature_;
    std::set<std::string> dismissed_;
};
