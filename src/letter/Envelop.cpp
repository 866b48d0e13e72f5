/*
 * Listens for ChangeEnvelope events, as posted by ChoseEnvelope, and puts the picked item's sprite
 * on the image.
 */
#include "letter/Envelop.h"

#include "core/assets/CustomEnvelope.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "ui/ContentSprite.h"

void Envelop::Start() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::ChangeEnvelope, EventCallback([this](const std::any& o) { ChangeEnvelope(o); }).BoundTo(this));
}

void Envelop::ChangeEnvelope(const std::any& o) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event is ignored.
    const EnvelopeItem* item = std::any_cast<EnvelopeItem>(&o);
    if (!item) return;
    if (customEnvelopeImg) customEnvelopeImg->SetSprite(ContentSprite::Load(item->envelopeSprite));
    Engine::Log::Info("Change envelope");
}
