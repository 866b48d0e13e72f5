// The hub's download notice for a character whose call clip only the content server has: it
// shows how far the clip has come, goes on to the call form by itself once it is there, and
// after the tries of a failed download says so kindly and offers to try again.

#include <gtest/gtest.h>

#include <algorithm>

#include "calls/pickers/OtherCharacterUI.h"
#include "calls/pickers/PickersTestScene.h"
#include "platform/testing/system/FakeHttpClient.h"
#include "ui/DownloadWaiting.h"
#include "videos/TempDataFolder.h"
#include "videos/WebRequestManager.h"

namespace {

struct NoticeFakes {
    TempDataFolder data;
    Engine::System::FakeHttpClient http;
    Engine::ScopedService<Engine::System::IHttpClient> httpService{&http};
};

// The pickers' content with the Ghost unlocked: his only clip is on the server.
MemoryFileStore NoticeContent() {
    MemoryFileStore content = PickersTest::PickersContent();
    std::string& characters = content.files["catalogues/characters.json"];
    const std::string locked = R"("nameCharacter": "Ghost", "index": 1, "isLocked": true)";
    characters.replace(characters.find(locked), locked.size(),
                       R"("nameCharacter": "Ghost", "index": 1, "isLocked": false)");
    return content;
}

class DownloadNoticeTest : protected NoticeFakes, public PickersTest::PickersTestScene {
protected:
    DownloadNoticeTest() : PickersTestScene(NoticeContent()) {
        pollSystem = runtime.AddSystem(Engine::FramePhase::Input, [this] { http.Poll(); });
    }
    ~DownloadNoticeTest() override {
        runtime.RemoveSystem(pollSystem);
        for (auto& request : http.Requests()) request->SetCancelHook({});
    }
    void PickGhost() {
        BuildPickers();
        ASSERT_TRUE(driver.Tap(driver.FindByName("btnVideoCall"))) << driver.lastError();
        RunFor(0.5);
        auto* list = dynamic_cast<OtherCharacterUI*>(hud->OtherCharacter.Get());
        ASSERT_NE(list, nullptr);
        ScaryCharacterItem* ghost = nullptr;
        for (const auto& item : list->scaryCharacterItems)
            if (item && item->index == 1) ghost = item.Get();
        ASSERT_NE(ghost, nullptr);
        ASSERT_TRUE(driver.Tap(ghost->gameObject())) << driver.lastError();
        Frames(2);
    }
    std::shared_ptr<Engine::System::HttpRequest> GhostRequest() const {
        for (auto& request : http.Pending())
            if (request->Url().ends_with("ghost_call.mp4")) return request;
        return nullptr;
    }
    // The door video on its way when the Ghost was picked arrives; his clip is next in line.
    std::shared_ptr<Engine::System::HttpRequest> GhostRequestNext() {
        for (int i = 0; i < 5 && !GhostRequest(); ++i) {
            for (auto& request : http.Pending()) http.Respond(request, 200, "door video");
            Frames(2);
        }
        return GhostRequest();
    }
    DownloadWaiting* Notice() const { return hud->DownloadingWaiting.Get(); }
    bool NoticeShows() const { return Notice()->gameObject()->activeInHierarchy(); }
    std::string NoticeText() const { return Notice()->waitingText->text(); }

    int pollSystem = 0;
};

TEST_F(DownloadNoticeTest, TheNoticeFollowsTheClipAndTheCallFormOpensWhenItIsThere) {
    PickGhost();
    ASSERT_TRUE(NoticeShows());
    EXPECT_TRUE(Notice()->progressPanel->activeSelf());
    // The Ghost's clip goes next, before the doors still waiting.
    auto request = GhostRequestNext();
    ASSERT_NE(request, nullptr);
    http.Progress(request, 30, 100);
    Frames(2);
    EXPECT_FLOAT_EQ(Notice()->progressBar->fillAmount(), 0.3f);
    // Longer than the plain notice's 3 s: it stays while the clip comes.
    RunFor(HUD::kDownloadNoticeSeconds + 1);
    EXPECT_TRUE(NoticeShows());
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    calling->available.insert(1);  // the running call finds the downloaded clip from now on
    http.Respond(request, 200, "ghost clip");
    Frames(3);
    EXPECT_FALSE(NoticeShows());
    EXPECT_EQ(store.GetString("ghost_call.mp4"), data.Root() + "/nocturo/ghost_call.mp4");
    RunFor(0.5);
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_EQ(hud->characterCallID, 1);
}

TEST_F(DownloadNoticeTest, AClipThatArrivesAfterTheUserMovedOnOpensNothing) {
    PickGhost();
    auto request = GhostRequestNext();
    ASSERT_NE(request, nullptr);
    // The notice is sent away and home opened; the clip still arrives.
    hud->ClickDownloadingWaiting();
    hud->OpenHome();
    RunFor(0.5);
    calling->available.insert(1);
    http.Respond(request, 200, "ghost clip");
    RunFor(0.5);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(store.HasKey("ghost_call.mp4"));
}

TEST_F(DownloadNoticeTest, AFailedClipIsSaidKindlyAndCanBeTriedAgain) {
    PickGhost();
    ASSERT_TRUE(NoticeShows());
    for (int i = 0; i < 40 && !Notice()->HasFailed(); ++i) {
        for (auto& request : http.Pending()) http.Fail(request, "no internet");
        RunFor(0.5);
    }
    ASSERT_TRUE(Notice()->HasFailed());
    EXPECT_EQ(NoticeText(), "Ghost can't call right now: no internet");
    EXPECT_FALSE(Notice()->progressPanel->activeSelf());
    ASSERT_TRUE(Notice()->retryButton->activeSelf());
    EXPECT_FALSE(store.HasKey("ghost_call.mp4"));
    // The notice stays with its message until the user acts.
    RunFor(HUD::kDownloadNoticeSeconds + 1);
    EXPECT_TRUE(NoticeShows());

    ASSERT_TRUE(driver.Tap(Notice()->retryButton.Get())) << driver.lastError();
    Frames(2);
    EXPECT_FALSE(Notice()->HasFailed());
    EXPECT_TRUE(Notice()->progressPanel->activeSelf());
    EXPECT_NE(GhostRequestNext(), nullptr);
    EXPECT_NE(NoticeText().find(DownloadWaiting::kSentence), std::string::npos);
    // A tap beside the card sends the notice away; the download goes on.
    ASSERT_TRUE(driver.Tap(Notice()->gameObject())) << driver.lastError();
    Frames(2);
    EXPECT_FALSE(NoticeShows());
    EXPECT_NE(GhostRequest(), nullptr);
}

}  // namespace
