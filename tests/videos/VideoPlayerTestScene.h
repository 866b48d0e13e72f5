/*
 * Sets up everything a player test needs before the player itself exists: catalogue, clip, fakes
 * and the server's base address. A test first adjusts that state through Video() or the fakes,
 * then calls BuildPlayer(), and from there acts through taps on named objects. The fake HTTP
 * client is polled once per frame, so a test answers a request and then runs frames before it
 * looks at the player.
 */
#pragma once
// The character-video player over a test catalogue of five videos of the first theme (the
// third locked, the fifth only on the content server) and one of the second theme, with a
// -1 native-ad place among them; a short real clip for the shipped ones; the ad SDK fakes;
// the fake HTTP client and a data folder on disk.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "calls/CallsAdServices.h"
#include "core/global/GloabalVirable.h"
#include "platform/testing/system/FakeHttpClient.h"
#include "support/HubTestScene.h"
#include "videos/PanelHandle.h"
#include "videos/PopupFailed.h"
#include "videos/PopupLevel.h"
#include "videos/TempDataFolder.h"
#include "videos/TutorialHandle.h"
#include "videos/VideoManger.h"
#include "videos/VideoScenePrefab.h"

// A 64 x 64 clip of eight seconds, made once per test process.
inline const std::string& PlayerClipFolder() {
    // Built on the first call and deleted at process exit. If ffmpeg fails, the constructor
    // throws, the static stays uninitialised and the next call tries again.
    struct Folder {
        std::filesystem::path dir;
        Folder() {
            dir = std::filesystem::temp_directory_path() / ("nocturo-player-" + std::to_string(getpid()));
            std::filesystem::create_directories(dir / "videos");
            std::string command =
                "ffmpeg -nostdin -v error -y -f lavfi -i color=c=blue:s=64x64:r=30:d=8 -c:v libx264 "
                "-pix_fmt yuv420p -an '" +
                (dir / "videos" / "clip.mp4").string() + "' 2>&1";
            // The -nostdin option keeps ffmpeg off the test runner's input, and -y replaces a clip
            // left by an earlier process with the same id instead of asking.
            if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make the clip");
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Folder folder;
    static const std::string path = folder.dir.string();
    return path;
}

// Catalogue text comes from memory while Root() and PathOf() point at the clip folder on disk,
// because a video decoder needs a real file to open.
class PlayerContent : public MemoryFileStore {
public:
    PlayerContent() : root_(PlayerClipFolder()) {
        files = SmallContent().files;
        // The empty entry only makes the name known to the memory store; the bytes are in the file
        // of the same name under root_.
        files["videos/clip.mp4"] = "";
        // Video 4 has no clip, just a server path, so it is the one that must be downloaded. Video
        // 5 has another gameMode, which leaves five entries in the first theme's list.
        files["catalogues/videos.json"] = R"({"dataList": [
          {"index": 0, "gameMode": 0, "AlfabitClips": "videos/clip.mp4"},
          {"index": 1, "gameMode": 0, "AlfabitClips": "videos/clip.mp4"},
          {"index": -1},
          {"index": 2, "gameMode": 0, "AlfabitClips": "videos/clip.mp4", "isLock": true},
          {"index": 3, "gameMode": 0, "AlfabitClips": "videos/clip.mp4"},
          {"index": 4, "gameMode": 0, "youtubeURL": "videos/extra.mp4"},
          {"index": 5, "gameMode": 1, "AlfabitClips": "videos/clip.mp4"}]})";
    }
    const std::string& Root() const override { return root_; }
    Engine::System::Result<std::string> PathOf(std::string_view name) const override {
        return Engine::System::Result<std::string>::Ok(root_ + "/" + std::string(name));
    }

private:
    std::string root_;
};

struct PlayerFakes {
    TempDataFolder data;
    Engine::System::FakeHttpClient http;
    // Declared after http, so the registration ends before the client it points to.
    Engine::ScopedService<Engine::System::IHttpClient> httpService{&http};
};

// Bases are built from left to right, so the ad services, data folder and HTTP client are in place
// before HubTestScene is constructed.
class VideoPlayerTestScene : protected CallsAdServices, protected PlayerFakes, public HubTestScene {
protected:
    static constexpr const char* kServer = "https://videos.example/";

    VideoPlayerTestScene() : HubTestScene(PlayerContent(), false) {
        pollSystem = runtime.AddSystem(Engine::FramePhase::Input, [this] { http.Poll(); });
        global = GloabalVirable::instance.Get();
        global->url = kServer;
    }
    ~VideoPlayerTestScene() override {
        // The polling lambda holds this, so it is taken out of the runtime before the fixture is
        // torn down.
        runtime.RemoveSystem(pollSystem);
        // The scene's downloads end after the fake client: they must not reach it then.
        for (auto& request : http.Requests()) request->SetCancelHook({});
    }

    // Kept out of the constructor so that a test can change the catalogue first, for example lock
    // every video.
    void BuildPlayer() {
        player = VideoScenePrefab::Build(root, "Character Videos", "Game");
        Frames(2);
    }
    // A failed ASSERT leaves just this helper, not the calling test, which then carries on.
    // BuildPlayer() must have run, since player is null until then.
    void TapOn(const std::string& path) {
        Engine::GameObject* go = player->gameObject()->Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(driver.Tap(go)) << driver.lastError();
        Frames(2);
    }
    void Next() { TapOn("PanelHandle/Right"); }
    UI::CanvasGroup* Panel() const {
        return player->gameObject()->Find("PanelHandle")->GetComponent<UI::CanvasGroup>();
    }
    // Null when the list has no such entry, as for index 5 of the other theme.
    LevelItem* Entry(int index) const {
        Engine::GameObject* go = driver.FindByName("LevelItem_" + std::to_string(index));
        return go ? go->GetComponent<LevelItem>() : nullptr;
    }
    std::shared_ptr<VideoData> Video(int index) const { return global->videoDatasList->GetData(index); }
    void WatchRewarded() {
        // The reward is reported before the ad closes, and the half second gives the player frames
        // in which to act on both.
        mediation.Rewards(build.rewardedAdUnitId);
        mediation.Hides(MediationFormat::Rewarded, build.rewardedAdUnitId);
        RunFor(0.5);
    }

    GloabalVirable* global = nullptr;
    VideoManger* player = nullptr;
    int pollSystem = 0;
};
