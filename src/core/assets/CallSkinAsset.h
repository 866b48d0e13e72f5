#pragma once
// The call skins of the content, in app-id order, with the two pictures all of them share: the
// cracked screen that ends a declined call and the stand-in for a missing front camera.

#include <vector>

#include "core/assets/CallSkin.h"
#include "core/assets/ContentRef.h"
#include "platform/engine/ScriptableObject.h"

class CallSkinAsset : public Engine::ScriptableObject {
    ENGINE_TYPE("CallSkinAsset")
public:
    // skins[i].appId == i: the loader refuses any other order.
    std::vector<CallSkin> skins;
    ContentRef imgBreak;
    ContentRef avatarNull;

    // The skin of appId, or null when the content has none.
    const CallSkin* Get(int appId) const {
        return appId >= 0 && appId < static_cast<int>(skins.size()) ? &skins[static_cast<size_t>(appId)] : nullptr;
    }
};
