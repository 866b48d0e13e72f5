/*
 * Builds the video list at its first showing and refreshes the same entries later, so watched
 * marks and locks follow the catalogue. Showing and hiding only change the canvas group. OnHide
 * just closes the list, while OnHideHandle also lets the player go on.
 */
#include "videos/PopupLevel.h"

#include "core/global/GloabalVirable.h"
#include "platform/gui/RectTransform.h"
#include "videos/VideoManger.h"

void PopupLevel::Awake() {
    // A catalogue set beforehand is kept; the global one only fills the gap.
    if (!videoAsset && GloabalVirable::instance) videoAsset = GloabalVirable::instance->videoDatasList;
}

void PopupLevel::OnShow() {
    if (canvasGroup) {
        canvasGroup->SetAlpha(1);
        canvasGroup->SetBlocksRaycasts(true);
        canvasGroup->SetInteractable(true);
    }
    shown_ = true;
    // Both lists empty means nothing has been built, so a showing that found no catalogue or
    // parent is tried again next time.
    if (levelItemsList.empty() && levelNativeAds.empty()) {
        Build();
        return;
    }
    VideoAsset* asset = videoAsset.Get();
    for (auto& item : levelItemsList)
        if (LevelItem* entry = item.Get(); entry && asset) entry->SetData(asset->GetData(entry->videoIndex));
    for (auto& native : levelNativeAds)
        if (LevelNativeAds* place = native.Get()) place->CheckActive();
}

void PopupLevel::Build() {
    VideoAsset* asset = videoAsset.Get();
    Engine::GameObject* parent = content.Get();
    if (!asset || !parent) return;
    // The list shows the entries the player plays: those of its theme.
    VideoManger* player = VideoManger::instance.Get();
    for (const auto& entry : asset->dataList) {
        if (!entry) continue;
        // Index -1 marks a native-ad place, which belongs to no theme and so passes this filter.
        // Without a player every entry passes.
        if (player && entry->index != -1 && !player->InPlaylist(entry->index)) continue;
        const Engine::Prefab* prefab = entry->index == -1 ? itemLevelNative : itemLevel;
        if (!prefab) continue;
        Engine::GameObject* go = prefab->Instantiate(parent);
        // Each entry is found by its video's number.
        if (entry->index != -1) go->SetName("LevelItem_" + std::to_string(entry->index));
        if (auto* rect = UI::RectTransform::Of(go)) {
            rect->SetLocalScale({1, 1, 1});
        }
        if (entry->index == -1) {
            if (auto* native = go->GetComponent<LevelNativeAds>()) {
                // Hiding leaves hasAD false, so CheckActive keeps the place hidden until it is
                // shown from elsewhere.
                native->SetActive(false);
                levelNativeAds.emplace_back(native);
            }
        } else if (auto* item = go->GetComponent<LevelItem>()) {
            item->SetData(entry);
            levelItemsList.emplace_back(item);
        }
    }
}

void PopupLevel::OnHide() {
    if (canvasGroup) {
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetInteractable(false);
        canvasGroup->SetAlpha(0);
    }
    shown_ = false;
}

void PopupLevel::OnHideHandle() {
    OnHide();
    // Called after OnHide, so the list no longer takes touches when playback resumes.
    if (VideoManger* player = VideoManger::instance.Get()) player->ReplayVideo();
}
