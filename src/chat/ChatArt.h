#pragma once
// The pictures the chat draws itself: rounded boxes for bubbles, chips, cards and buttons
// (made once per size and shared), and the chat's colours.

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Sprite.h"

namespace ChatArt {

namespace Palette {
// The character speaks in white, the child in a friendly blue.
inline constexpr Engine::Color kBotBubble{1, 1, 1, 1};
inline constexpr Engine::Color kBotText{0.15f, 0.10f, 0.30f, 1};
inline constexpr Engine::Color kMyBubble{0.30f, 0.58f, 1.0f, 1};
inline constexpr Engine::Color kMyText{1, 1, 1, 1};
inline constexpr Engine::Color kChip{0.93f, 0.90f, 1.0f, 1};
inline constexpr Engine::Color kChipText{0.22f, 0.16f, 0.48f, 1};
inline constexpr Engine::Color kCall{0.18f, 0.74f, 0.44f, 1};
inline constexpr Engine::Color kDots{0.55f, 0.50f, 0.70f, 1};
}  // namespace Palette

// A white box of that size (canvas units) with rounded corners, to tint with the image
// colour. The texture is drawn at half the size and shared by every box of the same shape.
UI::Sprite RoundedBox(Engine::Vector2 size, float radius);

}  // namespace ChatArt
