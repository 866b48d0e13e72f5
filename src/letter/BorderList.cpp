/*
 * Builds the border row through ChoiceList::Fill and keeps references to the entries; a call
 * without a catalogue leaves filled_ unset, so a later one can still fill.
 */
#include "letter/BorderList.h"

#include "letter/ChoiceList.h"

void BorderList::OnInit() { SetupButtonData(); }

void BorderList::SetupButtonData() {
    if (filled_ || !letterBorder) return;
    filled_ = true;
    for (ChoseBorder* entry : ChoiceList::Fill<ChoseBorder>(itemBorder, tfContent.Get(), letterBorder->Data))
        entries_.emplace_back(entry);
}
