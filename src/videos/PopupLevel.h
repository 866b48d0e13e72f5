#pragma once
// The player's list of every video of the catalogue, in catalogue order, with a native-ad place
// where the catalogue has one. The entries are made the first time it shows and refreshed on
// every later showing.

#include <vector>

#include "core/assets/VideoAsset.h"
#include "core/screens/PopupBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "videos/LevelItem.h"
#include "videos/LevelNativeAds.h"

class PopupLevel : public PopupBase {
    ENGINE_TYPE("PopupLevel")
public:
    std::vector<Engine::Ref<LevelItem>> levelItemsList;
    std::vector<Engine::Ref<LevelNativeAds>> levelNativeAds;
    Engine::Ref<Engine::GameObject> content;
    const Engine::Prefab* itemLevel = nullptr;
    const Engine::Prefab* itemLevelNative = nullptr;
    Engine::Ref<VideoAsset> videoAsset;

    void OnShow() override;
    void OnHide() override;
    // Closes the list and lets the video go on.
    void OnHideHandle();
    bool IsShown() const { return shown_; }

protected:
    void Awake() override;

private:
    void Build();
    bool shown_ = false;
};
