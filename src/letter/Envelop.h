#pragma once
// The envelope on the send page: it shows the envelope the child picked.

#include <any>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"

class Envelop : public Engine::Component {
    ENGINE_TYPE("Envelop")
public:
    Engine::Ref<UI::Image> customEnvelopeImg;

    void ChangeEnvelope(const std::any& o);

protected:
    void Start() override;
};
