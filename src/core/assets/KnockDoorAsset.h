/*
 * Holds the doors as shared records beside one knocking sound for the whole catalogue; GetDoorData
 * returns the listed entry itself, not a copy.
 */
#pragma once
// The door catalogue and the knocking sound.

#include <memory>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/assets/KnockDoorData.h"

class KnockDoorAsset : public GameAsset {
    ENGINE_TYPE("KnockDoorAsset")
public:
    ContentRef KnockSound;
    std::vector<std::shared_ptr<KnockDoorData>> dataList;

    std::shared_ptr<KnockDoorData> GetDoorData(int id) const;
};
