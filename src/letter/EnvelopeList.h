#pragma once
// The envelopes of the send page, from the envelope catalogue; the first open one starts chosen.

#include <vector>

#include "core/assets/CustomEnvelope.h"
#include "letter/ChoseEnvelope.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"

class EnvelopeList : public Engine::Component {
    ENGINE_TYPE("EnvelopeList")
public:
    const CustomEnvelope* customEnvelope = nullptr;
    const Engine::Prefab* itemEnvelope = nullptr;
    Engine::Ref<UI::RectTransform> tfContent;

    void OnInit() { SetupButtonData(); }
    // Fills the list once.
    void SetupButtonData();
    const std::vector<Engine::Ref<ChoseEnvelope>>& entries() const { return entries_; }

private:
    std::vector<Engine::Ref<ChoseEnvelope>> entries_;
    bool filled_ = false;
};
