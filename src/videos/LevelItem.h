#pragma once
// An entry of the player's video list: the entry's number and thumbnail, a watched or
// not-watched mark, and the ad badges of a locked video. A tap on an entry never reached does
// nothing; a locked one is offered for a rewarded ad; any other plays after an interstitial.

#include <memory>

#include "core/assets/VideoData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"

class LevelItem : public Engine::Component {
    ENGINE_TYPE("LevelItem")
public:
    int videoIndex = 0;
    Engine::Ref<UI::Text> cover;
    Engine::Ref<Engine::GameObject> ojbDone;
    Engine::Ref<Engine::GameObject> ojbLock;
    Engine::Ref<Engine::GameObject> ojbAds;
    Engine::Ref<UI::Image> thumLevel;
    Engine::Ref<Engine::GameObject> trendIcon;
    std::shared_ptr<VideoData> videoData;

    void SetData(std::shared_ptr<VideoData> data);
    void OnItemClick();
};
