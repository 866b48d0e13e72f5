#pragma once
// A singleton that survives scene changes and notes, one frame after it was set up, that it is
// ready. A second one placed in a later scene removes itself.

#include "core/framework/MonoSingleton.h"
#include "platform/engine/Ref.h"

class Master : public MonoSingleton<Master> {
    ENGINE_TYPE("Master")
public:
    static constexpr const char* AUDIO_SAVE = "AUDIO_SAVE";

    bool isMasterLoaded = false;
    bool isMasterReady = false;

    // The one that survives scene changes.
    static Engine::Ref<Master>& Current();

    void Initiate() override;

private:
    Engine::IEnumerator I_Initiate();
    bool initiated_ = false;
};
