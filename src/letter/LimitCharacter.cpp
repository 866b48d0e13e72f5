/*
 * Writes the counter as rich text; a limit of 30 shows a white 0/30 at once.
 */
#include "letter/LimitCharacter.h"

void LimitCharacter::SetLimit(int value) {
    limit = value;
    ChangeText(0);
}

void LimitCharacter::ChangeText(int n) {
    if (!text) return;
    text->SetSupportRichText(true);
    text->SetText(std::string(n == limit ? "<color=red>" : "<color=white>") + std::to_string(n) + "/" +
                  std::to_string(limit) + "</color>");
}
