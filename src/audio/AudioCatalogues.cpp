/*
 * Turns the JSON catalogues of a content folder into clips for the audio players. Each reader
 * parses its file through ReadCatalogue, checks the shape, and passes every file reference to
 * LoadClip with a text saying where it stood. The first failure ends the read and is returned as a
 * message, so a caller gets a complete catalogue or none of it.
 */
#include "audio/AudioCatalogues.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/SoundManager.h"
#include "platform/system/Json.h"

namespace AudioCatalogues {
namespace {

namespace fs = std::filesystem;

// Failures carry the full path, while the readers' own messages use the catalogue's relative name.
Engine::System::Result<Engine::System::Json> ReadCatalogue(const std::string& contentDir, std::string_view file) {
    fs::path path = fs::path(contentDir) / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Engine::System::Result<Engine::System::Json>::Fail(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Engine::System::JsonText::Parse(text.str());
    if (!parsed.ok()) return Engine::System::Result<Engine::System::Json>::Fail(path.string() + ": " + parsed.error());
    return parsed;
}

// A file reference of the pack: a relative path that stays inside the content folder.
Engine::System::Result<Engine::Media::AudioClipPtr> LoadClip(const std::string& contentDir,
                                                             const Engine::System::Json& ref,
                                                             const std::string& where) {
    using R = Engine::System::Result<Engine::Media::AudioClipPtr>;
    // A missing field arrives here as a null value, so missing, null, empty and non-string
    // references all give this one message.
    if (!ref.is_string() || ref.get<std::string>().empty()) return R::Fail(where + " needs a sound file");
    fs::path relative(ref.get<std::string>());
    // Compared part by part, so "sfx/../a.wav" is refused while a name such as "a..b.wav" passes.
    for (const auto& part : relative)
        if (part == "..") return R::Fail(where + " '" + relative.string() + "' leaves the content folder");
    // Joining an absolute path to contentDir would drop contentDir altogether, so it has to be
    // refused before the join.
    if (relative.is_absolute()) return R::Fail(where + " '" + relative.string() + "' is not below the content folder");
    fs::path path = fs::path(contentDir) / relative;
    // Decoded when first played: only the file's header is looked at here.
    Engine::Media::AudioClipPtr clip = Engine::Media::AudioClip::Deferred(path.string());
    if (!clip) return R::Fail(where + " '" + relative.string() + "' cannot be decoded");
    clip->SetName(relative.stem().string());
    return R::Ok(std::move(clip));
}

}  // namespace

bool Present(const std::string& contentDir) {
    // The overload with an error code does not throw; a folder that cannot be examined counts as
    // having no catalogues.
    std::error_code ec;
    return fs::is_regular_file(fs::path(contentDir) / kAudioAsset, ec);
}

Engine::System::Result<std::vector<AudioData>> ReadAudioTable(const std::string& contentDir) {
    using R = Engine::System::Result<std::vector<AudioData>>;
    auto json = ReadCatalogue(contentDir, kAudioAsset);
    if (!json.ok()) return R::Fail(json.error());
    const std::string file(kAudioAsset);
    // find on a value that is not an object returns end, so a catalogue with the wrong top level
    // gets the same message as one without the array.
    auto list = json.value().find("audioDataSet");
    if (list == json.value().end() || !list->is_array()) return R::Fail(file + ": needs the array 'audioDataSet'");
    std::vector<AudioData> table;
    for (size_t i = 0; i < list->size(); ++i) {
        const Engine::System::Json& entry = (*list)[i];
        // Entries are counted from 0, so "entry 2" in a message is the third in the file.
        const std::string where = file + ", entry " + std::to_string(i) + ", field ";
        auto type = entry.find("audioType");
        // The order of the tests matters: the number is read only once the field is known to exist
        // and to be an integer. The range check is what makes the later cast to SoundType valid,
        // so a type added after Break needs a new upper limit here.
        if (!entry.is_object() || type == entry.end() || !type->is_number_integer() || type->get<int>() < 1 ||
            type->get<int>() > static_cast<int>(SoundType::Break))
            return R::Fail(where + "'audioType' needs a sound type from 1 to " +
                           std::to_string(static_cast<int>(SoundType::Break)));
        auto ref = entry.find("audioClip");
        auto clip = LoadClip(contentDir, ref == entry.end() ? Engine::System::Json() : *ref, where + "'audioClip'");
        if (!clip.ok()) return R::Fail(clip.error());
        // Duplicate types are kept in file order; AudioAsset::InitDic then lets the first one win.
        table.push_back({static_cast<SoundType>(type->get<int>()), clip.value()});
    }
    return R::Ok(std::move(table));
}

Engine::System::Status ReadCallSounds(const std::string& contentDir, SoundManager& into) {
    auto json = ReadCatalogue(contentDir, kSoundManager);
    if (!json.ok()) return Engine::System::Status::Fail(json.error());
    const std::string file(kSoundManager);
    if (!json.value().is_object()) return Engine::System::Status::Fail(file + ": needs an object of sound files");
    struct Slot {
        const char* name;
        Engine::Media::AudioClipPtr SoundManager::*clip;
    };
    // Pairs each JSON field with the SoundManager member it fills. A new call sound needs a row
    // here, and its field is then required in the catalogue.
    static constexpr Slot slots[] = {{"click", &SoundManager::click},
                                     {"endCall", &SoundManager::endCall},
                                     {"message", &SoundManager::message},
                                     {"ring", &SoundManager::ring},
                                     {"sendMessage", &SoundManager::sendMessage},
                                     {"longEndCall", &SoundManager::longEndCall},
                                     {"breakingSound", &SoundManager::breakingSound}};
    // Decoded first and handed over together, so a broken catalogue leaves the player as it was.
    std::vector<Engine::Media::AudioClipPtr> clips;
    // Each pass adds one clip or returns, so clips[i] belongs to slots[i] in the assignment below.
    for (const Slot& slot : slots) {
        auto ref = json.value().find(slot.name);
        auto clip = LoadClip(contentDir, ref == json.value().end() ? Engine::System::Json() : *ref,
                             file + ", field '" + slot.name + "'");
        if (!clip.ok()) return Engine::System::Status::Fail(clip.error());
        clips.push_back(clip.value());
    }
    for (size_t i = 0; i < clips.size(); ++i) into.*(slots[i].clip) = clips[i];
    return Engine::System::Status::Ok();
}

// An empty 'Song' array is accepted and gives an empty list, but a single bad entry refuses all
// the songs.
Engine::System::Result<std::vector<Engine::Media::AudioClipPtr>> ReadSongs(const std::string& contentDir) {
    using R = Engine::System::Result<std::vector<Engine::Media::AudioClipPtr>>;
    auto json = ReadCatalogue(contentDir, kBackgroundMusic);
    if (!json.ok()) return R::Fail(json.error());
    const std::string file(kBackgroundMusic);
    auto list = json.value().find("Song");
    if (list == json.value().end() || !list->is_array()) return R::Fail(file + ": needs the array 'Song'");
    std::vector<Engine::Media::AudioClipPtr> songs;
    for (size_t i = 0; i < list->size(); ++i) {
        auto clip = LoadClip(contentDir, (*list)[i], file + ", field 'Song', entry " + std::to_string(i));
        if (!clip.ok()) return R::Fail(clip.error());
        songs.push_back(clip.value());
    }
    return R::Ok(std::move(songs));
}

}  // namespace AudioCatalogues
