#pragma once
// A holder of door cards with its own content node ("Content"), item and filler templates and
// the cards and fillers it made. Nothing in the game lays cards out through it yet; the door
// list uses its own grid.

#include <memory>
#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "ui/SetupBehaviour.h"

class KnockDoorItem;
class KnockDoorLevelScreen;

class KnockDoorGroup : public SetupBehaviour {
    ENGINE_TYPE("KnockDoorGroup")
public:
    std::shared_ptr<const Engine::Prefab> knockDoorItem;
    std::shared_ptr<const Engine::Prefab> emptyItem;
    Engine::Ref<UI::RectTransform> content;
    Engine::Ref<::KnockDoorLevelScreen> knockDoorLevelScreen;
    std::vector<Engine::Ref<::KnockDoorItem>> knockDoorItems;
    std::vector<Engine::Ref<Engine::GameObject>> emptyItems;
    int spawnItemNumber = 0;
    int groupIndex = 0;

    const std::shared_ptr<const Engine::Prefab>& KnockDoorItem() const { return knockDoorItem; }
    ::KnockDoorLevelScreen* KnockDoorLevelScreen() const;

protected:
    void LoadComponents() override;
};
