#pragma once
// The door list over the knock-door screen: two tabs, all doors in catalogue order and the
// favourite doors in the order they were marked, with a marker that slides under the chosen
// tab. The cards come from the object pool and are rebuilt at every tab choice, so a list
// opened again never holds a card twice; entries with Id -1 are never listed. It opens on the
// all-doors tab, scrolled to the top.

#include <memory>
#include <vector>

#include "calls/pickers/ItemSpawnUI.h"
#include "core/assets/KnockDoorData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/tween/Handle.h"

class KnockDoorAsset;
class KnockDoorItem;
class KnockDoorScreen;

class KnockDoorLevelScreen : public ItemSpawnUI {
    ENGINE_TYPE("KnockDoorLevelScreen")
public:
    static constexpr const char* PURPLE = "#9E34F2";
    static constexpr const char* WHITE = "#FFFFFF";
    static constexpr float kMarkerMove = 0.2f;
    // The strip under the cards holds only the list's hint: the banner and the MREC take their
    // own room below the whole hub, so the cards need not leave any for them.
    static constexpr float kHintHeight = 120;

    std::vector<Engine::Ref<KnockDoorItem>> knockDoorItems;
    Engine::Ref<KnockDoorScreen> knockDoorScreen;
    Engine::Ref<UI::ScrollRect> scrollRect;
    bool isShowingFavorite = true;
    bool isSelectedDone = true;
    Engine::Ref<KnockDoorAsset> asset;
    Engine::Ref<UI::Text> textAllDoor;
    Engine::Ref<UI::Text> textFavorite;
    Engine::Ref<UI::RectTransform> alldoorParent;
    Engine::Ref<UI::RectTransform> favoriteParent;
    Engine::Ref<UI::RectTransform> alldoorPosition;
    Engine::Ref<UI::RectTransform> favoritePosition;
    Engine::Ref<UI::RectTransform> tfSelected;

    void Open() override;
    void Close() override;
    void SetupRectTransform() override;
    void SpawnList() override;
    virtual std::vector<std::shared_ptr<KnockDoorData>> GetListFavorite() const;
    virtual void ClearList();
    virtual void ClickAllDoor();
    virtual void ClickFavoriteDoor();
    // The list's back button: closes the list and goes home.
    void PhysicalBack() override;

protected:
    void LoadComponents() override;
    void Start() override;

private:
    // Moves the marker under the tab and rebuilds the list from the tab's doors.
    void SelectTab(bool favourite);

    Tween::Handle fade_;
    Tween::Handle marker_;
};
