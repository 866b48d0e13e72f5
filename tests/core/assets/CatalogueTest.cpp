/*
 * Checks the content catalogues in two ways: lookups on assets filled by hand, and
 * ContentCatalogues::LoadAll run over a small content folder held in memory. The loading tests
 * build a CoreTestScene, take a MemoryFileStore from SmallContent, often replace or remove one
 * file in it, and then call LoadAll. Good content is examined through the static accessors of
 * ContentCatalogues, and broken content through the error text of the returned status. An edit has
 * to be made before LoadAll, since that call is what reads the store.
 */
#include <gtest/gtest.h>

#include "core/CatalogueFixture.h"
#include "core/CoreTestScene.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/CustomEnvelope.h"
#include "core/assets/HorrorSoundAsset.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/LetterBorder.h"
#include "core/assets/NotificationConfig.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SelfieAsset.h"
#include "core/assets/VideoAsset.h"

namespace {
// Sets just the two members that the lookups match on; the others keep their defaults.
std::shared_ptr<CharacterConfig> Character(ScaryCharacter type, int index) {
    auto c = std::make_shared<CharacterConfig>();
    c->scaryCharacter = type;
    c->index = index;
    return c;
}
std::shared_ptr<HorrorSoundData> Sound(int id) {
    auto s = std::make_shared<HorrorSoundData>();
    s->Id = id;
    return s;
}
}  // namespace

TEST(Catalogues, LookupsReturnTheFirstMatchOrNothing) {
    ScaryCharacterAsset characters;
    auto first = Character(ScaryCharacter::Witch, 4);
    // Both entries have the same type and index but are separate objects, so comparing the shared
    // pointers shows which one a lookup returned.
    auto second = Character(ScaryCharacter::Witch, 4);
    characters.dataList = {first, second};
    EXPECT_EQ(characters.GetConfig(4), first);
    EXPECT_EQ(characters.GetConfig(ScaryCharacter::Witch), first);
    EXPECT_EQ(characters.GetConfig(5), nullptr);
    EXPECT_EQ(characters.GetConfig(ScaryCharacter::Bat), nullptr);
    EXPECT_EQ(characters.GetCharacterType(4), ScaryCharacter::Witch);
    // This lookup returns an enum value and cannot answer null, so None stands for an index that
    // no entry has.
    EXPECT_EQ(characters.GetCharacterType(99), ScaryCharacter::None);
    // Duplicates are counted: the two entries with index 4 make 2.
    EXPECT_EQ(characters.GetCount(), 2);

    HorrorSoundAsset sounds;
    auto moan = Sound(3);
    // The second sound shares Id 3 with moan, so the pointer comparison below fails if the later
    // entry is returned.
    sounds.dataList = {moan, Sound(3)};
    EXPECT_EQ(sounds.GetData(3), moan);
    EXPECT_EQ(sounds.GetData(0), nullptr);

    KnockDoorAsset doors;
    // A door made without any values is found under Id 0 and brings its own default of 130 for
    // SecondFrameToStart.
    doors.dataList = {std::make_shared<KnockDoorData>()};
    EXPECT_EQ(doors.GetDoorData(0)->SecondFrameToStart, 130);
    EXPECT_EQ(doors.GetDoorData(1), nullptr);

    VideoAsset videos;
    videos.dataList = {std::make_shared<VideoData>()};
    // The key is the index member and not the place in the list: the single video stands at place
    // 0 and is found as 2.
    videos.dataList[0]->index = 2;
    EXPECT_EQ(videos.GetData(2), videos.GetListVideo()[0]);
    EXPECT_EQ(videos.GetData(-1), nullptr);

    SelfieAsset selfies;
    // A catalogue that was never filled answers null and a count of 0.
    EXPECT_EQ(selfies.getImage(0), nullptr);
    EXPECT_EQ(selfies.GetCount(), 0);
}

TEST(ContentCatalogues, LoadsEveryCatalogueWithItsChatScripts) {
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    // Opened after the world's own capture and after the content is built, so the loop below
    // judges just the lines that loading writes.
    Engine::ScopedLogCapture log;
    // The second LoadAll runs only when the assertion fails, because googletest evaluates the
    // streamed message in that case alone; it is there to fetch the error text.
    ASSERT_TRUE(ContentCatalogues::LoadAll(content)) << ContentCatalogues::LoadAll(content).error();
    // Whole content loads without a line at error level (the table import of the framework
    // traces every member and row there).
    for (const Engine::LogEntry& entry : log->Entries())
        EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;

    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    // The fatal checks in this test stand before each pointer or list element that the following
    // lines use, so a failed load ends the test instead of crashing it.
    ASSERT_NE(characters, nullptr);
    ASSERT_EQ(characters->GetCount(), 4);
    auto santa = characters->GetConfig(ScaryCharacter::Santa);
    EXPECT_EQ(santa->nameCharacter, "Santa");
    EXPECT_EQ(santa->icon.path, "pictures/santa_icon.png");
    // A character may leave out its picture; the reference is then unset and loading still
    // succeeds.
    EXPECT_FALSE(santa->ImageCharacter.IsSet());
    ASSERT_EQ(santa->clip.size(), 1u);
    ASSERT_TRUE(santa->questionAndAnswerAsset);
    EXPECT_EQ(santa->questionAndAnswerAsset->GetData(1)->Answer, "Bye bye!");

    // The tab-separated script keeps its order and the quotes of its cells.
    auto ghost = characters->GetConfig(1);
    // GetConfig(1) finds the ghost by index. Its script comes from a .tsv file, while Santa's is
    // JSON, and both arrive as the same kind of asset.
    ASSERT_TRUE(ghost->questionAndAnswerAsset);
    const auto& lines = ghost->questionAndAnswerAsset->dataList;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->ID, 3);
    EXPECT_EQ(lines[0]->Question, "Are you \"real\"?");
    EXPECT_EQ(lines[1]->Answer, "Whooo");
    // A character without a script is valid and holds a null asset.
    EXPECT_FALSE(characters->GetConfig(2)->questionAndAnswerAsset);

    EXPECT_EQ(ContentCatalogues::Doors()->KnockSound.path, "sounds/knock.wav");
    // Door 2 is looked up by its Id. Its frames keep the order the loader insists on: the first
    // stop, 7, lies before the second stop, 117.
    EXPECT_EQ(ContentCatalogues::Doors()->GetDoorData(2)->FirstFrameToStop, 7);
    EXPECT_EQ(ContentCatalogues::Doors()->GetDoorData(2)->SecondFrameToStop, 117);
    EXPECT_EQ(ContentCatalogues::Videos()->GetData(1)->gameMode, GameMode::words);
    EXPECT_TRUE(ContentCatalogues::Selfies()->getImage(1)->isLocked);
    EXPECT_EQ(ContentCatalogues::HorrorSounds()->GetData(0)->AudioClip.path, "sounds/moan.wav");
    EXPECT_EQ(ContentCatalogues::LetterBorders()->Data.at(0).id, "holly");
    ASSERT_EQ(ContentCatalogues::Envelopes()->data.size(), 1u);
    EXPECT_EQ(ContentCatalogues::Envelopes()->data.at(0).flyEnvelopeSprite.path, "pictures/red_fly.png");

    // Files the entries name resolve inside the pack's folder, and nowhere else.
    EXPECT_EQ(ContentCatalogues::FileOf(santa->icon), content.Root() + "/pictures/santa_icon.png");
    // A path may contain ".." as long as it ends inside the folder: "pictures/.." leads back to
    // the root, and "sounds/knock.wav" is then taken from there.
    EXPECT_EQ(ContentCatalogues::FileOf(ContentRef{"pictures/../sounds/knock.wav"}),
              content.Root() + "/sounds/knock.wav");
    EXPECT_EQ(ContentCatalogues::FileOf(ContentRef{"../outside.png"}), "");
    // One step down and two steps up end one level above the root, so looking at the first part of
    // the path alone would not be enough to refuse it.
    EXPECT_EQ(ContentCatalogues::FileOf(ContentRef{"pictures/../../outside.png"}), "");
    // An absolute path is refused as well, not appended to the root.
    EXPECT_EQ(ContentCatalogues::FileOf(ContentRef{"/etc/passwd"}), "");
    EXPECT_EQ(ContentCatalogues::FileOf(santa->ImageCharacter), "") << "an unset reference names no file";
}

TEST(ContentCatalogues, BrokenContentIsReportedWithFileEntryAndField) {
    // One fault for each case: the file to replace, its complete new text, and a part of the
    // message that LoadAll must return.
    struct Case {
        const char* file;
        const char* text;
        // Matched as a substring. "catalogues/videos.json: " fixes just the file name, because the
        // words after it come from reading the broken JSON.
        const char* error;
    };
    // JSON entries count from 0. In a .tsv file the header is row 0, so the bad ID "six" in the
    // second data line is reported as row 2. A fault inside a chat script is reported from the
    // outside in: first the character's catalogue, entry and field, then the script with its own
    // place. The first doors case also lacks a KnockSound, yet the bad entry is what gets
    // reported; the later cases about clips and frames supply one, so its absence cannot be what
    // stops them.
    const Case cases[] = {
        {"catalogues/doors.json", R"({"dataList": [{"Id": 0, "urlToDowload": "d.mp4"}, {"Id": "two"}]})",
         "catalogues/doors.json, entry 1, field 'Id'"},
        {"catalogues/selfies.json", R"({"Data": []})", "catalogues/selfies.json: field 'dataList' must be a list"},
        {"catalogues/videos.json", "{oops", "catalogues/videos.json: "},
        {"chat/santa.json", R"({"dataList": [{"ID": 0, "Question": 5, "Answer": "Ho"}]})",
         "catalogues/characters.json, entry 0, field 'questionAndAnswerAsset': chat/santa.json, entry 0, field "
         "'Question'"},
        {"catalogues/horror_sounds.json", R"({"dataList": [{"Id": 0, "AudioClip": "sounds/none.wav"}]})",
         "catalogues/horror_sounds.json, entry 0, field 'AudioClip': no file 'sounds/none.wav' in the content"},
        {"catalogues/characters.json", R"({"dataList": [{"scaryCharacter": 1, "index": 0, "clip": ["videos/x.mp4"]}]})",
         "catalogues/characters.json, entry 0, field 'clip': no file 'videos/x.mp4'"},
        {"catalogues/characters.json", R"({"dataList": [{"index": 0}]})",
         "catalogues/characters.json, entry 0, field 'scaryCharacter': missing"},
        {"catalogues/selfies.json", R"({"dataList": [{"index": 0, "selfieImage": null}]})",
         "catalogues/selfies.json, entry 0, field 'selfieImage': must name a file"},
        {"catalogues/doors.json", R"({"dataList": [{"Id": 0, "VideoClip": "videos/shed.mp4"}]})",
         "catalogues/doors.json, field 'KnockSound': must name a file"},
        {"catalogues/doors.json", R"({"KnockSound": [], "dataList": []})",
         "catalogues/doors.json, field 'KnockSound': must name a file"},
        {"catalogues/doors.json", R"({"KnockSound": ["sounds/knock.wav"], "dataList": []})",
         "catalogues/doors.json, field 'KnockSound': must name a file"},
        {"catalogues/characters.json", R"({"dataList": [{"scaryCharacter": 1, "index": 1e10}]})",
         "catalogues/characters.json, entry 0, field 'index': the number 10000000000.0 does not fit"},
        {"catalogues/characters.json", R"({"dataList": [{"scaryCharacter": -3e9, "index": 0}]})",
         "catalogues/characters.json, entry 0, field 'scaryCharacter': the number"},
        {"catalogues/doors.json", R"({"KnockSound": "sounds/knock.wav", "dataList": [{"Id": 0, "DoorName": "Shed"}]})",
         "catalogues/doors.json, entry 0, field 'VideoClip': a door needs a VideoClip, a urlToDowload or both"},
        {"catalogues/doors.json",
         R"({"KnockSound": "sounds/knock.wav", "dataList": [{"Id": 0, "urlToDowload": "d.mp4",)"
         R"( "FirstFrameToStop": 120}]})",
         "catalogues/doors.json, entry 0, field 'FirstFrameToStop': must be at least 0 and before SecondFrameToStop"},
        {"catalogues/doors.json",
         R"({"KnockSound": "sounds/knock.wav", "dataList": [{"Id": 0, "urlToDowload": "d.mp4",)"
         R"( "SecondFrameToStart": 100}]})",
         "catalogues/doors.json, entry 0, field 'SecondFrameToStart': must not come before SecondFrameToStop"},
        {"chat/ghost.tsv", "Question\tAnswer\tID\nHi\tHo\t1\n",
         "catalogues/characters.json, entry 2, field 'questionAndAnswerAsset': chat/ghost.tsv, row 0: the header"},
        {"catalogues/videos.json", R"({"dataList": [{"index": 0, "gameMode": 2}]})",
         "catalogues/videos.json, entry 0, field 'gameMode': 2 is not one of 0 to 1"},
        {"catalogues/letter_borders.json", R"({"Data": [{"isLock": true}]})",
         "catalogues/letter_borders.json, entry 0, field 'id': missing"},
        {"catalogues/envelopes.json", R"({"data": [{"id": "red", "envelopeSprite": "pictures/red.png"}]})",
         "catalogues/envelopes.json, entry 0, field 'flyEnvelopeSprite': missing"},
        {"catalogues/envelopes.json",
         R"({"data": [{"id": "red", "envelopeSprite": "pictures/red.png", "flyEnvelopeSprite": "pictures/no.png"}]})",
         "catalogues/envelopes.json, entry 0, field 'flyEnvelopeSprite': no file 'pictures/no.png' in the content"},
        {"catalogues/envelopes.json", R"({"Data": []})", "catalogues/envelopes.json: field 'data' must be a list"},
        {"chat/ghost.tsv", "ID\tQuestion\tAnswer\n1\tHi\tHo\nsix\tWho?\tMe\n",
         "catalogues/characters.json, entry 2, field 'questionAndAnswerAsset': chat/ghost.tsv, row 2: "},
        {"catalogues/notifications.json", R"({"dataList": [{"content": "Hi"}]})",
         "catalogues/notifications.json, entry 0, field 'notiType': missing"},
        {"catalogues/notifications.json", R"({"dataList": [{"notiType": 12}]})",
         "catalogues/notifications.json, entry 0, field 'notiType': 12 is not one of 0 to 11"},
        {"catalogues/notifications.json", R"({"dataList": [{"notiType": 1, "content": 7}]})",
         "catalogues/notifications.json, entry 0, field 'content'"},
        {"catalogues/notifications.json", R"({"dataList": [{"notiType": 1}, {"notiType": 2}, {"notiType": 1}]})",
         "catalogues/notifications.json, entry 2, field 'notiType': kind 1 is already the kind of entry 0"},
        {"catalogues/notifications.json", R"({"dataList": [{"notiType": 1, "largeIconName": "owl"}]})",
         "catalogues/notifications.json, entry 0, field 'largeIconName': no picture 'pictures/icons/owl.png'"},
        {"catalogues/notifications.json", R"({"dataList": [{"notiType": 1, "smallIconName": "../icons/bell"}]})",
         "catalogues/notifications.json, entry 0, field 'smallIconName': no picture"},
        {"catalogues/notifications.json", R"({"NotiType": {"DAILY_12_AM": 2}, "dataList": []})",
         "catalogues/notifications.json, field 'NotiType': 'DAILY_12_AM' = 2 is not a kind of this app"},
        {"catalogues/notifications.json", R"({"dataList": {"notiType": 1}})",
         "catalogues/notifications.json: field 'dataList' must be a list"},
        {"chat/ghost.tsv", "ID\tQuestion\tAnswer\n2.22e47\tHi\tHo\n",
         "catalogues/characters.json, entry 2, field 'questionAndAnswerAsset': chat/ghost.tsv, row 1: "},
        {"catalogues/call_skins.json", R"({"skins": {}})", "catalogues/call_skins.json: field 'skins' must be a list"},
    };
    // The numbers are chosen to cross a limit. 1e10 lies above the largest 32-bit int, 2147483647,
    // and -3e9 lies below the smallest, -2147483648. FirstFrameToStop 120 and SecondFrameToStart
    // 100 are both refused against a SecondFrameToStop left at its default, which must therefore
    // be above 100 and at most 120. Notification kind 12 is one past the last kind, 11.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // World and content are built anew for each case, so neither an earlier edit nor an
        // earlier load can affect the next one.
        CoreTestScene world;
        MemoryFileStore content = SmallContent();
        // Replaces the whole file and merges nothing, so each text in the table must stand as a
        // complete catalogue or script.
        content.files[c.file] = c.text;
        Engine::System::Status status = ContentCatalogues::LoadAll(content);
        // Fatal, because the next line reads the error of a failed status. A case that loads
        // without an error therefore ends the test, and the cases after it do not run.
        ASSERT_FALSE(status);
        // Several cases edit the same file, so the actual error is printed to tell them apart.
        EXPECT_NE(status.error().find(c.error), std::string::npos) << status.error();
    }
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    // A script that a character names but the folder lacks stops the whole load, just as a badly
    // written one does, and the message must name the script.
    content.files.erase("chat/ghost.tsv");
    Engine::System::Status status = ContentCatalogues::LoadAll(content);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("chat/ghost.tsv"), std::string::npos);
}

// The skins of the small content with one member of one row changed.
static std::string SkinsWith(int row, const std::string& member, const std::string& value) {
    // Starts from valid skins on every call, so a result differs from them in one member only.
    Engine::System::Json skins = Engine::System::JsonText::Parse(SmallCallSkins()).value();
    // The value is JSON text, so a string needs its own quotes inside the argument, while true or
    // 2 is passed bare. A member that the row does not have yet is added by the index operator.
    // The row must be one of the three that exist, 0 to 2.
    skins["skins"][static_cast<size_t>(row)][member] = Engine::System::JsonText::Parse(value).value();
    return skins.dump();
}

TEST(ContentCatalogues, CallSkinsAreReadInAppIdOrderWithTheirLooks) {
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    content.files["catalogues/call_skins.json"] = SkinsWith(1, "accept", R"("pictures/violet_accept.png")");
    // Loading checks that every picture a skin names exists, so the file has to be put into the
    // store together with the changed skin.
    content.files["pictures/violet_accept.png"] = "";
    ASSERT_TRUE(ContentCatalogues::LoadAll(content)) << ContentCatalogues::LoadAll(content).error();
    CallSkinAsset* skins = ContentCatalogues::CallSkins();
    ASSERT_NE(skins, nullptr);
    ASSERT_EQ(skins->skins.size(), 3u);
    // Get takes an app id, which is also the row number, because loading refuses skins that do not
    // stand in app-id order from 0.
    const CallSkin* violet = skins->Get(1);
    ASSERT_NE(violet, nullptr);
    EXPECT_EQ(violet->object, "Facebook");
    EXPECT_EQ(violet->name, "Violet chat");
    EXPECT_EQ(violet->accept.path, "pictures/violet_accept.png");
    // The decline picture is optional: this skin leaves it out and still loads. Once named,
    // however, the file must exist.
    EXPECT_FALSE(violet->decline.IsSet());
    EXPECT_EQ(violet->bar, "pill");
    // The slots give each of the four controls a place from 0 to 3; here the camera has the first
    // place and flip the third.
    EXPECT_EQ(violet->slots.camera, 0);
    EXPECT_EQ(violet->slots.flip, 2);
    EXPECT_FALSE(violet->frontCamera);
    // ColorOf turns the four palette numbers, in the order r, g, b, a, into an engine colour. They
    // are compared as floats because 0.30 and 0.85 have no exact binary form.
    const Engine::Color band = CallSkin::ColorOf(violet->palette.band);
    EXPECT_FLOAT_EQ(band.r, 0.30f);
    EXPECT_FLOAT_EQ(band.a, 0.85f);
    // Skin 0 can have this set because it is the WhatApps skin; the loader refuses the flag for
    // the other two objects.
    EXPECT_TRUE(skins->Get(0)->answerBySwipe);
    EXPECT_TRUE(skins->Get(0)->frontCamera);
    // With three skins the ids run from 0 to 2, so 3 and -1 lie just outside either end.
    EXPECT_EQ(skins->Get(3), nullptr);
    EXPECT_EQ(skins->Get(-1), nullptr);
}

TEST(ContentCatalogues, ABrokenCallSkinStopsTheStartNamingItsField) {
    // Each case changes one member of one row, with the value given as JSON text. Two of them
    // break the slots differently: camera and micro both at 0 leave place 1 empty, while camera at
    // 4 leaves the range. The palette cases have a colour of three numbers and a component of 2,
    // above the limit of 1. Giving row 1 the appId 2 breaks the rule that the id equals the row.
    const struct {
        int row;
        const char* member;
        const char* value;
        const char* error;
    } cases[] = {
        {1, "object", R"("Skype")", "entry 1, field 'object': 'Skype' is not one of WhatApps, Facebook, Telegram"},
        {2, "bar", R"("ribbon")", "entry 2, field 'bar': 'ribbon' is not one of plate, pill, buttons"},
        {0, "slots", R"({"camera": 0, "micro": 0, "flip": 2, "end": 3})",
         "entry 0, field 'slots': camera, micro, flip and end must take the places 0 to 3 once each"},
        {0, "slots", R"({"camera": 4, "micro": 1, "flip": 2, "end": 3})", "entry 0, field 'slots'"},
        {1, "palette", R"({"screen": [1, 1, 1], "name": [1, 1, 1, 1], "hint": [1, 1, 1, 1], "band": [1, 1, 1, 1]})",
         "entry 1, field 'palette.screen': must be [r, g, b, a], each 0 to 1"},
        {2, "palette", R"({"screen": [1, 1, 1, 1], "name": [1, 1, 1, 1], "hint": [1, 1, 1, 1], "band": [2, 0, 0, 1]})",
         "entry 2, field 'palette.band'"},
        {2, "answerBySwipe", "true",
         "entry 2, field 'answerBySwipe': only the WhatApps ringing screen is answered by a swipe"},
        {1, "appId", "2", "entry 1, field 'appId': must be 1: the skins stand in app-id order from 0"},
        {0, "frontCamera", R"("yes")", "entry 0, field 'frontCamera'"},
        {1, "decline", R"("pictures/none.png")",
         "entry 1, field 'decline': no file 'pictures/none.png' in the content"},
    };
    for (const auto& c : cases) {
        // The file is the same in every case, so the expected error is what identifies a failing
        // one.
        SCOPED_TRACE(c.error);
        CoreTestScene world;
        MemoryFileStore content = SmallContent();
        content.files["catalogues/call_skins.json"] = SkinsWith(c.row, c.member, c.value);
        Engine::System::Status status = ContentCatalogues::LoadAll(content);
        ASSERT_FALSE(status);
        // The file name is joined to the expected text before the search, so file, entry and field
        // must appear together and in this order.
        EXPECT_NE(status.error().find(std::string("catalogues/call_skins.json, ") + c.error), std::string::npos)
            << status.error();
    }
    // A row without one of the members every skin needs.
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    Engine::System::Json skins = Engine::System::JsonText::Parse(SmallCallSkins()).value();
    // SkinsWith can only set a member, so the row that lacks one is made by hand. Unlike the
    // optional pictures, answerBySwipe has to be written out even where it would be false.
    skins["skins"][0].erase("answerBySwipe");
    content.files["catalogues/call_skins.json"] = skins.dump();
    Engine::System::Status status = ContentCatalogues::LoadAll(content);
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("catalogues/call_skins.json, entry 0, field 'answerBySwipe': missing"),
              std::string::npos)
        << status.error();
}

TEST(ContentCatalogues, ReminderTextsAreLoadedAndFoundByKind) {
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    // Loads the intact content first, so the failure at the end of this test can only come from
    // the file removed there.
    ASSERT_TRUE(ContentCatalogues::LoadAll(content));
    NotificationConfig* config = ContentCatalogues::Notifications();
    ASSERT_NE(config, nullptr);
    // The search goes by kind and returns a pointer to the entry, or null when no entry has that
    // kind. Loading refuses a second entry of the same kind, so there is at most one match.
    const NotificationConfig::NotiData* noon = config->FindByType(NotiType::DAILY_12_AM);
    ASSERT_NE(noon, nullptr);
    EXPECT_EQ(noon->channelID, "noon");
    EXPECT_EQ(noon->content, "Lunch call!");
    EXPECT_EQ(noon->largeIconName, "bell_big");
    EXPECT_EQ(config->FindByType(NotiType::WEEKEND_22PM)->content, "Weekend at ten");
    EXPECT_EQ(config->FindByType(NotiType::WEEKEND_19PM), nullptr) << "a kind without an entry";
    EXPECT_EQ(NotificationConfig().FindByType(NotiType::DAILY_12_AM), nullptr) << "an empty list";

    // The file is part of the content: without it the app does not start.
    content.files.erase("catalogues/notifications.json");
    // Loads a second time in the same world: the texts already read by the first load must not
    // hide that the file is gone.
    Engine::System::Status missing = ContentCatalogues::LoadAll(content);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("catalogues/notifications.json"), std::string::npos) << missing.error();
}

TEST(ContentCatalogues, ExtraMembersAreIgnoredAndPlaceholdersMayBeEmpty) {
    CoreTestScene world;
    MemoryFileStore content = SmallContent();
    // "note" and "colour" are members that no catalogue entry knows. The door with Id -1 has
    // neither a VideoClip nor a urlToDowload, which a door with Id 0 is refused for, so a negative
    // Id marks a placeholder that is spared this check.
    content.files["catalogues/doors.json"] = R"({"KnockSound": "sounds/knock.wav", "note": "spooky", "dataList": [
      {"Id": -1}, {"Id": 4, "urlToDowload": "doors/barn.mp4", "colour": "red", "imageBackground": ""}]})";
    Engine::System::Status status = ContentCatalogues::LoadAll(content);
    ASSERT_TRUE(status) << status.error();
    // The placeholder stays in the list and counts as an entry.
    EXPECT_EQ(ContentCatalogues::Doors()->dataList.size(), 2u);
    EXPECT_FALSE(ContentCatalogues::Doors()->GetDoorData(4)->imageBackground.IsSet());
}
