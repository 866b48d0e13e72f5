#pragma once
// The counter under a text field: how many characters there are of how many, red at the limit.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"

class LimitCharacter : public Engine::Component {
    ENGINE_TYPE("LimitCharacter")
public:
    int limit = 0;
    Engine::Ref<UI::Text> text;

    void SetLimit(int value);
    // Shows n of the limit.
    void ChangeText(int n);
};
