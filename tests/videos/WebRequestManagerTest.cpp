// The background fetch of door and call videos, on the manual clock with the fake HTTP client:
// which files are asked for, one at a time from 1.5 s on, where they go, what is stored, and
// how failures are tried again.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/CatalogueFixture.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/testing/system/FakeHttpClient.h"
#include "ui/UITestScene.h"
#include "videos/TempDataFolder.h"
#include "videos/VideoCache.h"
#include "videos/WebRequestManager.h"

namespace {

// Ends in a slash because a file's path is appended to it directly.
constexpr const char* kBase = "https://videos.example/nocturo/";

// Doors and characters with every combination of a shipped clip and a key.
MemoryFileStore FetchContent() {
    MemoryFileStore content = SmallContent();
    // Door 0 has a clip and no stored key, so it is left alone. Door 1 differs only once a test
    // stores an empty key for it. Door 2 has no clip and is the first file fetched in the plain
    // case. Door 4 climbs out of the folder and is skipped.
    content.files["catalogues/doors.json"] = R"({"KnockSound": "sounds/knock.wav", "dataList": [
      {"Id": 0, "DoorName": "Shipped", "VideoClip": "videos/shed.mp4", "urlToDowload": "doors/shipped.mp4"},
      {"Id": 1, "DoorName": "ShippedEmptyKey", "VideoClip": "videos/shed.mp4", "urlToDowload": "doors/refetch.mp4"},
      {"Id": 2, "DoorName": "Download", "urlToDowload": "doors/attic.mp4"},
      {"Id": 4, "DoorName": "Escaping", "urlToDowload": "../outside.mp4"}]})";
    // Neither character has a shipped clip, which makes three call videos to fetch. Two of them
    // share the file name spider_1.mp4 in different folders, to show that the folder is part of a
    // file's identity.
    content.files["catalogues/characters.json"] = R"({"dataList": [
      {"scaryCharacter": 12, "nameCharacter": "Batty", "index": 0, "clip": [], "videoURL": ["calls/bat_1.mp4"]},
      {"scaryCharacter": 19, "nameCharacter": "Spindle", "index": 1, "clip": [],
       "videoURL": ["calls/spider_1.mp4", "other/spider_1.mp4"]}]})";
    return content;
}

class WebRequestManagerTest : public UITestScene {
protected:
    WebRequestManagerTest() {
        // ASSERT macros return from the function and cannot be used in a constructor, so a
        // catalogue that does not load is reported by throwing.
        if (auto s = ContentCatalogues::LoadAll(FetchContent()); !s) throw std::runtime_error(s.error());
    }
    ~WebRequestManagerTest() override {
        // The runtime belongs to the base class and outlives http, so the polling lambda must be
        // gone before the members are destroyed.
        runtime.RemoveSystem(pollSystem);
        // The scene's downloads end after the fake client: they must not reach it then.
        for (auto& request : http.Requests()) request->SetCancelHook({});
    }
    // The fields are filled in after the component is added, which works because fetching starts
    // only 1.5 seconds later. A test can use the same gap to set an asset to null.
    WebRequestManager* Make() {
        auto* fetcher = Engine::GameObject::Create("WebRequestManager")->AddComponent<WebRequestManager>();
        fetcher->videoUrl = kBase;
        fetcher->KnockDoorAsset = ContentCatalogues::Doors();
        fetcher->ScaryCharacterAsset = ContentCatalogues::Characters();
        return fetcher;
    }
    std::vector<std::string> PendingUrls() const {
        std::vector<std::string> urls;
        for (auto& request : http.Pending()) urls.push_back(request->Url());
        return urls;
    }
    // Answers every request in turn until none is left, with the status for each.
    std::vector<std::string> AnswerAll(long status = 200) {
        std::vector<std::string> asked;
        // The limit of 20 ends the loop even if the fetcher keeps asking for the same file, so
        // such a mistake shows up as a wrong list and not as a hang.
        for (int guard = 0; guard < 20; ++guard) {
            auto pending = http.Pending();
            if (pending.empty()) break;
            asked.push_back(pending.front()->Url());
            // The body carries the address, so a test can tell which answer ended up in which
            // file.
            http.Respond(pending.front(), status, "video bytes of " + pending.front()->Url());
            Frames(2);
        }
        return asked;
    }

    TempDataFolder data;
    Engine::System::FakeHttpClient http;
    // Declared after http, so it lets go of the client before the client is destroyed.
    Engine::ScopedService<Engine::System::IHttpClient> httpService{&http};
    int pollSystem = runtime.AddSystem(Engine::FramePhase::Input, [this] { http.Poll(); });
};

TEST_F(WebRequestManagerTest, StartsAfterOneAndAHalfSecondsAndFetchesOneFileAtATime) {
    Make();
    RunFor(1.4);
    EXPECT_TRUE(http.Requests().empty());
    RunFor(0.2);
    // One request, although the three call videos are missing as well: they wait for the door to
    // finish.
    EXPECT_EQ(PendingUrls(), std::vector<std::string>{std::string(kBase) + "doors/attic.mp4"});
}

TEST_F(WebRequestManagerTest, FetchesWhatIsMissingAndStoresEachPathUnderItsName) {
    // An empty key is not the same as no key. It makes door 1 be fetched despite its shipped clip,
    // while door 0, with no key at all, is not.
    store.SetString("doors/refetch.mp4", "");
    Make();
    RunFor(1.6);
    const std::vector<std::string> asked = AnswerAll();
    // The shipped door without a key and a name that would leave the folder are never asked
    // for; the shipped one whose key is empty is.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         std::string(kBase) + "doors/refetch.mp4", std::string(kBase) + "doors/attic.mp4",
                         std::string(kBase) + "calls/bat_1.mp4", std::string(kBase) + "calls/spider_1.mp4",
                         std::string(kBase) + "other/spider_1.mp4"}));
    EXPECT_FALSE(store.HasKey("doors/shipped.mp4"));
    // The stored value is the full path on disk, with the file's own folders kept below "nocturo".
    EXPECT_EQ(store.GetString("calls/bat_1.mp4"), data.Root() + "/nocturo/calls/bat_1.mp4");
    // Two names that end alike keep two files.
    EXPECT_NE(store.GetString("calls/spider_1.mp4"), store.GetString("other/spider_1.mp4"));
    EXPECT_EQ(data.Read("nocturo/other/spider_1.mp4").value(),
              "video bytes of " + std::string(kBase) + "other/spider_1.mp4");
    EXPECT_EQ(VideoCache::CachedCallFile("calls/bat_1.mp4"), data.Root() + "/nocturo/calls/bat_1.mp4");
}

TEST_F(WebRequestManagerTest, AStoredFileIsKeptAndAVanishedOneIsFetchedAgain) {
    // This file has both its bytes and its key, whereas spider_1 below gets a key alone. A key
    // counts only while the file it names exists.
    data.Write("nocturo/calls/bat_1.mp4", "old bytes");
    store.SetString("calls/bat_1.mp4", data.Root() + "/nocturo/calls/bat_1.mp4");
    store.SetString("calls/spider_1.mp4", data.Root() + "/nocturo/calls/spider_1.mp4");  // file gone
    Make();
    RunFor(1.6);
    const std::vector<std::string> asked = AnswerAll();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string(kBase) + "calls/bat_1.mp4"), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string(kBase) + "calls/spider_1.mp4"), 1);
    // The old bytes prove that the file was not overwritten, which the server's answer would have
    // done.
    EXPECT_EQ(data.Read("nocturo/calls/bat_1.mp4").value(), "old bytes");
}

TEST_F(WebRequestManagerTest, OfflineWritesNoKeyAndTriesAFewTimesWithGrowingPauses) {
    WebRequestManager* fetcher = Make();
    // Without doors there are three call videos, and three tries for each give the nine requests
    // expected below.
    fetcher->KnockDoorAsset = nullptr;
    RunFor(1.6);
    auto first = http.Pending();
    ASSERT_EQ(first.size(), 1u);
    http.Fail(first.front(), "no internet");
    Frames(2);
    // The next file goes first; the failed one waits its pause.
    ASSERT_EQ(PendingUrls(), std::vector<std::string>{std::string(kBase) + "calls/spider_1.mp4"});
    http.Fail(http.Pending().front(), "no internet");
    Frames(2);
    http.Fail(http.Pending().front(), "no internet");
    Frames(2);
    // All three files have now failed once and are in their pauses, so nothing is being asked for.
    EXPECT_TRUE(http.Pending().empty());
    EXPECT_EQ(fetcher->PhaseOf("calls/bat_1.mp4"), DownloadTracker::Phase::Waiting);
    RunFor(2.1);
    // The first pause is over by now, and retries also go one at a time.
    ASSERT_EQ(http.Pending().size(), 1u);
    // Every try fails: after the third each file is given up for this run.
    for (int i = 0; i < 60 && fetcher->RequestCount() < 9; ++i) {
        for (auto& request : http.Pending()) http.Fail(request, "no internet");
        RunFor(0.5);
    }
    // The loop stops as soon as the ninth request has been made, which may leave it unanswered. It
    // has to fail too before the last file can be given up.
    for (auto& request : http.Pending()) http.Fail(request, "no internet");
    // Long enough for a further retry to show itself if one were still planned.
    RunFor(20);
    EXPECT_TRUE(http.Pending().empty());
    EXPECT_EQ(fetcher->RequestCount(), 9);
    EXPECT_EQ(fetcher->PhaseOf("calls/bat_1.mp4"), DownloadTracker::Phase::Failed);
    EXPECT_FALSE(store.HasKey("calls/bat_1.mp4"));
    EXPECT_TRUE(data.Files().empty());
    // Asked for again by the user: tried again at once.
    fetcher->Hurry({"calls/bat_1.mp4"});
    // A single frame is enough: Hurry takes the file out of Failed and without a new pause.
    Frames(1);
    EXPECT_EQ(PendingUrls(), std::vector<std::string>{std::string(kBase) + "calls/bat_1.mp4"});
}

TEST_F(WebRequestManagerTest, AFileTheServerDoesNotHaveIsNotAskedForAgainInThisRun) {
    WebRequestManager* fetcher = Make();
    // With both assets gone, the file passed to DownloadAudio is the only one, so the request
    // count is exact.
    fetcher->KnockDoorAsset = nullptr;
    fetcher->ScaryCharacterAsset = nullptr;
    RunFor(1.6);
    // An empty path is refused and makes no request.
    EXPECT_FALSE(fetcher->DownloadAudio("", false));
    ASSERT_TRUE(fetcher->DownloadAudio("calls/bat_1.mp4", false));
    Frames(1);
    http.Respond(http.Pending().front(), 404, "");
    // A 404 is final on the first answer, unlike a lost connection, which gets three tries: the
    // count stays at 1 after 20 seconds.
    RunFor(20);
    EXPECT_EQ(fetcher->RequestCount(), 1);
    EXPECT_EQ(fetcher->PhaseOf("calls/bat_1.mp4"), DownloadTracker::Phase::Failed);
    EXPECT_FALSE(store.HasKey("calls/bat_1.mp4"));
    EXPECT_TRUE(data.Files().empty());
}

TEST_F(WebRequestManagerTest, HurriedFilesGoFirstAndReportTheirProgress) {
    WebRequestManager* fetcher = Make();
    RunFor(1.6);
    // The attic door is already being fetched and is not interrupted. Hurry changes what follows
    // it: spider_1 now comes before bat_1, which would have been next.
    fetcher->Hurry({"calls/spider_1.mp4"});
    http.Respond(http.Pending().front(), 200, "attic");
    Frames(2);
    auto pending = http.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front()->Url(), std::string(kBase) + "calls/spider_1.mp4");
    http.Progress(pending.front(), 50, 100);
    Frames(2);
    EXPECT_EQ(fetcher->PhaseOf("calls/spider_1.mp4"), DownloadTracker::Phase::Running);
    EXPECT_FLOAT_EQ(fetcher->ProgressOf("calls/spider_1.mp4"), 0.5f);
    float progress = 0;
    // One path is running and the other has not been asked for, and the running one decides both
    // the phase and the progress.
    EXPECT_EQ(DownloadTracker::PhaseOfAny({"calls/spider_1.mp4", "other/spider_1.mp4"}, &progress),
              DownloadTracker::Phase::Running);
    EXPECT_FLOAT_EQ(progress, 0.5f);
    http.Respond(pending.front(), 200, "spider");
    Frames(2);
    // One finished file is enough for Ready, even though other/spider_1.mp4 has had no answer yet.
    EXPECT_EQ(DownloadTracker::PhaseOfAny({"calls/spider_1.mp4", "other/spider_1.mp4"}), DownloadTracker::Phase::Ready);
}

}  // namespace
