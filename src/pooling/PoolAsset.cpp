/*
 * Looks up the prefab for a pool type in the asset's list, and names the types for the error
 * logged when one is absent.
 */
#include "pooling/PoolAsset.h"

#include "platform/engine/Log.h"

const char* ToString(PoolType type) {
    switch (type) {
        case PoolType::Piece:
            return "Piece";
        case PoolType::Block:
            return "Block";
        case PoolType::MoneyBlock:
            return "MoneyBlock";
        case PoolType::GoldCollect:
            return "GoldCollect";
        case PoolType::SmokeFx:
            return "SmokeFx";
        case PoolType::Explosion_2:
            return "Explosion_2";
        case PoolType::Explosion_6:
            return "Explosion_6";
        case PoolType::Cartouche:
            return "Cartouche";
        case PoolType::CartoucheNormal:
            return "CartoucheNormal";
        case PoolType::CartoucheRpk:
            return "CartoucheRpk";
        case PoolType::CartoucheWrap:
            return "CartoucheWrap";
    }
    // Reached only by a value outside the listed types, such as a bad cast.
    return "Unknown";
}

// Searches in list order, so the first of two entries with the same type wins. Callers must expect
// null when no entry matches.
const Engine::Prefab* PoolAsset::GetPoolElement(PoolType poolType) const {
    for (const PoolData& data : poolDataList) {
        if (data.poolType == poolType) return data.prefab;
    }
    Engine::Log::Error("Missing Prefab of {0}!!!", ToString(poolType));
    return nullptr;
}
