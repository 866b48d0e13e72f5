#pragma once
// Reads the sound catalogues of a built content folder: the main player's clip table, the call
// player's clips and the songs of the background music. Each reader decodes the files it names
// and reports the first problem with its file and field; the callers run without that
// catalogue's sounds then, rather than with half of them.

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioAsset.h"
#include "platform/media/AudioClip.h"
#include "platform/system/Result.h"

class SoundManager;

namespace AudioCatalogues {

// Catalogue files, relative to the content folder.
inline constexpr std::string_view kAudioAsset = "catalogues/audio_asset.json";
inline constexpr std::string_view kSoundManager = "catalogues/sound_manager.json";
inline constexpr std::string_view kBackgroundMusic = "catalogues/background_music.json";

// Whether the folder holds built sound catalogues at all (the main player's table).
bool Present(const std::string& contentDir);

// The entries of audio_asset.json, in file order, each clip decoded.
Engine::System::Result<std::vector<AudioData>> ReadAudioTable(const std::string& contentDir);
// The seven clips of sound_manager.json into the call player.
Engine::System::Status ReadCallSounds(const std::string& contentDir, SoundManager& into);
// The songs of background_music.json, decoded.
Engine::System::Result<std::vector<Engine::Media::AudioClipPtr>> ReadSongs(const std::string& contentDir);

}  // namespace AudioCatalogues
