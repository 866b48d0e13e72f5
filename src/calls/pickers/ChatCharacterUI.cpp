/*
 * Walks the catalogue in order and adds one pooled row for each entry that passes both filters.
 */
#include "calls/pickers/ChatCharacterUI.h"

void ChatCharacterUI::SpawnList() {
    ScaryCharacterAsset* characters = Asset();
    if (!characters) return;
    for (const auto& entry : characters->dataList) {
        if (!entry || entry->index == -1) continue;
        // An entry is dropped only when its script reference is empty and has no path either; a
        // path alone keeps the row.
        if (!entry->questionAndAnswerAsset && entry->questionAndAnswerAsset.path.empty()) continue;
        AddItem(entry);
    }
}
