/*
 * Turns the catalogue files of a content pack into assets registered with Resources, where the
 * getters at the end look them up under PathOf(type name). A file passes through ReadJson and then
 * ReadList, which checks the raw members of an entry against RulesOf, converts the entry and runs
 * CheckRecord on the result. The first problem ends the load with a message naming the file and,
 * where known, the entry and field. LoadAll sets the pack's root as its last step, so FileOf gives
 * paths only after a load that succeeded.
 */
#include "core/assets/ContentCatalogues.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/assets/CallSkinAsset.h"
#include "core/assets/CustomEnvelope.h"
#include "core/assets/HorrorSoundAsset.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/LetterBorder.h"
#include "core/assets/NotificationConfig.h"
#include "core/assets/QuestionAndAnswerAsset.h"
#include "core/assets/QuestionAndAnswerAssetClone.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SelfieAsset.h"
#include "core/assets/VideoAsset.h"
#include "core/framework/Resources.h"
#include "platform/engine/Log.h"

namespace ContentCatalogues {
namespace {

using Engine::System::Json;
using Engine::System::Status;

// Errors carry the file name because the store's and parser's own messages need not. Anything but
// an object at the top level is refused, since the callers look their lists up by member name.
Engine::System::Result<Json> ReadJson(const Engine::System::IFileStore& content, std::string_view file) {
    Engine::System::Result<std::string> text = content.Read(file);
    if (!text) return Engine::System::Result<Json>::Fail(std::string(file) + ": " + text.error());
    Engine::System::Result<Json> json = Engine::System::JsonText::Parse(text.value());
    if (!json) return Engine::System::Result<Json>::Fail(std::string(file) + ": " + json.error());
    if (!json.value().is_object())
        return Engine::System::Result<Json>::Fail(std::string(file) + ": expected a JSON object");
    return json;
}

// Names the member of an entry that does not fit the record, for the error message.
template <class T>
std::string FaultyField(const Json& entry) {
    // The members the entry has are copied one at a time into an otherwise default record, and the
    // first copy that fails to convert names the culprit. Trying them alone keeps one bad member
    // from hiding behind another.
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
    // Reached when no member fails on its own.
    return "?";
}

// What the content format asks of each kind of entry beyond the types of its members.
struct EntryRules {
    std::vector<std::string_view> required;       // members whose absence is an error
    std::vector<std::string_view> files;          // members naming files of the pack, or lists of them
    // Consulted only while walking files, so a name listed here must stand there too. An absent
    // member is skipped in that walk, so one that may not be missing also belongs in required.
    std::vector<std::string_view> requiredFiles;  // file members that must be set
    std::string_view enumMember;                  // an enumeration member and its last value
    long long enumLast = 0;
};

// Left without a general body, so a record type used with ReadList needs its own specialization
// before the program builds. Each one keeps its rules in a function static, which makes the
// returned reference valid for the whole run.
template <class T>
const EntryRules& RulesOf();
template <>
const EntryRules& RulesOf<CharacterConfig>() {
    // Spider serves as the upper bound: a character added after it in the enumeration is refused
    // until this value is moved on.
    static const EntryRules rules{{"scaryCharacter", "index"},
                                  {"icon", "ImageCharacter", "roundIcon", "clip", "startCallSound"},
                                  {},
                                  "scaryCharacter",
                                  static_cast<long long>(ScaryCharacter::Spider)};
    return rules;
}
template <>
const EntryRules& RulesOf<QuestionAndAnswerData>() {
    // Applies to scripts written as JSON; tab-separated ones are checked by their header row in
    // LoadChatScript instead.
    static const EntryRules rules{{"ID", "Question", "Answer"}, {}, {}, {}, 0};
    return rules;
}
template <>
const EntryRules& RulesOf<Selfie>() {
    // selfieImage stands in three lists on purpose: required catches a missing member, files
    // checks that the file exists, and requiredFiles refuses an empty name.
    static const EntryRules rules{{"index", "selfieImage"}, {"selfieImage"}, {"selfieImage"}, {}, 0};
    return rules;
}
template <>
const EntryRules& RulesOf<HorrorSoundData>() {
    static const EntryRules rules{{"Id"}, {"imageBackground", "AudioClip"}, {}, {}, 0};
    return rules;
}
template <>
const EntryRules& RulesOf<KnockDoorData>() {
    // VideoClip may be left out here because a door can give urlToDowload instead; CheckRecord
    // makes sure that one of them is set.
    static const EntryRules rules{{"Id"}, {"VideoClip", "imageBackground"}, {}, {}, 0};
    return rules;
}
template <>
const EntryRules& RulesOf<VideoData>() {
    // gameMode may be absent, and then its range is not checked; when written as an integer it
    // must lie between 0 and GameMode::words.
    static const EntryRules rules{
        {"index"}, {"coverImage", "AlfabitClips"}, {}, "gameMode", static_cast<long long>(GameMode::words)};
    return rules;
}
template <>
const EntryRules& RulesOf<LetterBorderItem>() {
    static const EntryRules rules{
        {"id", "letterBoderSprite", "icon"}, {"letterBoderSprite", "icon"}, {"letterBoderSprite", "icon"}, {}, 0};
    return rules;
}

template <>
const EntryRules& RulesOf<EnvelopeItem>() {
    static const EntryRules rules{{"id", "envelopeSprite", "flyEnvelopeSprite"},
                                  {"envelopeSprite", "flyEnvelopeSprite"},
                                  {"envelopeSprite", "flyEnvelopeSprite"},
                                  {},
                                  0};
    return rules;
}

template <>
const EntryRules& RulesOf<CallSkin>() {
    // The pictures are optional, but slots and bar must be written out even though the struct has
    // defaults for them. Their values are checked later, in CheckRecord.
    static const EntryRules rules{
        {"appId", "object", "name", "palette", "slots", "bar", "frontCamera", "answerBySwipe"},
        {"background", "accept", "decline", "message", "videoCall", "voiceCall", "swipeHint"},
        {},
        {},
        0};
    return rules;
}

template <>
const EntryRules& RulesOf<NotificationConfig::NotiData>() {
    static const EntryRules rules{{"notiType"}, {}, {}, "notiType", static_cast<long long>(kLastNotiType)};
    return rules;
}

// For where "x.json, entry 2" and field "bar" the text begins "x.json, entry 2, field 'bar': ".
std::string FieldError(const std::string& where, std::string_view field, const std::string& what) {
    return where + ", field '" + std::string(field) + "': " + what;
}

// A file reference that is set must name a file of the pack, so no screen meets a missing one.
Status CheckFile(const Engine::System::IFileStore& content, const Json& value, const std::string& where,
                 std::string_view field, bool required) {
    // The items of a list share the required flag, and the first bad one ends the check. An empty
    // list passes even when required is true, as there is no item to refuse.
    if (value.is_array()) {
        for (const Json& item : value)
            if (Status s = CheckFile(content, item, where, field, required); !s) return s;
        return Status::Ok();
    }
    // A value that is not a string counts as unset, so an optional member of the wrong type passes
    // here and is left to the conversion in ReadList.
    const bool set = value.is_string() && !value.get_ref<const std::string&>().empty();
    if (!set) return required ? Status::Fail(FieldError(where, field, "must name a file")) : Status::Ok();
    const std::string& path = value.get_ref<const std::string&>();
    if (!content.Exists(path)) return Status::Fail(FieldError(where, field, "no file '" + path + "' in the content"));
    return Status::Ok();
}

// Works on the raw JSON because a converted record no longer shows whether a member was written or
// kept its default: an index of 0 could be either.
template <class T>
Status CheckMembers(const Engine::System::IFileStore& content, const Json& entry, const std::string& where) {
    const EntryRules& rules = RulesOf<T>();
    for (std::string_view name : rules.required)
        if (!entry.contains(std::string(name))) return Status::Fail(FieldError(where, name, "missing"));
    if (!rules.enumMember.empty()) {
        // The reader takes any integer for an enumeration; a value the app does not name is a typo.
        auto value = entry.find(std::string(rules.enumMember));
        // Both ends are allowed, so 0 and enumLast pass while -1 and enumLast + 1 fail. A value
        // that is not an integer skips this test and goes on to the conversion.
        if (value != entry.end() && value->is_number_integer() &&
            (value->template get<long long>() < 0 || value->template get<long long>() > rules.enumLast))
            return Status::Fail(FieldError(where, rules.enumMember,
                                           value->dump() + " is not one of 0 to " + std::to_string(rules.enumLast)));
    }
    for (std::string_view name : rules.files) {
        const bool required =
            std::find(rules.requiredFiles.begin(), rules.requiredFiles.end(), name) != rules.requiredFiles.end();
        auto value = entry.find(std::string(name));
        // Absence is no error at this point; the loop over required has already refused the
        // members that must be there.
        if (value == entry.end()) continue;
        if (Status s = CheckFile(content, *value, where, name, required); !s) return s;
    }
    return Status::Ok();
}

// Checks of a whole record, after it has been read.
template <class T>
Status CheckRecord(const T&, const std::string&) {
    // Records without rules between their members use this version. A specialization has to be
    // declared above the first ReadList call for its type, or the language rules make the program
    // ill-formed.
    return Status::Ok();
}
template <>
Status CheckRecord(const KnockDoorData& door, const std::string& where) {
    if (door.Id == -1) return Status::Ok();  // a placeholder may leave everything empty
    if (!door.VideoClip.IsSet() && door.urlToDowload.empty())
        return Status::Fail(FieldError(where, "VideoClip", "a door needs a VideoClip, a urlToDowload or both"));
    // Together with the next test this keeps 0 <= FirstFrameToStop < SecondFrameToStop <=
    // SecondFrameToStart. Frames 0, 30, 30 pass; 30, 30, 60 fail here because the first two are
    // equal. Doors that have just a urlToDowload are held to it as well.
    if (door.FirstFrameToStop < 0 || door.FirstFrameToStop >= door.SecondFrameToStop)
        return Status::Fail(FieldError(where, "FirstFrameToStop", "must be at least 0 and before SecondFrameToStop"));
    if (door.SecondFrameToStop > door.SecondFrameToStart)
        return Status::Fail(FieldError(where, "SecondFrameToStart", "must not come before SecondFrameToStop"));
    return Status::Ok();
}

// Looks for an exact, case-sensitive match and joins the names for the error message, giving
// "plate, pill, buttons" for the bars. The loop runs on after a match so that list is complete,
// and clearing it first lets a caller reuse one string for several checks.
template <size_t N>
bool OneOf(const std::string& value, const char* const (&names)[N], std::string& list) {
    list.clear();
    bool found = false;
    for (const char* name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
        found = found || value == name;
    }
    return found;
}

template <>
Status CheckRecord(const CallSkin& skin, const std::string& where) {
    std::string list;
    if (!OneOf(skin.object, CallSkin::kObjects, list))
        return Status::Fail(FieldError(where, "object", "'" + skin.object + "' is not one of " + list));
    if (!OneOf(skin.bar, CallSkin::kBars, list))
        return Status::Fail(FieldError(where, "bar", "'" + skin.bar + "' is not one of " + list));
    // Tied to the position in kObjects: the first name there is the one that may be answered by a
    // swipe, so reordering that array changes which screen this allows.
    if (skin.answerBySwipe && skin.object != CallSkin::kObjects[0])
        return Status::Fail(
            FieldError(where, "answerBySwipe", "only the WhatApps ringing screen is answered by a swipe"));
    const std::pair<const char*, const std::vector<float>*> colours[] = {{"screen", &skin.palette.screen},
                                                                         {"name", &skin.palette.name},
                                                                         {"hint", &skin.palette.hint},
                                                                         {"band", &skin.palette.band}};
    for (const auto& [name, rgba] : colours) {
        // The size is tested as well as the range because ColorOf turns a list of any other length
        // into white without a word. [1, 0.5, 0, 1] passes; [255, 128, 0, 1] fails on its first
        // part.
        bool sound = rgba->size() == 4;
        for (float part : *rgba) sound = sound && part >= 0 && part <= 1;
        if (!sound)
            return Status::Fail(FieldError(where, std::string("palette.") + name, "must be [r, g, b, a], each 0 to 1"));
    }
    // Four buttons with four different places in 0 to 3 must fill the bar exactly, so no separate
    // test for a gap is needed. Places 1, 2, 0, 3 pass; 1, 1, 0, 3 fail at micro, whose place is
    // already taken.
    const int slots[] = {skin.slots.camera, skin.slots.micro, skin.slots.flip, skin.slots.end};
    bool taken[4] = {};
    for (int slot : slots) {
        // The range tests come first because slot is then used as an index into taken.
        if (slot < 0 || slot > 3 || taken[slot])
            return Status::Fail(
                FieldError(where, "slots", "camera, micro, flip and end must take the places 0 to 3 once each"));
        taken[slot] = true;
    }
    return Status::Ok();
}

// Reads the list member of a catalogue file into records.
template <class T, class List>
Status ReadList(const Engine::System::IFileStore& content, const Json& json, std::string_view file,
                std::string_view listName, List& out) {
    // Records are appended to out as they pass, so after a failure it still holds the earlier
    // entries. The callers drop the whole asset in that case.
    auto it = json.find(std::string(listName));
    if (it == json.end() || !it->is_array())
        return Status::Fail(std::string(file) + ": field '" + std::string(listName) + "' must be a list");
    size_t index = 0;
    for (const Json& entry : *it) {
        std::string where = std::string(file) + ", entry " + std::to_string(index);
        if (!entry.is_object()) return Status::Fail(where + ": expected an object");
        // Runs before the conversion so that a missing member or file is reported as such, not as
        // whatever the default record would lead to.
        if (Status s = CheckMembers<T>(content, entry, where); !s) return s;
        T record;
        try {
            record = entry.get<T>();
        } catch (const std::exception& error) {
            // The conversion reports a type mismatch by throwing; it is turned into a Status here
            // so that a bad entry ends the load like the other errors do.
            return Status::Fail(FieldError(where, FaultyField<T>(entry), error.what()));
        }
        if (Status s = CheckRecord(record, where); !s) return s;
        using Item = typename List::value_type;
        // Some assets keep shared pointers to their records and others the records themselves; the
        // list's element type picks the branch at compile time.
        if constexpr (std::is_same_v<Item, std::shared_ptr<T>>) out.push_back(std::make_shared<T>(std::move(record)));
        else out.push_back(std::move(record));
        ++index;
    }
    return Status::Ok();
}

// The length test also guards the subtraction, which would wrap around for a shorter path. The
// match is case-sensitive, so "a.TSV" is read as JSON.
bool IsTabSeparated(std::string_view path) { return path.size() >= 4 && path.substr(path.size() - 4) == ".tsv"; }

// Loads a chat script once per path; characters that share a script share the asset.
Engine::System::Result<QuestionAndAnswerAsset*> LoadChatScript(const Engine::System::IFileStore& content,
                                                               const std::string& path) {
    using R = Engine::System::Result<QuestionAndAnswerAsset*>;
    // The path doubles as the Resources key. A script already registered under it is returned as
    // it is, without reading the file again.
    if (auto* loaded = Resources::Load<QuestionAndAnswerAsset>(path)) return R::Ok(loaded);
    auto script = std::make_unique<QuestionAndAnswerAsset>();
    script->SetName(path);
    if (IsTabSeparated(path)) {
        Engine::System::Result<std::string> text = content.Read(path);
        if (!text) return R::Fail(path + ": " + text.error());
        // Cells map to members by position, so the columns must be the ones the import expects.
        const auto rows = QuestionAndAnswerAssetClone::SplitTabDelimited(text.value());
        // Names, order and number of columns must match exactly. Windows line ends do no harm,
        // because the split removes carriage returns, and a file with nothing but the header gives
        // an empty script.
        if (rows.empty() || rows[0] != std::vector<std::string>{"ID", "Question", "Answer"})
            return R::Fail(path + ", row 0: the header must be ID, Question, Answer (tab-separated)");
        QuestionAndAnswerAssetClone table;
        table.ImportRows(text.value());
        // ImportRows skips the rows it cannot read and carries on; here one such row refuses the
        // script. The row number in the message counts the header as 0 and leaves out empty lines,
        // so it can be lower than the line number in an editor.
        if (!table.ImportErrors().empty()) return R::Fail(path + ", " + table.ImportErrors().front());
        // The records are copied because the table lives only in this block. They come in the
        // order the table sorted them, whereas a JSON script keeps the order of its file.
        for (const QuestionAndAnswerData& record : table.GetAllRecords())
            script->dataList.push_back(std::make_shared<QuestionAndAnswerData>(record));
    } else {
        Engine::System::Result<Json> json = ReadJson(content, path);
        if (!json) return R::Fail(json.error());
        if (Status s = ReadList<QuestionAndAnswerData>(content, json.value(), path, "dataList", script->dataList); !s)
            return R::Fail(s.error());
    }
    // The pointer is taken before the move empties script. Registering comes last, so a script
    // that failed halfway is not found by the next character that names it.
    QuestionAndAnswerAsset* raw = script.get();
    Resources::RegisterAsset(path, std::move(script));
    return R::Ok(raw);
}

// Hands the asset over to Resources. The name and the key both come from kTypeName, and the
// getters build the same key, so the two sides cannot drift apart.
template <class Asset>
Asset* Register(std::unique_ptr<Asset> asset) {
    Asset* raw = asset.get();
    raw->SetName(std::string(Asset::kTypeName));
    Resources::RegisterAsset(PathOf(Asset::kTypeName), std::move(asset));
    return raw;
}

// Serves the files whose list is called "dataList". It registers nothing itself: the caller holds
// the asset until it decides to, and a failure simply destroys it.
template <class Asset, class Entry>
Engine::System::Result<std::unique_ptr<Asset>> LoadCatalogue(const Engine::System::IFileStore& content,
                                                             std::string_view file) {
    using R = Engine::System::Result<std::unique_ptr<Asset>>;
    Engine::System::Result<Json> json = ReadJson(content, file);
    if (!json) return R::Fail(json.error());
    auto asset = std::make_unique<Asset>();
    if (Status s = ReadList<Entry>(content, json.value(), file, "dataList", asset->dataList); !s)
        return R::Fail(s.error());
    // Compiled for the doors alone, so the other asset types need no KnockSound member.
    if constexpr (std::is_same_v<Asset, KnockDoorAsset>) {
        // A missing KnockSound becomes a null value, which the string test below refuses; an empty
        // string gets past that test and is refused by CheckFile.
        const Json knock = json.value().value("KnockSound", Json());
        // One sound, not a list of them: CheckFile would pass an empty list.
        if (!knock.is_string()) return R::Fail(FieldError(std::string(file), "KnockSound", "must name a file"));
        if (Status s = CheckFile(content, knock, std::string(file), "KnockSound", true); !s) return R::Fail(s.error());
        asset->KnockSound.path = knock.template get<std::string>();
    }
    return R::Ok(std::move(asset));
}

Status LoadCharacters(const Engine::System::IFileStore& content) {
    auto characters = LoadCatalogue<ScaryCharacterAsset, CharacterConfig>(content, kCharacters);
    if (!characters) return Status::Fail(characters.error());
    auto& list = characters.value()->dataList;
    for (size_t i = 0; i < list.size(); ++i) {
        auto& script = list[i]->questionAndAnswerAsset;
        // A character may go without a chat script.
        if (script.path.empty()) continue;
        auto loaded = LoadChatScript(content, script.path);
        if (!loaded)
            return Status::Fail(std::string(kCharacters) + ", entry " + std::to_string(i) +
                                ", field 'questionAndAnswerAsset': " + loaded.error());
        // Two characters with the same path end up with the same pointer, since LoadChatScript
        // returns the registered script the second time.
        script.asset = loaded.value();
    }
    // Done after the loop, so the registered catalogue has its scripts linked. Scripts are
    // registered one by one before it and stay so if a later one fails.
    Register(std::move(characters.value()));
    return Status::Ok();
}

// The skins must stand in app-id order from 0, one each: the user save keeps the index.
Engine::System::Result<std::unique_ptr<CallSkinAsset>> LoadCallSkins(const Engine::System::IFileStore& content) {
    using R = Engine::System::Result<std::unique_ptr<CallSkinAsset>>;
    Engine::System::Result<Json> json = ReadJson(content, kCallSkins);
    if (!json) return R::Fail(json.error());
    auto asset = std::make_unique<CallSkinAsset>();
    if (Status s = ReadList<CallSkin>(content, json.value(), kCallSkins, "skins", asset->skins); !s)
        return R::Fail(s.error());
    // CallSkinAsset::Get uses the app id as an index, so Get(2) must find the skin whose appId is
    // 2. One comparison catches gaps, duplicates and wrong order alike: ids 0, 1, 1 fail at entry
    // 2.
    for (size_t i = 0; i < asset->skins.size(); ++i)
        if (asset->skins[i].appId != static_cast<int>(i))
            return R::Fail(FieldError(std::string(kCallSkins) + ", entry " + std::to_string(i), "appId",
                                      "must be " + std::to_string(i) + ": the skins stand in app-id order from 0"));
    const std::pair<const char*, ContentRef*> shared[] = {{"imgBreak", &asset->imgBreak},
                                                          {"avatarNull", &asset->avatarNull}};
    for (const auto& [field, ref] : shared) {
        // A missing picture becomes null, which passes as unset and leaves the path of the
        // reference untouched.
        const Json value = json.value().value(field, Json());
        if (Status s = CheckFile(content, value, std::string(kCallSkins), field, false); !s) return R::Fail(s.error());
        if (value.is_string()) ref->path = value.get<std::string>();
    }
    return R::Ok(std::move(asset));
}

// The reminder texts: one entry per kind at most, each icon a picture of the pack, and the
// table of kind names, when the file writes one, saying what the app means by each number.
Engine::System::Result<std::unique_ptr<NotificationConfig>> LoadNotifications(
    const Engine::System::IFileStore& content) {
    using R = Engine::System::Result<std::unique_ptr<NotificationConfig>>;
    const std::string file(kNotifications);
    Engine::System::Result<Json> json = ReadJson(content, kNotifications);
    if (!json) return R::Fail(json.error());
    auto config = std::make_unique<NotificationConfig>();
    if (Status s =
            ReadList<NotificationConfig::NotiData>(content, json.value(), kNotifications, "dataList", config->dataList);
        !s)
        return R::Fail(s.error());
    for (size_t i = 0; i < config->dataList.size(); ++i) {
        const NotificationConfig::NotiData& entry = config->dataList[i];
        const std::string where = file + ", entry " + std::to_string(i);
        // Compares with the earlier entries only, so the message blames the later of two equal
        // kinds: kinds 1, 2, 1 fail at entry 2 and name entry 0.
        for (size_t j = 0; j < i; ++j)
            if (config->dataList[j].notiType == entry.notiType)
                return R::Fail(FieldError(where, "notiType",
                                          "kind " + std::to_string(static_cast<int>(entry.notiType)) +
                                              " is already the kind of entry " + std::to_string(j)));
        for (auto [field, name] :
             {std::pair{"smallIconName", &entry.smallIconName}, {"largeIconName", &entry.largeIconName}}) {
            if (name->empty()) continue;
            // The entry gives a bare name without folder or extension: "bell" is looked up as
            // "bell.png" in the icon folder. A name with a slash or backslash is refused even if
            // such a file exists.
            const std::string picture = std::string(kNotificationIcons) + *name + ".png";
            if (name->find('/') != std::string::npos || name->find('\\') != std::string::npos ||
                !content.Exists(picture))
                return R::Fail(FieldError(where, field, "no picture '" + picture + "' in the content"));
        }
    }
    // The table is optional and may list just some of the kinds, but a name it does list must
    // carry the app's own number.
    if (auto names = json.value().find("NotiType"); names != json.value().end()) {
        if (!names->is_object()) return R::Fail(FieldError(file, "NotiType", "must be an object of kind names"));
        for (auto& [name, value] : names->items()) {
            // Stays false for a name that matches no kind, so an unknown name and a wrong number
            // give the same error. The loop relies on the kinds being numbered from 0 to
            // kLastNotiType without gaps.
            bool known = false;
            for (int v = 0; v <= static_cast<int>(kLastNotiType); ++v)
                if (name == NotiTypeName(static_cast<NotiType>(v)))
                    known = value.is_number_integer() && value.get<int>() == v;
            if (!known)
                return R::Fail(
                    FieldError(file, "NotiType", "'" + name + "' = " + value.dump() + " is not a kind of this app"));
        }
    }
    return R::Ok(std::move(config));
}

}  // namespace

// A key for Resources: PathOf("CallSkinAsset") is "Catalogues/CallSkinAsset".
std::string PathOf(std::string_view typeName) { return "Catalogues/" + std::string(typeName); }

namespace {
// The folder of the pack LoadAll read, for FileOf.
std::string& LoadedRoot() {
    // A function static is built on first use, so it does not depend on the order in which global
    // objects are initialized.
    static std::string root;
    return root;
}
}  // namespace

Status LoadAll(const Engine::System::IFileStore& content) {
    // Cleared before anything is read, so that after a failed load FileOf returns empty strings
    // and not paths into the pack loaded before.
    LoadedRoot().clear();
    // The characters are registered inside this call, ahead of the checks on the other catalogues,
    // which are held back until the end.
    if (Status s = LoadCharacters(content); !s) return s;
    auto selfies = LoadCatalogue<SelfieAsset, Selfie>(content, kSelfies);
    if (!selfies) return Status::Fail(selfies.error());
    auto sounds = LoadCatalogue<HorrorSoundAsset, HorrorSoundData>(content, kHorrorSounds);
    if (!sounds) return Status::Fail(sounds.error());
    auto doors = LoadCatalogue<KnockDoorAsset, KnockDoorData>(content, kDoors);
    if (!doors) return Status::Fail(doors.error());
    auto videos = LoadCatalogue<VideoAsset, VideoData>(content, kVideos);
    if (!videos) return Status::Fail(videos.error());

    auto notifications = LoadNotifications(content);
    if (!notifications) return Status::Fail(notifications.error());

    // Borders and envelopes name their lists "Data" and "data", not the "dataList" that
    // LoadCatalogue expects, so they are read step by step here.
    Engine::System::Result<Json> bordersJson = ReadJson(content, kLetterBorders);
    if (!bordersJson) return Status::Fail(bordersJson.error());
    auto borders = std::make_unique<LetterBorder>();
    if (Status s = ReadList<LetterBorderItem>(content, bordersJson.value(), kLetterBorders, "Data", borders->Data); !s)
        return s;
    Engine::System::Result<Json> envelopesJson = ReadJson(content, kEnvelopes);
    if (!envelopesJson) return Status::Fail(envelopesJson.error());
    auto envelopes = std::make_unique<CustomEnvelope>();
    if (Status s = ReadList<EnvelopeItem>(content, envelopesJson.value(), kEnvelopes, "data", envelopes->data); !s)
        return s;

    auto skins = LoadCallSkins(content);
    if (!skins) return Status::Fail(skins.error());

    // From here on no step returns an error. The catalogues held in local variables until now are
    // handed over together, so a fault in any of their files registers none of them.
    Register(std::move(selfies.value()));
    Register(std::move(sounds.value()));
    Register(std::move(doors.value()));
    Register(std::move(videos.value()));
    Register(std::move(borders));
    Register(std::move(envelopes));
    Register(std::move(skins.value()));
    Register(std::move(notifications.value()));
    LoadedRoot() = content.Root();
    return Status::Ok();
}

// Works on the text of the path and does not ask whether the file exists. "a/../b.png" becomes
// "b.png" under the root; "../b.png" still starts with ".." after normalizing and gives an empty
// string, as do an absolute path and an unset reference.
std::string FileOf(const ContentRef& ref) {
    if (!ref.IsSet() || LoadedRoot().empty()) return {};
    const std::filesystem::path name = std::filesystem::path(ref.path).lexically_normal();
    // The empty test must stand before the first part is read, since an empty path has none.
    if (name.is_absolute() || name.empty() || *name.begin() == "..") return {};
    return (std::filesystem::path(LoadedRoot()) / name).string();
}

// Like the getters below, it asks Resources on every call and keeps no pointer here, so LoadAll
// has to come first.
ScaryCharacterAsset* Characters() {
    return Resources::Load<ScaryCharacterAsset>(PathOf(ScaryCharacterAsset::kTypeName));
}
SelfieAsset* Selfies() { return Resources::Load<SelfieAsset>(PathOf(SelfieAsset::kTypeName)); }
HorrorSoundAsset* HorrorSounds() { return Resources::Load<HorrorSoundAsset>(PathOf(HorrorSoundAsset::kTypeName)); }
KnockDoorAsset* Doors() { return Resources::Load<KnockDoorAsset>(PathOf(KnockDoorAsset::kTypeName)); }
VideoAsset* Videos() { return Resources::Load<VideoAsset>(PathOf(VideoAsset::kTypeName)); }
CallSkinAsset* CallSkins() { return Resources::Load<CallSkinAsset>(PathOf(CallSkinAsset::kTypeName)); }
NotificationConfig* Notifications() {
    return Resources::Load<NotificationConfig>(PathOf(NotificationConfig::kTypeName));
}
LetterBorder* LetterBorders() { return Resources::Load<LetterBorder>(PathOf(LetterBorder::kTypeName)); }
CustomEnvelope* Envelopes() { return Resources::Load<CustomEnvelope>(PathOf(CustomEnvelope::kTypeName)); }

// Callers get a fixed order: characters, selfies, horror sounds, doors. A lookup that finds
// nothing still takes its place in the list, as a null pointer.
std::vector<GameAsset*> GameAssets() { return {Characters(), Selfies(), HorrorSounds(), Doors()}; }

}  // namespace ContentCatalogues
