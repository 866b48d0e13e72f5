#pragma once
// Marks the parts of a pick list (its viewport and its entries): a swipe that starts or ends
// on one scrolls the list and turns no page.

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class ScrollListElement : public Engine::Component {
    ENGINE_TYPE("ScrollListElement")
public:
    // Whether the topmost UI element at the screen point (pixels) is part of a list.
    static bool IsUnder(Engine::Vector2 screenPosition);
};
