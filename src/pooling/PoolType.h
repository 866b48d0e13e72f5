#pragma once
// Kinds of pooled effect templates in a PoolAsset.

enum class PoolType {
    Piece = 0,
    Block = 50,
    MoneyBlock = 51,
    GoldCollect = 100,
    SmokeFx = 101,
    Explosion_2 = 102,
    Explosion_6 = 103,
    Cartouche = 104,
    CartoucheNormal = 105,
    CartoucheRpk = 106,
    CartoucheWrap = 107,
};

const char* ToString(PoolType type);
