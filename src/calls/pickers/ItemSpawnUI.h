#pragma once
// A list screen whose rows come from the object pool: the row template, the template of a
// native-ad slot, and the container the rows go into ("Content" inside the scroll view of
// the item area). Opening refreshes the list.

#include <memory>

#include "calls/pickers/SetupUI.h"
#include "platform/engine/Prefab.h"

class ItemSpawnUI : public SetupUI {
    ENGINE_TYPE("ItemSpawnUI")
public:
    Engine::Ref<UI::RectTransform> content;
    std::shared_ptr<const Engine::Prefab> SpawnPrefabs;
    std::shared_ptr<const Engine::Prefab> scaryCharacterNative;

    void Open() override;
    void Close() override;
    virtual void SpawnList() {}
    virtual void ReloadList() {}

protected:
    void Start() override;
    void LoadComponents() override;
    // A row from the pool, moved into the list (keeping its local layout) at scale 1; null
    // when the template is missing (the pool has logged it).
    Engine::GameObject* SpawnInto(const std::shared_ptr<const Engine::Prefab>& prefab);
};
