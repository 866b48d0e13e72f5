#pragma once
// The flying envelope, with wings: it shows the envelope the child picked.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"

class FlyingLetter : public Engine::Component {
    ENGINE_TYPE("FlyingLetter")
public:
    Engine::Ref<UI::Image> customFlyEnvelopeImg;

protected:
    void Start() override;
};
