/*
 * Changes the picture of the flying envelope when another envelope is picked. Start subscribes to
 * ChangeEnvelope, and the handler loads the flying sprite named by the item the event carries.
 */
#include "letter/FlyingLetter.h"

#include "core/assets/CustomEnvelope.h"
#include "core/framework/EventDispatcher.h"
#include "ui/ContentSprite.h"

void FlyingLetter::Start() {
    EventDispatcher::Instance()->RegisterListener(
        EventID::ChangeEnvelope, EventCallback([this](const std::any& o) {
                                     // The pointer form of any_cast gives null for a payload of
                                     // another type, so such an event leaves the picture as it is.
                                     const EnvelopeItem* item = std::any_cast<EnvelopeItem>(&o);
                                     if (item && customFlyEnvelopeImg)
                                         customFlyEnvelopeImg->SetSprite(ContentSprite::Load(item->flyEnvelopeSprite));
                                 }).BoundTo(this));
}
