/*
 * Scans the doors in list order, skipping null entries; the first match wins.
 */
#include "core/assets/KnockDoorAsset.h"

std::shared_ptr<KnockDoorData> KnockDoorAsset::GetDoorData(int id) const {
    for (auto& entry : dataList)
        if (entry && entry->Id == id) return entry;
    return nullptr;
}
