#pragma once
// Builds the hub of the main scene under a canvas: the home screen, a placeholder for each
// screen whose feature is not built yet (a titled page with a back button, so routing can be
// seen and tried), the download notice, and the HUD holding them all.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class HUD;
class UIBase;

namespace HubPrefab {

// The features the scene puts into the hub. A builder makes the screen of that name ("Call",
// "Request", "OtherCharacter", ...) under the hub object; a screen without a builder keeps its
// placeholder. Wiring steps run once the hub exists, for the feature parts that are not
// screens (the random call, ad loaders).
struct Features {
    std::map<std::string, std::function<UIBase*(Engine::GameObject* hud)>> screens;
    std::vector<std::function<void(HUD& hud)>> wiring;
};

// The names of the screens the hub holds, in the order it builds them (home first).
const std::vector<std::string>& ScreenNames();

// Why features cannot be built into the hub (a builder for a screen the hub has no place for,
// a misspelt name that would leave the real screen a placeholder), or "" when they can.
std::string Refuse(const Features& features);

// Throws std::logic_error with the reason Refuse gives for features it refuses.
HUD* Build(Engine::GameObject* canvas, const Features& features = {});

// Whether a hub screen is missing or still the placeholder of a feature to come.
bool IsPlaceholder(const UIBase* screen);

}  // namespace HubPrefab
