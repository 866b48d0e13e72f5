#pragma once
// The voice overlay of the call screen, one per messenger skin (list index = app id): it shows
// the calling character's name and picture, and in a voice call the picture covers the video.

#include <memory>
#include <vector>

#include "core/assets/CharacterConfig.h"
#include "core/framework/MonoSingleton.h"
#include "platform/engine/Ref.h"

class UIVoiceCall;

class SetUpVoiceCall : public MonoSingleton<SetUpVoiceCall> {
    ENGINE_TYPE("SetUpVoiceCall")
public:
    std::vector<Engine::Ref<UIVoiceCall>> UIList;
    Engine::Ref<UIVoiceCall> currentUIVoiceCall;
    std::shared_ptr<CharacterConfig> config;
    int appID = 0;

    // Shows the hub's skin for the hub's character; isActive: voice mode.
    void Init(bool isActive);
    void OpenVoiceCallScene(bool isActive);
};
