#pragma once
// The alphabet menu: two themes of the video playlist, a drawing mode (blocked on the very
// first visit), the store page and the video entries. A theme or an entry opens "Story".

#include <memory>
#include <string>
#include <vector>

#include "core/assets/VideoAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "ui/ButtonBase.h"
#include "videos/VideoItem.h"

class AlphabitMain : public Engine::Component {
    ENGINE_TYPE("AlphabitMain")
public:
    static constexpr const char* kDrawingScene = "Album";

    Engine::Ref<ButtonBase> btnDrawing;
    Engine::Ref<Engine::GameObject> objBlock;
    Engine::Ref<UI::Image> LoadingAlfabitImage;
    std::vector<UI::Sprite> Alfabits;
    std::vector<Engine::Ref<VideoItem>> videoItems;
    Engine::Ref<VideoAsset> videoAsset;
    Engine::Ref<Engine::GameObject> LoadingPanel;
    const Engine::Prefab* videoPrefab = nullptr;
    Engine::Ref<Engine::GameObject> content;

    void PlayFristTheme();
    void PlaySecondTheme();
    void PlayStory();
    void PlayDrawing();
    void Rate();
    void More() {}
    void ScenesLoad(const std::string& SceneName);
    // Back to the hub.
    void Back();

    // Fills the entries from the menu's list of (video index, cover) pairs.
    void AddEntries(const std::vector<std::shared_ptr<VideoData>>& entries);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::IEnumerator IEScenesLoad(std::string sceneName);
    bool loading_ = false;
};
