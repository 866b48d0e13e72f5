/*
 * Shows one envelope item and, once LockedChoice::Open calls back, announces it as an event
 * instead of reaching for the views that display it.
 */
#include "letter/ChoseEnvelope.h"

#include "core/framework/EventDispatcher.h"
#include "letter/LockedChoice.h"
#include "ui/ContentSprite.h"

ChoseEnvelope* ChoseEnvelope::InitData(const EnvelopeItem& envelope) {
    item = envelope;
    if (envelopImage) envelopImage->SetSprite(ContentSprite::Load(item.envelopeSprite));
    ShowLock(kKind, item.id, item.isLock);
    return this;
}

void ChoseEnvelope::ChangeEnvelope() {
    Engine::Ref<ChoseEnvelope> self(this);
    LockedChoice::Open(kKind, item.id, item.isLock, [self] {
        if (self) self->Apply();
    });
}

void ChoseEnvelope::Apply() {
    ShowLock(kKind, item.id, item.isLock);
    MarkChosen();
    // Listeners must cast the payload to EnvelopeItem, the type of item; Envelop ignores anything
    // else.
    EventDispatcher::Instance()->PostEvent(EventID::ChangeEnvelope, item);
}
