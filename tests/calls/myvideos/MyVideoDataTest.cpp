// The saved-video list: names and dates of new entries, the JSON under "vd" written after
// every change, numbering that starts again once everything was deleted, and deletes that
// never reach outside the data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "calls/myvideos/MyVideoData.h"
#include "platform/engine/Service.h"
#include "platform/system/ILocalClock.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/system/ManualLocalClock.h"

namespace fs = std::filesystem;

namespace {

// The tests run a MyVideoData against a throwaway folder on disk, an in-memory settings store and
// a clock held at one moment. The fixture registers the store and the clock as services before a
// test builds its first MyVideoData, and File makes the recordings that Add will accept. Where a
// test needs the next run of the app, it builds another MyVideoData on the same folder and store
// and calls Load, so what it then sees can only come from the stored text.
class MyVideoDataTest : public ::testing::Test {
protected:
    MyVideoDataTest() {
        // The process id and the test's name keep the folders of tests running side by side apart.
        root = fs::temp_directory_path() / ("nocturo-myvideo-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // Entry dates come from this clock: 5 March 2024 appears as 3-5-2024, month first and
        // without leading zeros.
        localClock.Set(Engine::System::LocalDateTime::Of(2024, 3, 5, 10, 0));
    }
    ~MyVideoDataTest() override { fs::remove_all(root); }

    // A non-empty file standing for a finished recording.
    std::string File(const fs::path& path, const std::string& bytes = "mp4 bytes") {
        fs::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before its path is returned. Passing "" for the bytes leaves a file of length zero.
        std::ofstream(path) << bytes;
        return path.string();
    }
    std::string Data(const std::string& name) { return (root / "data" / name).string(); }

    fs::path root;
    Engine::System::MemorySettingsStore store;
    // Declared after the store it points to, so it is destroyed first; the clock and its service
    // follow the same order.
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::System::ManualLocalClock localClock;
    Engine::ScopedService<Engine::System::ILocalClock> clockService{&localClock};
};

TEST_F(MyVideoDataTest, AddNamesTheEntryAndWritesTheListAtOnce) {
    // Joining an empty name yields the data folder's path with a trailing separator.
    MyVideoData data(Data(""));
    ASSERT_TRUE(data.Add(File(Data("recording_1.mp4")), 7, Data("image_1.png")));
    ASSERT_EQ(data.Videos.size(), 1u);
    EXPECT_EQ(data.Videos[0].Name, "Video 1");
    EXPECT_EQ(data.Videos[0].Des, "3-5-2024 | 00:07");
    EXPECT_EQ(data.Videos[0].Url, Data("recording_1.mp4"));
    EXPECT_EQ(data.Videos[0].UrlThumb, Data("image_1.png"));
    // Written without waiting for pause or quit.
    EXPECT_EQ(store.GetString("vd"),
              R"({"Index":1,"Videos":[{"Icon":{"instanceID":0},"Name":"Video 1","Des":"3-5-2024 | 00:07","Url":")" +
                  Data("recording_1.mp4") + R"(","UrlThumb":")" + Data("image_1.png") + R"("}]})");

    // 75 seconds is one minute and 15 seconds, hence 01:15 below. An empty thumbnail path does not
    // stop the entry from being added.
    ASSERT_TRUE(data.Add(File(Data("recording_2.mp4")), 75, ""));
    EXPECT_EQ(data.Videos[1].Name, "Video 2");
    EXPECT_EQ(data.Videos[1].Des, "3-5-2024 | 01:15");

    MyVideoData reloaded(Data(""));
    reloaded.Load();
    EXPECT_EQ(reloaded.Index, 2);
    EXPECT_EQ(reloaded.Videos, data.Videos);
}

TEST_F(MyVideoDataTest, LengthIsMinutesAndSecondsNeverBelowZero) {
    // 754 seconds is 12 full minutes (720) and 34 seconds.
    const std::pair<int, const char*> cases[] = {{-3, "00:00"}, {0, "00:00"},  {9, "00:09"},
                                                 {59, "00:59"}, {60, "01:00"}, {754, "12:34"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(MyVideoData::FormatLength(seconds), text) << seconds;
}

TEST_F(MyVideoDataTest, MissingOrEmptyRecordingAddsNoRow) {
    MyVideoData data(Data(""));
    EXPECT_FALSE(data.Add(Data("never.mp4"), 5, ""));
    EXPECT_FALSE(data.Add(File(Data("empty.mp4"), ""), 5, ""));
    EXPECT_FALSE(data.Add("", 5, ""));
    EXPECT_TRUE(data.Videos.empty());
    // A refused Add leaves the store alone: the key is absent, not merely holding an empty list.
    EXPECT_FALSE(store.HasKey("vd"));
}

TEST_F(MyVideoDataTest, DeletingEverythingAndRestartingNumbersFromOne) {
    {
        MyVideoData data(Data(""));
        data.Add(File(Data("recording_1.mp4")), 3, "");
        data.Add(File(Data("recording_2.mp4")), 3, "");
        data.Remove(data.Videos[0]);
        // Index 0 again, because the first removal moved the second entry to the front.
        data.Remove(data.Videos[0]);
    }
    MyVideoData restarted(Data(""));
    restarted.Load();
    // Index had reached 2 with the two adds. Loading after both were removed gives 0, so the next
    // entry is number 1.
    EXPECT_EQ(restarted.Index, 0);
    restarted.Add(File(Data("recording_1.mp4")), 3, "");
    EXPECT_EQ(restarted.Videos[0].Name, "Video 1");
}

TEST_F(MyVideoDataTest, RemoveDeletesTheEntrysFilesOnlyInsideTheDataFolder) {
    MyVideoData data(Data(""));
    const std::string mp4 = File(Data("recording_1.mp4"));
    const std::string png = File(Data("image_1.png"));
    const std::string other = File(Data("recording_2.mp4"));
    const std::string outside = File(root / "outside.mp4");
    data.Add(mp4, 3, png);
    data.Add(other, 3, "");
    // A stored list edited to point elsewhere: the entry goes, the outside file stays.
    data.Add(File(Data("recording_3.mp4")), 3, "");
    // The text of this path starts with the data folder but leads to its parent, so comparing
    // prefixes alone would take the file for one inside.
    data.Videos[2].Url = Data("../outside.mp4");

    data.Remove(data.Videos[0]);
    EXPECT_FALSE(fs::exists(mp4));
    EXPECT_FALSE(fs::exists(png));
    EXPECT_TRUE(fs::exists(other));
    // The edited entry was at 2 and moved to 1 when the first one was removed.
    data.Remove(data.Videos[1]);
    EXPECT_TRUE(fs::exists(outside));
    ASSERT_EQ(data.Videos.size(), 1u);
    EXPECT_EQ(data.Videos[0].Url, other);

    MyVideoData reloaded(Data(""));
    reloaded.Load();
    EXPECT_EQ(reloaded.Videos, data.Videos);
}

TEST_F(MyVideoDataTest, UnreadableStoredListIsEmpty) {
    // In turn: no text, JSON cut short, an array where an object is expected, an index of the
    // wrong type, and a well-formed list whose index 4 has no videos to go with it.
    const char* texts[] = {"", "{", "[1,2]", R"({"Index":"x"})", R"({"Index":4,"Videos":[]})"};
    for (const char* text : texts) {
        store.SetString("vd", text);
        MyVideoData data(Data(""));
        // A value left over from before shows that Load resets the index itself.
        data.Index = 9;
        data.Load();
        EXPECT_TRUE(data.Videos.empty()) << text;
        EXPECT_EQ(data.Index, 0) << text;
    }
}

TEST_F(MyVideoDataTest, ThumbnailIsNamedAfterItsRecording) {
    MyVideoData data(Data(""));
    // The prefix "recording_" gives way to "image_", and a name without it gets "image_" put in
    // front. The recording's own folder plays no part: the thumbnail goes to the data folder.
    EXPECT_EQ(data.ThumbnailFor("/anywhere/recording_4.mp4"), Data("image_4.png"));
    EXPECT_EQ(data.ThumbnailFor("/anywhere/clip.mp4"), Data("image_clip.png"));
}

}  // namespace
