/*
 * Scans the pictures in list order, skipping null entries; the first match wins.
 */
#include "core/assets/SelfieAsset.h"

std::shared_ptr<Selfie> SelfieAsset::getImage(int index) const {
    for (auto& entry : dataList)
        if (entry && entry->index == index) return entry;
    return nullptr;
}
