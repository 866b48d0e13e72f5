/*
 * Fills one list entry from its VideoData and turns a tap into an ad followed by the video.
 * SetData keeps the shared entry, so OnItemClick reads the lock and preview flags as they stand at
 * the tap. A locked entry goes to the manager's rewarded ad; any other plays from the
 * interstitial's callback.
 */
#include "videos/LevelItem.h"

#include "ads/AdsManager.h"
#include "ui/ContentSprite.h"
#include "videos/PopupLevel.h"
#include "videos/VideoManger.h"

namespace {

void Show(const Engine::Ref<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void LevelItem::SetData(std::shared_ptr<VideoData> data) {
    if (!data) return;
    videoData = std::move(data);
    videoIndex = videoData->index;
    // Indexes count from 0 and labels from 1: index 0 reads "1".
    if (cover) cover->SetText(std::to_string(videoIndex + 1));
    Show(ojbDone, videoData->isWatched);
    Show(ojbLock, !videoData->isWatched);
    Show(ojbAds, videoData->isLock);
    Show(trendIcon, videoData->isLock);
    if (thumLevel) thumLevel->SetSprite(ContentSprite::Load(videoData->coverImage));
}

void LevelItem::OnItemClick() {
    if (!videoData || !videoData->isPreview) return;
    VideoManger* manager = VideoManger::instance.Get();
    if (!manager) return;
    if (videoData->isLock) {
        manager->OnUnlockVideo(videoIndex);
        return;
    }
    // The callback copies the number and looks the player up again, because this entry and the
    // player may be gone when the ad ends.
    const int index = videoIndex;
    AdsManager::instance->ShowAdUnit(
        [index] {
            VideoManger* player = VideoManger::instance.Get();
            if (!player) return;
            player->PlayVideoLevel(index);
            if (PopupLevel* list = player->popupLevel.Get()) {
                list->OnHide();
                list->OnHideHandle();
            }
        },
        "select_level", nullptr, false);
}
