/*
 * Visibility is read from the GUI's own keyboard state on each call, so no copy can go stale.
 */
#include "platform/backend/desktop/overlays/DesktopTouchKeyboard.h"

#include "platform/gui/InputField.h"

namespace Engine::System {

bool DesktopTouchKeyboard::IsVisible() const { return UI::TouchScreenKeyboard::visible(); }

}  // namespace Engine::System
