/*
 * Fills in missing widget references by searching the object's descendants by name, then puts one
 * picture and one name on whichever widgets are set.
 */
#include "calls/incoming/ScreenDecline.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The parent's own name is not tested, and nullptr means nothing below it matches.
Engine::GameObject* FindBelow(Engine::GameObject* parent, std::string_view name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* child = parent->GetChild(i);
        if (child->name() == name) return child;
        if (Engine::GameObject* deeper = FindBelow(child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void ScreenDecline::LoadComponents() {
    if (!avatar) {
        if (Engine::GameObject* child = FindBelow(gameObject(), "Avatar")) avatar = child->GetComponent<UI::Image>();
        Engine::Log::Info("Reset avatar in {0}", GetTypeName());
    }
    if (!textName) {
        if (Engine::GameObject* child = FindBelow(gameObject(), "Name")) textName = child->GetComponent<UI::Text>();
        Engine::Log::Info("Reset textName in {0}", GetTypeName());
    }
}

void ScreenDecline::SetData(const UI::Sprite& avatarSprite, const std::string& text) {
    if (avatar) avatar->SetSprite(avatarSprite);
    if (avatarBG) avatarBG->SetSprite(avatarSprite);
    if (textName) textName->SetText(text);
}
