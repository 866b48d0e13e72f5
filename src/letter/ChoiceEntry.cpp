/*
 * Connects the button to the subclass's Pick and switches the ring and the padlock, which
 * subclasses refresh after a pick.
 */
#include "letter/ChoiceEntry.h"

#include "letter/LockedChoice.h"

void ChoiceEntry::Start() {
    if (!button) return;
    Engine::Ref<ChoiceEntry> self(this);
    button->onClick.AddListener(this, [self] {
        if (self) self->Pick();
    });
}

void ChoiceEntry::SetChosen(bool chosen) {
    if (selectedMark) selectedMark->gameObject()->SetActive(chosen);
}

void ChoiceEntry::MarkChosen() {
    // The ring is exclusive among the children of one parent, so the entries of a list must be
    // direct siblings; children without a ChoiceEntry are passed over.
    if (Engine::GameObject* list = gameObject()->parent())
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* entry = list->GetChild(i)->GetComponent<ChoiceEntry>()) entry->SetChosen(entry == this);
}

void ChoiceEntry::ShowLock(const std::string& kind, const std::string& id, bool isLock) {
    if (lockObj) lockObj->SetActive(!LockedChoice::IsOpen(kind, id, isLock));
}
