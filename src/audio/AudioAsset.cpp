/*
 * Indexes the clip list by sound type; GetClip finds nothing until InitDic has run.
 */
#include "audio/AudioAsset.h"

// emplace keeps existing entries, so a repeated call adds new types but replaces no clip.
void AudioAsset::InitDic() {
    for (const AudioData& data : audioDataSet) dicClips.emplace(data.audioType, data.audioClip);
}

Engine::Media::AudioClipPtr AudioAsset::GetClip(SoundType audioType) const {
    auto it = dicClips.find(audioType);
    return it == dicClips.end() ? nullptr : it->second;
}
