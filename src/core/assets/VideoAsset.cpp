/*
 * Scans the videos in list order, skipping null entries; the first match wins.
 */
#include "core/assets/VideoAsset.h"

std::shared_ptr<VideoData> VideoAsset::GetData(int index) const {
    for (auto& entry : dataList)
        if (entry && entry->index == index) return entry;
    return nullptr;
}
