#include "platform/backend/desktop/overlays/DesktopTouchKeyboard.h"

#include "platform/ui/InputField.h"

namespace Engine {

bool DesktopTouchKeyboard::IsVisible() const { return UI::TouchScreenKeyboard::visible(); }

}  // namespace Engine
