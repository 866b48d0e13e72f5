#pragma once
// A border of the list on the letter page: its icon; picking it puts the border on the letter
// (a locked one after a rewarded ad).

#include "core/assets/LetterBorder.h"
#include "letter/ChoiceEntry.h"

class ChoseBorder : public ChoiceEntry {
    ENGINE_TYPE("ChoseBorder")
public:
    static constexpr const char* kKind = "border";

    LetterBorderItem item;
    Engine::Ref<UI::Image> borderImage;

    ChoseBorder* InitData(const LetterBorderItem& border);
    void ChangeBorder();

protected:
    void Pick() override { ChangeBorder(); }

private:
    void Apply();
};
