#pragma once
// The table of the main player's clips by SoundType. The first entry for a type wins.

#include <map>
#include <vector>

#include "audio/SoundType.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/media/AudioClip.h"

struct AudioData {
    SoundType audioType = SoundType::Click;
    Engine::Media::AudioClipPtr audioClip;
};

class AudioAsset : public Engine::ScriptableObject {
    ENGINE_TYPE("AudioAsset")
public:
    std::vector<AudioData> audioDataSet;

    void InitDic();
    // Null when the table has no clip for the type.
    Engine::Media::AudioClipPtr GetClip(SoundType audioType) const;

private:
    std::map<SoundType, Engine::Media::AudioClipPtr> dicClips;
};
