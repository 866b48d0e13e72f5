/*
 * Holds the prank sounds as shared records, so GetData hands out the catalogue's own entry and
 * changes to it show here.
 */
#pragma once
// The prank sound catalogue.

#include <memory>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/assets/HorrorSoundData.h"

class HorrorSoundAsset : public GameAsset {
    ENGINE_TYPE("HorrorSoundAsset")
public:
    std::vector<std::shared_ptr<HorrorSoundData>> dataList;

    std::shared_ptr<HorrorSoundData> GetData(int id) const;
};
