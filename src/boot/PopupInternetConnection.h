#pragma once
// The offline popup of a feature that needs the network (the videos): it shows by itself in
// the frame after the device loses its network and hides in the frame after it comes back.
// OK opens the Wi-Fi settings; "Not now" dismisses it, and a dismissed popup stays away for its
// feature until the network has come back, so it never holds the child on a screen.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ButtonBase;

class PopupInternetConnection : public Engine::Component {
    ENGINE_TYPE("PopupInternetConnection")
public:
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<ButtonBase> btnOk;
    Engine::Ref<ButtonBase> btnClose;
    bool isShow = false;
    // The feature this popup stands in front of; a dismissal holds for every popup of it.
    std::string feature;

    void OnShow();
    void OnHide();
    void OnBtnOkClicked();
    void OnBtnCloseClicked();

    // Builds the popup (hidden) over parent, for the feature named.
    static PopupInternetConnection* Build(Engine::GameObject* parent, const std::string& feature);
    // Forgets every dismissal (a new run of the app).
    static void ForgetDismissals();

protected:
    void Start() override;
    void Update() override;
};
