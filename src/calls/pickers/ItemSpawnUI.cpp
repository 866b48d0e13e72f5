/*
 * Finds the container the rows go into, refreshes the list at each opening and moves pooled
 * objects into place. Subclasses decide which rows there are, through SpawnList and ReloadList.
 */
#include "calls/pickers/ItemSpawnUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "pooling/GameobjectExtension.h"
#include "pooling/PoolManager.h"

void ItemSpawnUI::LoadComponents() {
    // The base call comes first because it fills itemArea, where the search below starts.
    SetupUI::LoadComponents();
    if (content) return;
    Engine::Log::Info("Reset content in {0}", GetTypeName());
    // Goes down by first children, item area to scroll view to viewport. A gap at any step leaves
    // content null, and SpawnInto then skips the move.
    Engine::GameObject* area = itemArea ? itemArea->gameObject() : nullptr;
    Engine::GameObject* scroll = area && area->childCount() > 0 ? area->GetChild(0) : nullptr;
    Engine::GameObject* viewport = scroll && scroll->childCount() > 0 ? scroll->GetChild(0) : nullptr;
    if (Engine::GameObject* found = viewport ? viewport->Find("Content") : nullptr)
        content = UI::RectTransform::Of(found);
}

void ItemSpawnUI::Start() { SetupUI::Start(); }

void ItemSpawnUI::Open() {
    SetupUI::Open();
    ReloadList();
}

void ItemSpawnUI::Close() { SetupUI::Close(); }

Engine::GameObject* ItemSpawnUI::SpawnInto(const std::shared_ptr<const Engine::Prefab>& prefab) {
    Engine::GameObject* item = PoolManager::Instance()->SpawnObject(prefab.get());
    if (!item) return nullptr;
    if (content) GameobjectExtension::SetParent(item, content->gameObject());
    if (auto* rect = UI::RectTransform::Of(item)) rect->SetLocalScale({1, 1, 1});
    return item;
}
