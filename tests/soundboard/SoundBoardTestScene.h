#pragma once
// The hub with the real sound list and player over a small sound catalogue whose clips are
// real one-second WAV files (a loud low tone, Moan; a quiet high one, Howl), with a -1 entry and the
// locked Chains, on the manual clock with the ad fakes. Home's random call is disarmed.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "calls/CallsAdServices.h"
#include "core/assets/HorrorSoundAsset.h"
#include "core/data/DataManager.h"
#include "services/RemoteConfigControl.h"
#include "soundboard/DropdownTimer.h"
#include "soundboard/LoopingSound.h"
#include "soundboard/SoundItem.h"
#include "soundboard/SoundScreen.h"
#include "soundboard/SoundSelectUI.h"
#include "support/HubTestScene.h"
#include "support/TestMedia.h"

// The clips: one-second tones.
inline const std::string& SoundClipFolder() {
    return TestSupport::MediaFolder("soundboard", [](const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "sounds");
        auto tone = [&](const char* name, int frequency, double volume) {
            TestSupport::Ffmpeg("-f lavfi -i sine=frequency=" + std::to_string(frequency) +
                                ":sample_rate=48000:duration=1 -af volume=" + std::to_string(volume) + " " +
                                TestSupport::Quoted(dir / "sounds" / name));
        };
        tone("moan.wav", 90, 2.0);  // low enough for the first band of the spectrum
        tone("howl.wav", 660, 0.3);
        tone("chains.wav", 440, 1.0);
    });
}

class SoundContent : public ClipContent {
public:
    explicit SoundContent(std::string sounds = Sounds()) : ClipContent(SoundClipFolder()) {
        files = SmallContent().files;
        files["catalogues/horror_sounds.json"] = std::move(sounds);
        for (const char* file : {"sounds/moan.wav", "sounds/howl.wav", "sounds/chains.wav"}) files[file] = "";
    }
    static std::string Sounds() {
        return R"({"dataList": [
          {"Id": 0, "SoundName": "Moan", "isLocked": false, "AudioClip": "sounds/moan.wav"},
          {"Id": -1, "SoundName": "", "isLocked": false},
          {"Id": 1, "SoundName": "Chains", "isLocked": true, "AudioClip": "sounds/chains.wav"},
          {"Id": 2, "SoundName": "Howl", "isLocked": false, "isClone": true, "AudioClip": "sounds/howl.wav"}]})";
    }
};

class SoundBoardTestScene : protected CallsAdServices, public HubTestScene {
protected:
    // nativeAds: the remote switch of native ads, as the list finds it when it is built.
    explicit SoundBoardTestScene(const MemoryFileStore& content = SoundContent(), bool nativeAds = true)
        : HubTestScene(content, false) {
        RemoteConfigControl::instance->native_ad_on_off = nativeAds;
        RemoteConfigControl::instance->native_ad_id = "pub-test/native";  // loaded from the remote settings in the app
        BuildHub();
        DisarmRandomCall();
        list = dynamic_cast<SoundSelectUI*>(hud->Sound.Get());
        player = dynamic_cast<SoundScreen*>(hud->SoundScreen.Get());
        if (!list || !player) throw std::logic_error("the hub has no sound board");
    }

    std::shared_ptr<HorrorSoundData> Sound(int id) const {
        return Nocturo::DataManager::Instance()->GetAsset<HorrorSoundAsset>()->GetData(id);
    }
    // Opens the player on a sound as a pick does, and waits for its fade.
    void OpenPlayer(int id = 0) {
        hud->OpenSoundScene(Sound(id));
        RunFor(0.4);
    }
    void TapOn(Engine::GameObject* go) { ASSERT_TRUE(driver.Tap(go)) << driver.lastError(); }
    void TapOn(const std::string& path) {
        Engine::GameObject* go = player->gameObject()->Find(path);
        ASSERT_NE(go, nullptr) << path;
        TapOn(go);
    }
    void TapPlay() { TapOn("Background/Top/PlayButton"); }
    // Chooses a timer option through the chip and its panel.
    void ChooseTimer(int option) {
        TapOn("Background/Top/UIButton/Timer");
        RunFor(0.6);  // the panel drops in 0.5 s
        TapOn("Background/Top/UIButton/Timer/DropdownContent/Option" + std::to_string(option));
        RunFor(0.5);
    }
    bool Sounding() const { return player->IsSounding(); }
    std::string TimerLabel() const { return player->dropdown->label->text(); }
    float PictureScale() const { return UI::RectTransform::Of(player->imageSound->gameObject())->localScale().x; }

    SoundSelectUI* list = nullptr;
    SoundScreen* player = nullptr;
};
