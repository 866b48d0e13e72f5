#pragma once
// The envelopes the Santa letter can be sent in: the picture in the list and on the send
// page, and the same envelope with wings for its flight.

#include <string>
#include <vector>

#include "core/assets/ContentRef.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/system/Json.h"

struct EnvelopeItem {
    std::string id;
    ContentRef envelopeSprite;
    ContentRef flyEnvelopeSprite;
    bool isLock = false;
};
ENGINE_JSON_FIELDS(EnvelopeItem, id, envelopeSprite, flyEnvelopeSprite, isLock)

class CustomEnvelope : public Engine::ScriptableObject {
    ENGINE_TYPE("CustomEnvelope")
public:
    std::vector<EnvelopeItem> data;
};
