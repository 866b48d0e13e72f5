/*
 * Holds the chat pictures as shared records; getImage matches an entry's own index field, so
 * counting up to GetCount may miss some.
 */
#pragma once
// The chat pictures.

#include <memory>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/assets/Selfie.h"

class SelfieAsset : public GameAsset {
    ENGINE_TYPE("SelfieAsset")
public:
    std::vector<std::shared_ptr<Selfie>> dataList;

    std::shared_ptr<Selfie> getImage(int index) const;
    int GetCount() const { return static_cast<int>(dataList.size()); }
};
