#pragma once
// The borders under the letter, from the border catalogue; the first open one starts chosen.

#include <vector>

#include "core/assets/LetterBorder.h"
#include "letter/ChoseBorder.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"

class BorderList : public Engine::Component {
    ENGINE_TYPE("BorderList")
public:
    const LetterBorder* letterBorder = nullptr;
    const Engine::Prefab* itemBorder = nullptr;
    Engine::Ref<UI::RectTransform> tfContent;

    // Fills the list once.
    void OnInit();
    void SetupButtonData();
    const std::vector<Engine::Ref<ChoseBorder>>& entries() const { return entries_; }

private:
    std::vector<Engine::Ref<ChoseBorder>> entries_;
    bool filled_ = false;
};
