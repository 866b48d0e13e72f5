/*
 * Resolves the screen's areas from the top of the hierarchy down and runs the layout hook after
 * the base opening. References that are already set are left alone.
 */
#include "calls/pickers/SetupUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

UI::RectTransform* SetupUI::ResetRect(const char* field, Engine::GameObject* parent, const char* childName) {
    Engine::Log::Info("Reset {0} in {1}", field, GetTypeName());
    // A null parent is accepted, so a missing level simply passes down: without a background,
    // empty topArea and bottomArea stay null, and then itemArea and adsArea do too.
    if (!parent) return nullptr;
    Engine::GameObject* child = parent->Find(childName);
    return child ? UI::RectTransform::Of(child) : nullptr;
}

void SetupUI::LoadComponents() {
    UIBase::LoadComponents();
    if (!background) {
        Engine::Log::Info("Reset background in {0}", GetTypeName());
        if (gameObject()->childCount() > 0) background = UI::RectTransform::Of(gameObject()->GetChild(0));
    }
    Engine::GameObject* back = background ? background->gameObject() : nullptr;
    if (!topArea) topArea = ResetRect("topArea", back, "TopArea");
    if (!bottomArea) bottomArea = ResetRect("bottomArea", back, "BottomArea");
    // Read only after bottomArea has been looked up, since the last two areas are its children.
    Engine::GameObject* bottom = bottomArea ? bottomArea->gameObject() : nullptr;
    if (!itemArea) itemArea = ResetRect("itemArea", bottom, "ItemArea");
    if (!adsArea) adsArea = ResetRect("adsArea", bottom, "AdsArea");
}

void SetupUI::Open() {
    UIBase::Open();
    SetupRectTransform();
}
