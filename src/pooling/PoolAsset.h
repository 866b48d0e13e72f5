#pragma once
// A table of pooled templates by kind.

#include <vector>

#include "platform/engine/Prefab.h"
#include "platform/engine/ScriptableObject.h"
#include "pooling/PoolType.h"

struct PoolData {
    PoolType poolType = PoolType::Piece;
    const Engine::Prefab* prefab = nullptr;
};

class PoolAsset : public Engine::ScriptableObject {
    ENGINE_TYPE("PoolAsset")
public:
    std::vector<PoolData> poolDataList;

    // The template of the first entry of that kind; null, with an error line, when none.
    const Engine::Prefab* GetPoolElement(PoolType poolType) const;
};
