#pragma once
// Builds the home screen under the hub: the title, the music and message switches, the
// settings panel with the privacy-options button and the three tab panels (the five features;
// the character videos and my videos; Santa); and the bottom bar that switches between them,
// which sits above the hub's screens so the pickers show it too.
// Every object a field names carries that field's name, so tests and flows find it by id.

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class HomeUI;

namespace HomePrefab {

// Who a tile shows: a name, and the picture of the character when the content pack has one.
struct TileCharacter {
    std::string name;
    std::string picture;    // absolute path; empty: a friendly face is drawn instead
    std::string uiPicture;  // or one of the app's own pictures (pictures/ui/<name>.png)
    TileCharacter(std::string n, std::string p = {}) : name(std::move(n)), picture(std::move(p)) {}
    TileCharacter(const char* n) : name(n) {}
    static TileCharacter Drawn(std::string n, std::string ui) {
        TileCharacter t(std::move(n));
        t.uiPicture = std::move(ui);
        return t;
    }
};

// The character shown on each of the five feature tiles, in the order video call, voice
// call, chat, knock door, prank sounds.
std::vector<TileCharacter> TileCharacters();

HomeUI* Build(Engine::GameObject* hud);
// The bar, on parent's bottom edge.
Engine::GameObject* BuildBottomBar(Engine::GameObject* parent);
// Spreads the settings panel's backdrop over the bottom bar (the bar is drawn above the home
// screen), so the open panel leaves no tab to tap.
void CoverBarWithSettings(HomeUI* home, Engine::GameObject* bar);

}  // namespace HomePrefab
