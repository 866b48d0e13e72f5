#pragma once
// The main player's effect sources: a source is in use while it plays.

#include "audio/PoolPolling.h"
#include "platform/media/AudioSource.h"

class AudioSourcePool : public PoolPolling<Engine::Media::AudioSource> {
public:
    using PoolPolling::PoolPolling;

protected:
    bool IsActive(Engine::Media::AudioSource* source) const override { return source->isPlaying(); }
};
