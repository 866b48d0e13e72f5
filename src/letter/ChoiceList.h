#pragma once
// Fills a pick list: one pooled entry per catalogue item, in catalogue order, in a row under
// the list's content, which is sized to hold them all. The first open entry starts chosen.

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/RectTransform.h"
#include "pooling/PoolManager.h"

namespace ChoiceList {

inline constexpr float kSpacing = 36;

// Lays the entries out from the left of content, each as wide as it is, and widens content.
void Arrange(UI::RectTransform* content, const std::vector<Engine::GameObject*>& entries);

template <class Entry, class Item>
std::vector<Entry*> Fill(const Engine::Prefab* prefab, UI::RectTransform* content, const std::vector<Item>& items) {
    std::vector<Entry*> made;
    std::vector<Engine::GameObject*> objects;
    if (!prefab || !content) return made;
    for (const Item& item : items) {
        Engine::GameObject* go = PoolManager::Instance()->SpawnObject(prefab, {0, 0}, 0, content->gameObject());
        Entry* entry = go ? go->GetComponent<Entry>() : nullptr;
        if (!entry) continue;
        made.push_back(entry->InitData(item));
        objects.push_back(go);
    }
    Arrange(content, objects);
    for (Entry* entry : made)
        if (!entry->item.isLock) {
            entry->MarkChosen();
            break;
        }
    return made;
}

}  // namespace ChoiceList
