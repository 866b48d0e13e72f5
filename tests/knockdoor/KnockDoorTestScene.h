#pragma once
// The hub with the real knock-door screen over the small test content (Shed ships a real door
// clip, Crypt is locked and only downloadable, Attic is only downloadable, and a -1 entry that
// is never listed), on the manual clock with the ad fakes, the fake vibrator and a real knock
// sound. Home's random call is disarmed so that it never rings over a door.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "calls/CallsAdServices.h"
#include "knockdoor/KnockDoorItem.h"
#include "knockdoor/KnockDoorLevelScreen.h"
#include "knockdoor/KnockDoorScreen.h"
#include "knockdoor/PopupEndVideoKnockDoor.h"
#include "platform/engine/Random.h"
#include "platform/gui/CanvasGroup.h"
#include "support/HubTestScene.h"
#include "support/TestMedia.h"
#include "ui/DownloadWaiting.h"

// A 64 x 64, 30 fps clip of 150 frames (5 s) without sound, a half-second knock, and a file
// that is not a video.
inline const std::string& DoorClipFolder() {
    return TestSupport::MediaFolder("knockdoor", [](const std::filesystem::path& dir) {
        namespace fs = std::filesystem;
        for (const char* sub : {"videos", "sounds", "downloads"}) fs::create_directories(dir / sub);
        TestSupport::Ffmpeg("-f lavfi -i color=c=brown:s=64x64:r=30:d=5 -c:v libx264 -pix_fmt yuv420p -an " +
                            TestSupport::Quoted(dir / "videos" / "shed.mp4"));
        TestSupport::Ffmpeg("-f lavfi -i sine=frequency=180:sample_rate=48000:duration=0.5 " +
                            TestSupport::Quoted(dir / "sounds" / "knock.wav"));
        fs::copy_file(dir / "videos" / "shed.mp4", dir / "downloads" / "attic.mp4",
                      fs::copy_options::overwrite_existing);
        std::ofstream(dir / "downloads" / "broken.mp4") << "not a video at all";
    });
}

// The small content read from the clip folder, with a -1 entry among the doors.
class DoorContent : public ClipContent {
public:
    DoorContent() : ClipContent(DoorClipFolder()) {
        files = SmallContent().files;
        files["catalogues/doors.json"] = R"({"KnockSound": "sounds/knock.wav", "dataList": [
          {"Id": 0, "DoorName": "Shed", "isLocked": false, "VideoClip": "videos/shed.mp4"},
          {"Id": -1, "DoorName": "", "isLocked": false},
          {"Id": 1, "DoorName": "Crypt", "isLocked": true, "isClone": true, "urlToDowload": "doors/crypt.mp4"},
          {"Id": 2, "DoorName": "Attic", "isLocked": false, "FirstFrameToStop": 7, "SecondFrameToStop": 40,
           "SecondFrameToStart": 45, "urlToDowload": "doors/attic.mp4"}]})";
    }
};

class KnockDoorTestScene : protected CallsAdServices, public HubTestScene {
protected:
    KnockDoorTestScene() : HubTestScene(DoorContent(), false) {
        Engine::Random::InitState(7);
        BuildHub();
        DisarmRandomCall();
        screen = dynamic_cast<KnockDoorScreen*>(hud->KnockDoorScreen.Get());
        if (!screen) throw std::logic_error("the hub has no knock-door screen");
        list = screen->knockDoorLevelScreen.Get();
        popup = screen->endVideoKnockDoor.Get();
    }

    static std::string Downloaded(const char* file) { return DoorClipFolder() + "/downloads/" + file; }

    // Opens the game as the home tile does and waits until the door knocks (false when it
    // never does within the time).
    bool OpenGame(double seconds = 3) {
        hud->OpenKnockDoorScene();
        return RunUntil([this] { return screen->isShowing && Knocking(); }, seconds);
    }
    template <class Condition>
    bool RunUntil(Condition condition, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (condition()) return true;
            Frame(1.0 / 60);
        }
        return condition();
    }
    // Taps through the real event system; fails the test when the object cannot be reached.
    void TapOn(Engine::GameObject* go) { ASSERT_TRUE(driver.Tap(go)) << driver.lastError(); }
    void TapOn(const std::string& path) {
        Engine::GameObject* go = screen->gameObject()->Find(path);
        ASSERT_NE(go, nullptr) << path;
        TapOn(go);
    }
    void TapDoor() { TapOn("ClickPlayVideo"); }

    bool KnockSounds() const { return screen->audioSource->isPlaying(); }
    bool Knocking() const { return KnockSounds() && screen->tapToOpen->activeSelf(); }
    long long DoorFrame() const { return screen->videoPlayer->frame(); }
    bool PopupShown() const { return popup->isShowing; }
    bool NoticeShown() const { return hud->DownloadingWaiting->gameObject()->activeSelf(); }
    int Vibrations() const { return vibrator.VibrationCount(); }

    KnockDoorScreen* screen = nullptr;
    KnockDoorLevelScreen* list = nullptr;
    PopupEndVideoKnockDoor* popup = nullptr;
};
