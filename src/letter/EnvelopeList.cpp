/*
 * Fills the envelope row through ChoiceList::Fill, at most once, and not before the catalogue is
 * set.
 */
#include "letter/EnvelopeList.h"

#include "letter/ChoiceList.h"

void EnvelopeList::SetupButtonData() {
    if (filled_ || !customEnvelope) return;
    filled_ = true;
    for (ChoseEnvelope* entry : ChoiceList::Fill<ChoseEnvelope>(itemEnvelope, tfContent.Get(), customEnvelope->data))
        entries_.emplace_back(entry);
}
