#pragma once
// Builds the letter scene's pages under a canvas: the snowy night, the step dots, the start
// screen, the pages one to seven with the letter, the border and envelope lists and the
// flight, and the scene's UIManager that sets them up when it starts. Every object a field
// names carries that field's name, so tests and flows find it by id.

#include "platform/engine/GameObject.h"

class UIManager;
class CustomEnvelope;
class LetterBorder;

namespace LetterPrefab {

// The catalogues the lists show (either may be null: the list stays empty).
struct Catalogues {
    const LetterBorder* borders = nullptr;
    const CustomEnvelope* envelopes = nullptr;
};

// The root object "Letter" under canvas with every page, and the UIManager of the scene.
UIManager* Build(Engine::GameObject* canvas, const Catalogues& catalogues);

}  // namespace LetterPrefab
