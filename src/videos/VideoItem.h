#pragma once
// An entry of the alphabet menu: a video's cover; a tap selects the video and opens its story.

#include <memory>

#include "core/assets/VideoData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"

class VideoItem : public Engine::Component {
    ENGINE_TYPE("VideoItem")
public:
    Engine::Ref<UI::Image> coverImage;
    std::shared_ptr<VideoData> videoData;

    void OnInit(std::shared_ptr<VideoData> data);
    void OnItemClick();
};
