#pragma once
// A list screen laid out in areas: a background (its first child) holding the top area and the
// bottom area, which holds the item area and the ads area. Empty references are found by
// those child names when the screen is made.

#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "ui/UIBase.h"

class SetupUI : public UIBase {
    ENGINE_TYPE("SetupUI")
public:
    Engine::Ref<UI::RectTransform> adsArea;
    Engine::Ref<UI::RectTransform> itemArea;
    Engine::Ref<UI::RectTransform> topArea;
    Engine::Ref<UI::RectTransform> background;
    Engine::Ref<UI::RectTransform> bottomArea;
    float bottomHeight = 0;

    void Open() override;
    // Fits the areas to the screen at every open; the lists keep the layout they were built with.
    virtual void SetupRectTransform() {}

protected:
    void LoadComponents() override;
    // A child of parent by name, or null; logs the reset of field either way, as the
    // editor's reset does.
    UI::RectTransform* ResetRect(const char* field, Engine::GameObject* parent, const char* childName);
};
