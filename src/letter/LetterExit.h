#pragma once
// The way out of the letter: back to the hub, on the Santa tab where the letter was opened.

namespace LetterExit {

// The Santa tab of the hub's bottom bar.
inline constexpr int kSantaTab = 2;

// Loads the main scene with the Santa tab selected.
void ToSantaTab();

}  // namespace LetterExit
