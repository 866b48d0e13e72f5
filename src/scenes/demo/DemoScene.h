#pragma once
// A small scene that exercises the renderer and the flows: a title, a line of rich text, a
// radially filled countdown, a picture that a button fades out and back in, a video playing in a
// raw image, a name field that greets whoever types into it and a line that counts how often
// the app was paused and resumed.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector.h"

namespace Nocturo::Demo {

// Colours the screenshot test looks for.
namespace DemoColors {
inline constexpr Engine::Color kBackground{0.08f, 0.09f, 0.16f, 1};
inline constexpr Engine::Color kPicture{1.0f, 0.55f, 0.1f, 1};
inline constexpr Engine::Color kButton{0.15f, 0.65f, 0.35f, 1};
inline constexpr Engine::Color kCountdown{0.3f, 0.6f, 1.0f, 1};
// The highlighted word of the rich-text line.
inline constexpr Engine::Color kHighlight{1.0f, 0.816f, 0.251f, 1};
}  // namespace DemoColors

// Where things are, in canvas units (origin bottom-left): the picture's centre, the button's.
inline constexpr Engine::Vector2 kPictureCentre{540, 1250};
inline constexpr Engine::Vector2 kButtonCentre{540, 760};
inline constexpr Engine::Vector2 kPatternCentre{540, 400};
inline constexpr Engine::Vector2 kNameFieldCentre{540, 635};
inline constexpr Engine::Vector2 kRichTextCentre{480, 1640};
inline constexpr Engine::Vector2 kCountdownCentre{960, 1640};

// clipPath: the video played in the raw image; the test pattern stands in when it is missing.
void BuildDemoScene(Engine::Scene& scene, const std::string& clipPath);

}  // namespace Nocturo::Demo
