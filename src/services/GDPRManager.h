#pragma once
// The consent step that remote configuration starts once its values are in. Asking for consent
// and starting the second ad network come with the consent screen; until then StartRequest
// only records that it was asked, so the start-up order can already be followed and tested.

#include "platform/engine/Component.h"

class GDPRManager : public Engine::Component {
    ENGINE_TYPE("GDPRManager")
public:
    // Raised when the consent step has finished; the boot sequence waits for it.
    bool isDoneFetch = false;

    virtual void StartRequest();
    int requestCount() const { return requestCount_; }

private:
    int requestCount_ = 0;
};
