#pragma once
// An envelope of the list on the send page: its picture; picking it tells the envelope view
// and the flying letter (a locked one after a rewarded ad).

#include "core/assets/CustomEnvelope.h"
#include "letter/ChoiceEntry.h"

class ChoseEnvelope : public ChoiceEntry {
    ENGINE_TYPE("ChoseEnvelope")
public:
    static constexpr const char* kKind = "envelope";

    EnvelopeItem item;
    Engine::Ref<UI::Image> envelopImage;

    ChoseEnvelope* InitData(const EnvelopeItem& envelope);
    void ChangeEnvelope();

protected:
    void Pick() override { ChangeEnvelope(); }

private:
    void Apply();
};
