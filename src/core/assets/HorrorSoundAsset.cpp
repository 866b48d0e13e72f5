/*
 * Scans the sounds in list order, skipping null entries; the first match wins.
 */
#include "core/assets/HorrorSoundAsset.h"

std::shared_ptr<HorrorSoundData> HorrorSoundAsset::GetData(int id) const {
    for (auto& entry : dataList)
        if (entry && entry->Id == id) return entry;
    return nullptr;
}
