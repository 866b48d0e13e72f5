#pragma once
// The video catalogue of the character-video and alphabet screens.

#include <memory>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/assets/VideoData.h"

class VideoAsset : public GameAsset {
    ENGINE_TYPE("VideoAsset")
public:
    std::vector<std::shared_ptr<VideoData>> dataList;

    std::shared_ptr<VideoData> GetData(int index) const;
    const std::vector<std::shared_ptr<VideoData>>& GetListVideo() const { return dataList; }
};
