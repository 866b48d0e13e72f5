/*
 * Follows the user's save through whole runs of the app over a settings store held in memory.
 * AppRun starts the app on a given store, so two runs on one store act as a restart, and a value
 * written beforehand acts as an older or damaged save. The tests compare the save in memory with
 * the stored text, which is JSON in Base64, and use the store's save count to see when writing
 * happens.
 */
#include <gtest/gtest.h>

#include "core/AppRun.h"
#include "platform/system/Base64.h"

namespace {

const char* const kKey = "Nocturo.DataUser";

// Throws where it cannot decode, because the fatal googletest macros work only in functions that
// return void. An exception still makes the calling test fail.
Engine::System::Json StoredJson(const Engine::System::ISettingsStore& store) {
    Engine::System::Result<std::string> bytes = Engine::System::Base64::Decode(store.GetString(kKey));
    if (!bytes) throw std::runtime_error("stored save is not Base64: " + bytes.error());
    Engine::System::Result<Engine::System::Json> json = Engine::System::JsonText::Parse(bytes.value());
    if (!json) throw std::runtime_error("stored save is not JSON: " + json.error());
    return json.value();
}

// Keeps the order in which the object holds its members, so the comparisons below check the order
// of the save as well as its names.
std::vector<std::string> Keys(const Engine::System::Json& object) {
    std::vector<std::string> keys;
    for (auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// The id is read through a function because the entry types name it differently: index for
// characters, Id for sounds.
template <class Entry, class Id>
std::vector<int> Ids(const std::vector<std::shared_ptr<Entry>>& list, Id id) {
    std::vector<int> out;
    for (const auto& entry : list) out.push_back(id(*entry));
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(UserSave, FirstStartWritesTheDefaultsBeforeAnyScreenOpens) {
    Engine::System::MemorySettingsStore store;
    AppRun run(store);
    run.Start();

    ASSERT_TRUE(run.probe->saveExisted);
    // Equal texts show that the save did not change between the probe's look at it and the end of
    // the start.
    EXPECT_EQ(run.probe->storedSave, store.GetString(kKey));
    EXPECT_GE(store.SaveCount(), 1) << "the save is flushed as soon as it is written";

    // Compact JSON, UTF-8, standard Base64, members in order.
    const Engine::System::Json json = StoredJson(store);
    // Decoding and encoding again must give the same text, so extra spaces or a different Base64
    // alphabet would show up here.
    EXPECT_EQ(store.GetString(kKey), Engine::System::Base64::Encode(Engine::System::JsonText::Dump(json)));
    EXPECT_EQ(Keys(json), (Strings{"isNoAd", "startTimeString", "isVibrationOn", "isMusicOn", "isSoundOn",
                                   "currentAppId", "currentTimeId", "listVideoWatchedFizzbop", "characterConfig",
                                   "soundData", "allDoors", "favoriteDoors", "selfies"}));
    // The fixed text ends where the first list opens, because the entries after it contain
    // instance ids, whose values are not fixed.
    const std::string head =
        R"({"isNoAd":false,"startTimeString":"12/22/2026 9:05:03 PM","isVibrationOn":true,"isMusicOn":true,)"
        R"("isSoundOn":true,"currentAppId":0,"currentTimeId":0,"listVideoWatchedFizzbop":[],"characterConfig":[)";
    EXPECT_EQ(Engine::System::JsonText::Dump(json).substr(0, head.size()), head);

    // Unlocked entries with an id of 0 or more, in catalogue order, written whole.
    const auto& characters = json["characterConfig"];
    // Two of the four characters in the catalogue qualify, those with index 0 and 2. The ghost,
    // index 1, enters the save only once it is unlocked.
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0]["nameCharacter"], "Santa");
    EXPECT_EQ(characters[1]["index"], 2);
    EXPECT_EQ(Keys(characters[0]),
              (Strings{"scaryCharacter", "nameCharacter", "index", "isLocked", "icon", "ImageCharacter", "roundIcon",
                       "clip", "videoURL", "isClone", "questionAndAnswerAsset", "startCallSound"}));
    EXPECT_EQ(characters[0]["scaryCharacter"], 1);
    // Assets are written as a reference with an instanceID. Any value but 0 means that the
    // reference is set; Santa's ImageCharacter is unset and gives 0.
    EXPECT_TRUE(characters[0]["icon"]["instanceID"].is_number_integer());
    EXPECT_NE(characters[0]["icon"]["instanceID"], 0);
    EXPECT_EQ(characters[0]["ImageCharacter"]["instanceID"], 0);
    EXPECT_TRUE(characters[0]["questionAndAnswerAsset"]["instanceID"].is_number_integer());
    EXPECT_EQ(json["soundData"].size(), 2u);
    EXPECT_EQ(Keys(json["soundData"][0]),
              (Strings{"Id", "SoundName", "imageBackground", "isClone", "isLocked", "AudioClip"}));
    ASSERT_EQ(json["allDoors"].size(), 2u);
    EXPECT_EQ(Keys(json["allDoors"][1]),
              (Strings{"Id", "DoorName", "isLocked", "FirstFrameToStop", "SecondFrameToStop", "SecondFrameToStart",
                       "VideoClip", "imageBackground", "isClone", "urlToDowload"}));
    EXPECT_EQ(json["allDoors"][1]["FirstFrameToStop"], 7);
    EXPECT_EQ(json["favoriteDoors"], Engine::System::Json::array());
    EXPECT_EQ(json["selfies"], Engine::System::Json::array());

    // During the run the save holds the catalogue's own entries.
    EXPECT_EQ(run.Save().characterConfig[0], ContentCatalogues::Characters()->GetConfig(0));
}

TEST(UserSave, SecondStartReadsTheSaveBackUnchanged) {
    Engine::System::MemorySettingsStore store;
    std::string firstText;
    {
        // The inner scope ends the first run completely, so the second can know its state only
        // from the store.
        AppRun first(store);
        first.Start();
        // The time id comes first and the app id second, as the values read back below show: 3 is
        // the time and 2 the app.
        first.User().SetUpUIAndTimeId(3, 2);
        first.User().SetMusic(false);
        first.User().UnlockSelfieImage(ContentCatalogues::Selfies()->getImage(1));
        firstText = store.GetString(kKey);
    }
    AppRun second(store);
    second.Start();
    // Loading a good save must not change its text, neither by adding defaults again nor by
    // reordering entries.
    EXPECT_EQ(store.GetString(kKey), firstText);
    const Nocturo::DataSaveUser& save = second.Save();
    EXPECT_EQ(save.currentTimeId, 3);
    EXPECT_EQ(save.currentAppId, 2);
    EXPECT_FALSE(save.isMusicOn);
    EXPECT_TRUE(save.isSoundOn);
    EXPECT_EQ(save.startTimeString, "12/22/2026 9:05:03 PM");
    EXPECT_EQ(Ids(save.characterConfig, [](auto& c) { return c.index; }), (std::vector<int>{0, 2}));
    EXPECT_TRUE(second.User().IsSelfieUnlock(1));
    EXPECT_FALSE(second.User().IsSelfieUnlock(0));
    EXPECT_FALSE(second.world.log->Contains(Engine::LogLevel::Error, "could not be read"));
}

TEST(UserSave, CorruptStoredSaveIsKeptAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // The cases fail at successive steps: Base64, UTF-8, JSON, and then the type or range of a
    // member. 1e10 does not fit a 32-bit int, and -1e300 does the same inside a list, after an
    // element that is valid.
    const Case cases[] = {
        {"not Base64", "%%% not base64 %%%"},
        {"not UTF-8", Engine::System::Base64::Encode("{\"startTimeString\":\"\xff\xfe\"}")},
        {"not JSON", Engine::System::Base64::Encode("hello")},
        {"wrong member type", Engine::System::Base64::Encode(R"({"isMusicOn":"yes"})")},
        {"JSON null", Engine::System::Base64::Encode("null")},
        {"number too large for its member", Engine::System::Base64::Encode(R"({"currentAppId":1e10})")},
        {"number too large in a list", Engine::System::Base64::Encode(R"({"favoriteDoors":[1,-1e300]})")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::System::MemorySettingsStore store;
        // Has to be stored before the run starts, since the start is what reads it.
        store.SetString(kKey, c.stored);
        AppRun run(store);
        run.Start();
        // The first backup key receives the stored text as it was, not a decoded form.
        EXPECT_EQ(store.GetString(Nocturo::DataManager::CorruptKey(kKey, 1)), c.stored);
        EXPECT_TRUE(run.world.log->Contains(Engine::LogLevel::Error, "The stored Nocturo.DataUser could not be read"));
        ASSERT_NE(run.User().DataSave(), nullptr);
        EXPECT_TRUE(run.Save().isMusicOn);
        EXPECT_EQ(run.Save().characterConfig.size(), 2u);
        // The main key now holds a readable save again, so the next start does not meet the same
        // damage.
        EXPECT_EQ(StoredJson(store)["isMusicOn"], true);
    }
}

// Each run that finds the save corrupt keeps that value too, up to a few; a number stored
// under the key is kept as a number.
TEST(UserSave, EveryCorruptSaveIsKeptAsItWasUpToAFew) {
    Engine::System::MemorySettingsStore store;
    // One value more than there are backup places. After three runs the places hold first, second,
    // third; the fourth run moves them down to second, third, fourth.
    const std::string corrupt[] = {"first %%%", "second %%%", "third %%%", "fourth %%%"};
    for (const std::string& value : corrupt) {
        // Replaces the good defaults that the run before has saved, so every run finds a corrupt
        // value.
        store.SetString(kKey, value);
        AppRun run(store);
        run.Start();
    }
    using Nocturo::DataManager;
    EXPECT_EQ(DataManager::kCorruptBackups, 3);
    EXPECT_EQ(store.GetString(DataManager::CorruptKey(kKey, 1)), "second %%%") << "the oldest went";
    EXPECT_EQ(store.GetString(DataManager::CorruptKey(kKey, 2)), "third %%%");
    EXPECT_EQ(store.GetString(DataManager::CorruptKey(kKey, 3)), "fourth %%%");
    EXPECT_FALSE(store.HasKey(DataManager::CorruptKey(kKey, 4)));

    Engine::System::MemorySettingsStore numbers;
    numbers.SetInt(kKey, 42);
    AppRun run(numbers);
    run.Start();
    EXPECT_EQ(numbers.GetInt(DataManager::CorruptKey(kKey, 1), -1), 42);
    // Reading the backup as text returns the fallback, which shows that the number was not turned
    // into a string.
    EXPECT_EQ(numbers.GetString(DataManager::CorruptKey(kKey, 1), "not text"), "not text") << "kept as a number";
    EXPECT_EQ(StoredJson(numbers)["isMusicOn"], true) << "the defaults are saved in its place";
}

TEST(UserSave, UnlockingAfterARestartMatchesByIdAndNeverGrowsTheSave) {
    Engine::System::MemorySettingsStore store;
    {
        // Unlocks one entry of each kind and ends the run, so the second run meets them as entries
        // read from the save.
        AppRun first(store);
        first.Start();
        first.User().UnlockCharacter(ContentCatalogues::Characters()->GetConfig(1));
        first.User().UnlockSound(ContentCatalogues::HorrorSounds()->GetData(1));
        first.User().UnlockSelfieImage(ContentCatalogues::Selfies()->getImage(1));
        EXPECT_EQ(first.Save().characterConfig.size(), 3u);
    }
    AppRun second(store);
    second.Start();
    auto& user = second.User();
    const auto ghost = ContentCatalogues::Characters()->GetConfig(1);
    EXPECT_TRUE(user.IsCharacterUnlock(1));
    EXPECT_EQ(user.GetCharacterConfig(ghost), ghost);
    // Unlocks the same three entries again with the catalogue's objects; ids have to match for the
    // save not to grow.
    user.UnlockCharacter(ghost);
    user.UnlockSound(ContentCatalogues::HorrorSounds()->GetData(1));
    user.UnlockSelfieImage(ContentCatalogues::Selfies()->getImage(1));
    // A new unlock is added at the end, so 1 follows the defaults 0 and 2, and it is there once.
    EXPECT_EQ(Ids(second.Save().characterConfig, [](auto& c) { return c.index; }), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(Ids(second.Save().soundData, [](auto& s) { return s.Id; }), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(second.Save().selfies.size(), 1u);
    EXPECT_EQ(second.world.log->Count("UnlockSelfieImage"), 1);
    EXPECT_EQ(StoredJson(store)["characterConfig"].size(), 3u);
    // Nulls are ignored rather than stored.
    user.UnlockCharacter(nullptr);
    EXPECT_EQ(second.Save().characterConfig.size(), 3u);
}

TEST(UserSave, FavouriteDoorWaitsForTheNextSaveAndPauseAlwaysWrites) {
    Engine::System::MemorySettingsStore store;
    AppRun run(store);
    run.Start();
    auto& user = run.User();
    const KnockDoorData& attic = *ContentCatalogues::Doors()->GetDoorData(2);

    // The checks below count writes from this point, so the saves of the start do not matter.
    const int saves = store.SaveCount();
    // Adding the same door twice must leave its id in the list once.
    user.AddDoorToFavorite(attic);
    user.AddDoorToFavorite(attic);
    EXPECT_EQ(run.Save().favoriteDoors, (std::vector<int>{2}));
    EXPECT_TRUE(user.IsExistDoor(attic));
    // The favourite is in memory only: the store has seen no further write and still holds the
    // empty list.
    EXPECT_EQ(store.SaveCount(), saves);
    EXPECT_EQ(StoredJson(store)["favoriteDoors"], Engine::System::Json::array()) << "a crash now loses the favourite";

    run.world.runtime.SetApplicationPaused(true);
    EXPECT_EQ(StoredJson(store)["favoriteDoors"], Engine::System::Json::array({2}));
    run.world.runtime.SetApplicationPaused(false);
    const int afterResume = store.SaveCount();
    // The one extra write belongs to the pause.
    EXPECT_EQ(afterResume, saves + 1) << "resuming writes nothing";

    run.world.runtime.SetApplicationPaused(true);
    EXPECT_EQ(store.SaveCount(), afterResume + 1) << "going to the background writes even when nothing changed";
    run.world.runtime.SetApplicationPaused(false);

    user.SetVibration(false);
    run.world.runtime.Quit();
    EXPECT_EQ(StoredJson(store)["isVibrationOn"], false);
    // The second pause accounts for one write after afterResume, so the switch and the quit must
    // add at least two more between them.
    EXPECT_GT(store.SaveCount(), afterResume + 2);
}

TEST(UserSave, SwitchesSaveAtOnceAndMusicReachesTheAudioFirst) {
    Engine::System::MemorySettingsStore store;
    AppRun run(store);
    run.Start();
    auto& user = run.User();
    // Starts as true so that the check below also fails if the audio hook is never called.
    bool storedWhenAudioHeard = true;
    std::vector<bool> heard;
    // The hook is a static member and refers to local variables of this test, so it may be called
    // only while the test runs.
    Nocturo::DataUser::MusicSwitch = [&](bool on) {
        heard.push_back(on);
        // Reads the store from inside the call. The stored value is still true while on is false,
        // so the comparison gives false and shows that the audio hears of the change before it is
        // saved.
        storedWhenAudioHeard = StoredJson(store)["isMusicOn"] == on;
    };
    user.SetMusic(false);
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_FALSE(storedWhenAudioHeard);
    EXPECT_FALSE(user.HasMusic());
    EXPECT_EQ(StoredJson(store)["isMusicOn"], false);

    user.SetNoAd(true);
    user.SetSound(false);
    const Engine::System::Json json = StoredJson(store);
    EXPECT_TRUE(user.HasNoAd());
    EXPECT_EQ(json["isNoAd"], true);
    EXPECT_EQ(json["isSoundOn"], false);

    // This video is made by hand and belongs to no catalogue. Watching it twice must leave one
    // entry in the save.
    auto video = std::make_shared<VideoData>();
    video->index = 4;
    user.WatchedVideoFizzbop(video);
    user.WatchedVideoFizzbop(video);
    EXPECT_TRUE(user.IsVideoWatched(4));
    EXPECT_EQ(user.GetVideoFizzbop(video), video);
    EXPECT_EQ(StoredJson(store)["listVideoWatchedFizzbop"].size(), 1u);
    EXPECT_EQ(
        Keys(StoredJson(store)["listVideoWatchedFizzbop"][0]),
        (Strings{"index", "gameMode", "coverImage", "AlfabitClips", "youtubeURL", "isLock", "isWatched", "isPreview"}));
    EXPECT_TRUE(user.IsDoorUnlock(0));
    EXPECT_FALSE(user.IsDoorUnlock(1));
    EXPECT_TRUE(user.IsSoundUnlock(2));
    // Entries with a negative id are not taken into the save, so -1 is never unlocked.
    EXPECT_FALSE(user.IsSoundUnlock(-1));
}

TEST(UserSave, DeleteAllDataRebuildsTheDefaults) {
    Engine::System::MemorySettingsStore store;
    AppRun run(store);
    run.Start();
    // Moves both ids away from their defaults, so the zeros below prove a reset.
    run.User().SetUpUIAndTimeId(5, 1);
    Nocturo::DataManager::Instance()->DeleteAllData();
    EXPECT_EQ(run.Save().currentAppId, 0);
    // The store is checked too: the rebuilt defaults must be written at once and not only held in
    // memory.
    EXPECT_EQ(StoredJson(store)["currentTimeId"], 0);
}
