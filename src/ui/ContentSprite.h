#pragma once
// The picture a catalogue entry names, as a sprite for the screens. Each file is read once per
// run and shared by every screen that shows it; an unset or unreadable reference gives an
// empty sprite (the reading error is logged once), so screens simply show nothing there.

#include "core/assets/ContentRef.h"
#include "platform/gui/Sprite.h"

namespace ContentSprite {

UI::Sprite Load(const ContentRef& ref);
// The same for a path below the content folder ("pictures/call_skins/avatar_null.png").
UI::Sprite Load(const std::string& contentPath);
// Forgets the cached pictures (a test that loads another content pack).
void Clear();

}  // namespace ContentSprite
