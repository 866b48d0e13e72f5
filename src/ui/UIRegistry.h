#pragma once
// The registration, look-up and back-key walk of a UIManager, kept out of its template.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/screens/PopupBase.h"
#include "core/screens/ScreenBase.h"
#include "platform/engine/Ref.h"

namespace UIRegistry {

// Registers the screens in order under their names (a name taken already stays with the
// first screen and is logged as an error), then calls OnInit on every screen.
void RegisterScreens(const std::vector<Engine::Ref<ScreenBase>>& screens,
                     std::map<std::string, Engine::Ref<ScreenBase>>& registry);
// The same for popups; a repeated name is skipped without a word.
void RegisterPopups(const std::vector<Engine::Ref<PopupBase>>& popups,
                    std::map<std::string, Engine::Ref<PopupBase>>& registry);

ScreenBase* Find(const std::map<std::string, Engine::Ref<ScreenBase>>& registry, std::string_view name);
PopupBase* Find(const std::map<std::string, Engine::Ref<PopupBase>>& registry, std::string_view name);

// Offers the back key to the popups from the last to the first, then to the screens from the
// last to the first; stops at the first that takes it. Returns whether one did.
bool OfferBack(const std::vector<Engine::Ref<PopupBase>>& popups, const std::vector<Engine::Ref<ScreenBase>>& screens);

}  // namespace UIRegistry
