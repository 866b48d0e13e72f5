#pragma once
// A row of a picker list: a picture inside an icon object, a lock over the picture that is
// itself the unlock button, a name and the catalogue index of what it shows. Tapping the row
// offers an interstitial ("select") before the pick goes on.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "ui/SetupBehaviour.h"

class UIBase;

class ScaryItem : public SetupBehaviour {
    ENGINE_TYPE("ScaryItem")
public:
    Engine::Ref<UI::Image> imgIcon;
    Engine::Ref<Engine::GameObject> lockObj;
    Engine::Ref<UI::Text> itemName;
    int index = 0;
    Engine::Ref<Engine::GameObject> icon;

    std::string ItemName() const { return itemName ? itemName->text() : std::string(); }

    // The row's button.
    void OnBtnClick();

    virtual UI::Text* GetTextName();
    virtual Engine::GameObject* GetLockObj();
    virtual UI::Image* GetImageIcon();
    virtual Engine::GameObject* GetIcon();
    // What a pick does, once the ad step has run.
    virtual void OnClickItemHandle() {}
    // The lock's button.
    virtual void OnBtnUnlock() {}

protected:
    void LoadComponents() override;
    // Logs the reset of field, as the editor's reset does.
    void LogReset(const char* field) const;
    // The child of parent called name, or null.
    static Engine::GameObject* Child(const Engine::GameObject* parent, const char* name);
    // The list the row is on (its showing owns the pick).
    UIBase* List() const;
    // The pick stayed on the list (the clip is still downloading): the next tap picks again.
    void GiveBackPick() const;
};
