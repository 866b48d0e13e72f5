#pragma once
// The preview's share button: it hands the video now previewed to the system's share sheet,
// after a grown-up has answered the gate (sharing leaves the app).

#include <string>

#include "platform/engine/Coroutine.h"
#include "ui/ButtonBase.h"

class ShareButton : public ButtonBase {
    ENGINE_TYPE("ShareButton")
public:
    static constexpr const char* kSubject = "Zar azu Rerora";

    std::string shareMessage;

    void Share();

protected:
    void Start() override;

private:
    Engine::IEnumerator IEShare();
    void Send();

    bool hooked_ = false;
    // The gate is asked or the sheet is open: a second tap does nothing.
    bool sharing_ = false;
};
