#pragma once
// The building blocks the screens' prefab builders share, so every screen has the look of the
// home screen: the night palette, plain blocks, labels, pressable cards, flat-colour and round
// pictures, and the full-screen page of a hub screen. Positions are centres measured from the
// parent's lower-left corner.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/TextAnchor.h"

namespace UI {
class Image;
class ParticleSystem;
class Text;
}  // namespace UI
class ButtonBase;
class UIBase;

namespace PrefabKit {

namespace Palette {
inline constexpr Engine::Color kNight{0.10f, 0.08f, 0.24f, 1};
inline constexpr Engine::Color kHeader{0.17f, 0.12f, 0.38f, 1};
inline constexpr Engine::Color kTitle{1.0f, 0.84f, 0.30f, 1};
inline constexpr Engine::Color kSubtitle{0.82f, 0.78f, 1.0f, 1};
inline constexpr Engine::Color kPanel{0.22f, 0.18f, 0.44f, 1};
inline constexpr Engine::Color kGreen{0.18f, 0.74f, 0.44f, 1};
inline constexpr Engine::Color kOrange{1.0f, 0.55f, 0.18f, 1};
inline constexpr Engine::Color kBlue{0.24f, 0.55f, 1.0f, 1};
inline constexpr Engine::Color kInk{0.15f, 0.10f, 0.30f, 1};
}  // namespace Palette

// color moved towards white by amount (0 to 1).
Engine::Color Lighter(Engine::Color color, float amount);
// An image, catching no finger unless raycast is set.
UI::Image* Block(const std::string& name, Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size,
                 Engine::Color color, bool raycast = false);
// A text that catches no finger.
UI::Text* Label(const std::string& name, Engine::GameObject* parent, const std::string& text, Engine::Vector2 centre,
                Engine::Vector2 size, int fontSize, Engine::Color color, bool bold = true,
                UI::TextAnchor alignment = UI::TextAnchor::MiddleCenter);
// A small picture of one flat colour, for images whose sprite a screen swaps.
UI::Sprite Swatch(const std::string& name, Engine::Color color);
// A coloured card with the app's press feel and a centred white label (none when empty).
ButtonBase* Pressable(const std::string& name, Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size,
                      Engine::Color color, const std::string& label = {}, int fontSize = 52);
// A white disc, or a ring when hole (0 to 1 of the radius) is above 0, with smooth edges;
// tint it with the image colour.
UI::Sprite Disc(int pixels, float hole = 0);
// How a burst of round sparks looks: thrown at once, then more a second while it runs, each
// living, flying and sized between the two values of its pair.
struct SparkLook {
    int burst = 24;
    float duration = 1;
    float perSecond = 0;
    Engine::Vector2 lifetime{0.5f, 1};
    Engine::Vector2 speed{200, 500};
    Engine::Vector2 size{12, 28};
    Engine::Color color = Engine::Color::white();
};
// A burst of round sparks centred at centre that flies without gravity and keeps its pace
// while the game is paused; it plays when the screen asks.
UI::ParticleSystem* Sparks(const std::string& name, Engine::GameObject* parent, Engine::Vector2 centre,
                           Engine::Vector2 size, const SparkLook& look);
// A list filling parent: a vertical scroll view whose content is a centred column of rows at
// their own sizes, spaced by spacing with top and bottom room, that grows with its rows.
// Returns the content, where the rows go.
Engine::GameObject* ScrollColumn(Engine::GameObject* parent, float spacing, float top, float bottom);
// A gold padlock drawn with blocks (shackle, body, keyhole), centred at centre.
void Padlock(Engine::GameObject* parent, Engine::Vector2 centre);
// The page of a hub screen: a full-screen object named name under the hub, transparent and
// taking no touches until it opens, on the night background.
Engine::GameObject* Page(const std::string& name, Engine::GameObject* hud);
// Wires the page's canvas group into the screen.
void AttachGroup(UIBase* screen);

}  // namespace PrefabKit
