#include "core/assets/ContentCatalogues.h"

#include <memory>

#include "core/assets/HorrorSoundAsset.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/LetterBorder.h"
#include "core/assets/QuestionAndAnswerAsset.h"
#include "core/assets/QuestionAndAnswerAssetClone.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SelfieAsset.h"
#include "core/assets/VideoAsset.h"
#include "core/framework/Resources.h"
#include "platform/engine/Log.h"

namespace ContentCatalogues {
namespace {

using Engine::Json;
using Engine::Status;

Engine::Result<Json> ReadJson(const Engine::IFileStore& content, std::string_view file) {
    Engine::Result<std::string> text = content.Read(file);
    if (!text) return Engine::Result<Json>::Fail(std::string(file) + ": " + text.error());
    Engine::Result<Json> json = Engine::JsonText::Parse(text.value());
    if (!json) return Engine::Result<Json>::Fail(std::string(file) + ": " + json.error());
    if (!json.value().is_object()) return Engine::Result<Json>::Fail(std::string(file) + ": expected a JSON object");
    return json;
}

// Names the member of an entry that does not fit the record, for the error message.
template <class T>
std::string FaultyField(const Json& entry) {
    const Json blank = T{};
    for (auto& member : blank.items()) {
        if (!entry.contains(member.key())) continue;
        Json probe = blank;
        probe[member.key()] = entry[member.key()];
        try {
            (void)probe.get<T>();
        } catch (const std::exception&) {
            return member.key();
        }
    }
    return "?";
}

// The member that identifies an entry; an entry without it would silently take id 0.
template <class T> constexpr std::string_view kKeyMember = "";
template <> constexpr std::string_view kKeyMember<CharacterConfig> = "index";
template <> constexpr std::string_view kKeyMember<Selfie> = "index";
template <> constexpr std::string_view kKeyMember<HorrorSoundData> = "Id";
template <> constexpr std::string_view kKeyMember<KnockDoorData> = "Id";
template <> constexpr std::string_view kKeyMember<VideoData> = "index";
template <> constexpr std::string_view kKeyMember<QuestionAndAnswerData> = "ID";
template <> constexpr std::string_view kKeyMember<LetterBorderItem> = "id";

// A member the record does not have is a misspelling that would otherwise leave the real
// member at its default.
template <class T>
Status CheckMembers(const Json& entry, const std::string& where) {
    const Json blank = T{};
    for (auto& member : entry.items())
        if (!blank.contains(member.key()))
            return Status::Fail(where + ", field '" + member.key() + "': not a member of this catalogue's entries");
    if (!kKeyMember<T>.empty() && !entry.contains(std::string(kKeyMember<T>)))
        return Status::Fail(where + ", field '" + std::string(kKeyMember<T>) + "': missing");
    return Status::Ok();
}

// Reads the list member of a catalogue file into records.
template <class T, class List>
Status ReadList(const Json& json, std::string_view file, std::string_view listName, List& out) {
    auto it = json.find(std::string(listName));
    if (it == json.end() || !it->is_array())
        return Status::Fail(std::string(file) + ": field '" + std::string(listName) + "' must be a list");
    size_t index = 0;
    for (const Json& entry : *it) {
        std::string where = std::string(file) + ", entry " + std::to_string(index);
        if (!entry.is_object()) return Status::Fail(where + ": expected an object");
        if (Status s = CheckMembers<T>(entry, where); !s) return s;
        try {
            using Item = typename List::value_type;
            if constexpr (std::is_same_v<Item, std::shared_ptr<T>>) out.push_back(std::make_shared<T>(entry.get<T>()));
            else out.push_back(entry.get<T>());
        } catch (const std::exception& error) {
            return Status::Fail(where + ", field '" + FaultyField<T>(entry) + "': " + error.what());
        }
        ++index;
    }
    return Status::Ok();
}

bool IsTabSeparated(std::string_view path) { return path.size() >= 4 && path.substr(path.size() - 4) == ".tsv"; }

// Loads a chat script once per path; characters that share a script share the asset.
Engine::Result<QuestionAndAnswerAsset*> LoadChatScript(const Engine::IFileStore& content, const std::string& path) {
    using R = Engine::Result<QuestionAndAnswerAsset*>;
    if (auto* loaded = Resources::Load<QuestionAndAnswerAsset>(path)) return R::Ok(loaded);
    auto script = std::make_unique<QuestionAndAnswerAsset>();
    script->SetName(path);
    if (IsTabSeparated(path)) {
        Engine::Result<std::string> text = content.Read(path);
        if (!text) return R::Fail(path + ": " + text.error());
        QuestionAndAnswerAssetClone table;
        table.CreateBinaryFile(text.value());
        if (!table.ImportErrors().empty()) return R::Fail(path + ", " + table.ImportErrors().front());
        for (const QuestionAndAnswerData& record : table.GetAllRecords())
            script->dataList.push_back(std::make_shared<QuestionAndAnswerData>(record));
    } else {
        Engine::Result<Json> json = ReadJson(content, path);
        if (!json) return R::Fail(json.error());
        if (Status s = ReadList<QuestionAndAnswerData>(json.value(), path, "dataList", script->dataList); !s)
            return R::Fail(s.error());
    }
    QuestionAndAnswerAsset* raw = script.get();
    Resources::RegisterAsset(path, std::move(script));
    return R::Ok(raw);
}

template <class Asset>
Asset* Register(std::unique_ptr<Asset> asset) {
    Asset* raw = asset.get();
    raw->SetName(std::string(Asset::kTypeName));
    Resources::RegisterAsset(PathOf(Asset::kTypeName), std::move(asset));
    return raw;
}

template <class Asset, class Entry>
Engine::Result<std::unique_ptr<Asset>> LoadCatalogue(const Engine::IFileStore& content, std::string_view file) {
    using R = Engine::Result<std::unique_ptr<Asset>>;
    Engine::Result<Json> json = ReadJson(content, file);
    if (!json) return R::Fail(json.error());
    auto asset = std::make_unique<Asset>();
    if (Status s = ReadList<Entry>(json.value(), file, "dataList", asset->dataList); !s) return R::Fail(s.error());
    if constexpr (std::is_same_v<Asset, KnockDoorAsset>) {
        try {
            if (json.value().contains("KnockSound")) asset->KnockSound = json.value()["KnockSound"].template get<ContentRef>();
        } catch (const std::exception& error) {
            return R::Fail(std::string(file) + ", field 'KnockSound': " + error.what());
        }
    }
    return R::Ok(std::move(asset));
}

Status LoadCharacters(const Engine::IFileStore& content) {
    auto characters = LoadCatalogue<ScaryCharacterAsset, CharacterConfig>(content, kCharacters);
    if (!characters) return Status::Fail(characters.error());
    auto& list = characters.value()->dataList;
    for (size_t i = 0; i < list.size(); ++i) {
        auto& script = list[i]->questionAndAnswerAsset;
        if (script.path.empty()) continue;
        auto loaded = LoadChatScript(content, script.path);
        if (!loaded)
            return Status::Fail(std::string(kCharacters) + ", entry " + std::to_string(i) +
                                ", field 'questionAndAnswerAsset': " + loaded.error());
        script.asset = loaded.value();
    }
    Register(std::move(characters.value()));
    return Status::Ok();
}

}  // namespace

std::string PathOf(std::string_view typeName) { return "Catalogues/" + std::string(typeName); }

Status LoadAll(const Engine::IFileStore& content) {
    if (Status s = LoadCharacters(content); !s) return s;
    auto selfies = LoadCatalogue<SelfieAsset, Selfie>(content, kSelfies);
    if (!selfies) return Status::Fail(selfies.error());
    auto sounds = LoadCatalogue<HorrorSoundAsset, HorrorSoundData>(content, kHorrorSounds);
    if (!sounds) return Status::Fail(sounds.error());
    auto doors = LoadCatalogue<KnockDoorAsset, KnockDoorData>(content, kDoors);
    if (!doors) return Status::Fail(doors.error());
    auto videos = LoadCatalogue<VideoAsset, VideoData>(content, kVideos);
    if (!videos) return Status::Fail(videos.error());

    Engine::Result<Json> bordersJson = ReadJson(content, kLetterBorders);
    if (!bordersJson) return Status::Fail(bordersJson.error());
    auto borders = std::make_unique<LetterBorder>();
    if (Status s = ReadList<LetterBorderItem>(bordersJson.value(), kLetterBorders, "Data", borders->Data); !s)
        return s;

    Register(std::move(selfies.value()));
    Register(std::move(sounds.value()));
    Register(std::move(doors.value()));
    Register(std::move(videos.value()));
    Register(std::move(borders));
    return Status::Ok();
}

ScaryCharacterAsset* Characters() { return Resources::Load<ScaryCharacterAsset>(PathOf(ScaryCharacterAsset::kTypeName)); }
SelfieAsset* Selfies() { return Resources::Load<SelfieAsset>(PathOf(SelfieAsset::kTypeName)); }
HorrorSoundAsset* HorrorSounds() { return Resources::Load<HorrorSoundAsset>(PathOf(HorrorSoundAsset::kTypeName)); }
KnockDoorAsset* Doors() { return Resources::Load<KnockDoorAsset>(PathOf(KnockDoorAsset::kTypeName)); }
VideoAsset* Videos() { return Resources::Load<VideoAsset>(PathOf(VideoAsset::kTypeName)); }
LetterBorder* LetterBorders() { return Resources::Load<LetterBorder>(PathOf(LetterBorder::kTypeName)); }

}  // namespace ContentCatalogues
