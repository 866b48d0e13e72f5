#pragma once
// The holder of the video screens' shared state: the content-server address, the character
// video catalogue, the chosen video and the alphabet mode. It lives in the first scene and
// survives scene changes.

#include <memory>
#include <string>

#include "core/assets/VideoAsset.h"
#include "core/global/CoreStartup.h"
#include "platform/engine/Engine.h"

class GloabalVirable : public Engine::Component {
    ENGINE_TYPE("GloabalVirable")
public:
    static inline Engine::Ref<GloabalVirable> instance;

    // Base address of the content server; start-up has checked it.
    std::string url = CoreStartup::ContentServerUrl();
    Engine::Ref<VideoAsset> videoDatasList;
    std::shared_ptr<VideoData> videoData;
    float countTimeModeStory = 0;
    float countTimeModeDraw = 0;
    int indexMode = 0;
    int videoCount = 0;
    GameMode gameMode = GameMode::abc_lore;

    // Entries up to level count as seen: locked ones as previewed only, the others as
    // unlocked and watched. Entries above level are left alone.
    void CheckVideoWatched(int level, VideoAsset* videoAsset);
    void SetVideoAsset(int index);

protected:
    void Awake() override;
    void Start() override;
};
