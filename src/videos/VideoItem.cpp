/*
 * Shows a video's cover and, on a tap, stores the choice in the global holder before opening the
 * story scene.
 */
#include "videos/VideoItem.h"

#include "core/global/GloabalVirable.h"
#include "platform/engine/SceneManager.h"
#include "ui/ContentSprite.h"
#include "videos/VideoScenePrefab.h"

void VideoItem::OnInit(std::shared_ptr<VideoData> data) {
    videoData = std::move(data);
    if (videoData && coverImage) coverImage->SetSprite(ContentSprite::Load(videoData->coverImage));
}

void VideoItem::OnItemClick() {
    if (!videoData) return;
    // The choice must be stored before the load, since VideoManger picks its playlist by gameMode.
    // Without a holder the scene still opens.
    if (GloabalVirable* global = GloabalVirable::instance.Get()) {
        global->SetVideoAsset(videoData->index);
        // The entry's own theme plays.
        global->gameMode = videoData->gameMode;
    }
    Engine::SceneManager::LoadScene(VideoScenePrefab::kStorySceneName);
}
