#pragma once
// The building blocks of the call request form, the waiting screen and the time wheel, in the
// look of the home screen: the night palette, plain blocks, bold labels, pressable cards,
// round pictures, and the full-screen page of a hub screen.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Sprite.h"

namespace UI {
class Image;
class Text;
}  // namespace UI
class ButtonBase;
class UIBase;

namespace FormKit {

namespace Palette {
inline constexpr Engine::Color kNight{0.10f, 0.08f, 0.24f, 1};
inline constexpr Engine::Color kHeader{0.17f, 0.12f, 0.38f, 1};
inline constexpr Engine::Color kTitle{1.0f, 0.84f, 0.30f, 1};
inline constexpr Engine::Color kSubtitle{0.82f, 0.78f, 1.0f, 1};
inline constexpr Engine::Color kPanel{0.22f, 0.18f, 0.44f, 1};
inline constexpr Engine::Color kCall{0.18f, 0.74f, 0.44f, 1};
inline constexpr Engine::Color kOrange{1.0f, 0.55f, 0.18f, 1};
inline constexpr Engine::Color kInk{0.15f, 0.10f, 0.30f, 1};
}  // namespace Palette

// An image that catches no finger, placed by its centre in the parent's rectangle.
UI::Image* Block(const std::string& name, Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size,
                 Engine::Color color);
UI::Text* Label(const std::string& name, Engine::GameObject* parent, const std::string& text, Engine::Vector2 centre,
                Engine::Vector2 size, int fontSize, Engine::Color color, bool bold = true);
// A coloured card with the app's press feel and a centred white label (none when empty).
ButtonBase* Pressable(const std::string& name, Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size,
                      Engine::Color color, const std::string& label = {}, int fontSize = 52);
// A white disc, or a ring when hole (0 to 1 of the radius) is above 0, with smooth edges;
// tint it with the image colour.
UI::Sprite Disc(int pixels, float hole = 0);
// The page of a hub screen: a full-screen object named name under the hub, transparent and
// taking no touches until it opens, on the night background.
Engine::GameObject* Page(const std::string& name, Engine::GameObject* hud);
// Wires the page's canvas group into the screen.
void AttachGroup(UIBase* screen);

}  // namespace FormKit
