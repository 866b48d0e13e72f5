#pragma once
// A pooled item that gives itself back a fixed time after each time it is enabled (effects).

#include "pooling/PoolElement.h"

class AutoDespawn : public PoolElement {
    ENGINE_TYPE("AutoDespawn")
public:
    float timeLife = 0.2f;

protected:
    void OnEnable() override { DespawnSelf(timeLife); }
};
