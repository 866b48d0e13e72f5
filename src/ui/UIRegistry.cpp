/*
 * Turns a scene's ordered lists into maps keyed by name, and walks the lists backwards for the
 * back key. Registration makes two passes over the live entries, names first and OnInit second, so
 * an OnInit can already look up the others of its list. The maps serve look-ups only: an entry
 * that lost its name to an earlier one still gets OnInit and back presses.
 */
#include "ui/UIRegistry.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace UIRegistry {

namespace {
// An empty slot of the scene's lists is a wiring fault: it is named and skipped, so the other
// screens still work.
template <class T>
std::vector<T*> LiveEntries(const std::vector<Engine::Ref<T>>& entries, std::string_view kind) {
    std::vector<T*> live;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (T* entry = entries[i].Get()) live.push_back(entry);
        else Engine::Log::Error("Missing {0} at index {1}", kind, i);
    }
    return live;
}

template <class T>
T* FindIn(const std::map<std::string, Engine::Ref<T>>& registry, std::string_view name) {
    // The map compares std::string keys, so the view is copied into one for the search. An entry
    // whose Ref is empty gives null, just like an unknown name.
    auto it = registry.find(std::string(name));
    return it == registry.end() ? nullptr : it->second.Get();
}
}  // namespace

void RegisterScreens(const std::vector<Engine::Ref<ScreenBase>>& screens,
                     std::map<std::string, Engine::Ref<ScreenBase>>& registry) {
    std::vector<ScreenBase*> live = LiveEntries(screens, "screen");
    for (ScreenBase* screen : live) {
        std::string name = screen->GetName();
        if (!registry.emplace(name, screen).second)
            Engine::Log::Error("Invalid screen name {0} of gameObject {1}", name, screen->gameObject()->name());
    }
    for (ScreenBase* screen : live) screen->OnInit();
}

void RegisterPopups(const std::vector<Engine::Ref<PopupBase>>& popups,
                    std::map<std::string, Engine::Ref<PopupBase>>& registry) {
    std::vector<PopupBase*> live = LiveEntries(popups, "popup");
    for (PopupBase* popup : live) registry.emplace(popup->GetName(), popup);
    for (PopupBase* popup : live) popup->OnInit();
}

ScreenBase* Find(const std::map<std::string, Engine::Ref<ScreenBase>>& registry, std::string_view name) {
    return FindIn(registry, name);
}
PopupBase* Find(const std::map<std::string, Engine::Ref<PopupBase>>& registry, std::string_view name) {
    return FindIn(registry, name);
}

bool OfferBack(const std::vector<Engine::Ref<PopupBase>>& popups, const std::vector<Engine::Ref<ScreenBase>>& screens) {
    // With popups A, B and one screen S, the order is B, A, S; if A returns true, S is not asked.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (PopupBase* popup = it->Get(); popup && popup->OnBack()) return true;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (ScreenBase* screen = it->Get(); screen && screen->OnBack()) return true;
    return false;
}

}  // namespace UIRegistry
