#pragma once
// The main scene's hub with the real call screens, over the small test content (Santa with a
// shipped clip, a native-ad place, the locked Ghost with only a download key, the Vampire
// with no clip at all), on the manual clock with the fake permission service and vibrator,
// and a simulated front camera unless a test asks for none. The hub harness does the work.

#include "support/HubTestScene.h"

class CallsTestScene : public HubTestScene {
protected:
    explicit CallsTestScene(bool withCamera = true, const MemoryFileStore& content = SmallContent())
        : HubTestScene(content, withCamera) {}
};
