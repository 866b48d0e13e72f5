#pragma once
// The hub with the running-call screen over the small test content, whose call clip is a real
// two-second MP4 made for the test, and a settings store that records the keys it is asked for.
// Calls are driven as the starters and the ringing screen drive them: choose the character
// and the skin, prepare the camera, ring, answer.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "calls/CallsAdServices.h"
#include "calls/CallsTestScene.h"
#include "calls/calling/CameraPreview.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/calling/VideoManager.h"
#include "platform/gui/RectTransform.h"
#include "support/TestMedia.h"

// Every key read, so a test can tell that a call looked at no download path.
class RecordingSettingsStore : public Engine::System::MemorySettingsStore {
public:
    mutable std::multiset<std::string> reads;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
        reads.insert(std::string(key));
        return MemorySettingsStore::GetString(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override {
        reads.insert(std::string(key));
        return MemorySettingsStore::HasKey(key);
    }
};

// A 64 x 64, 30 fps, two-second H.264 clip with an AAC track.
inline const std::string& CallClipFolder() {
    return TestSupport::MediaFolder("calling", [](const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir / "videos");
        std::filesystem::path clip = dir / "videos" / "santa_1.mp4";
        TestSupport::Ffmpeg(
            "-f lavfi -i color=c=orange:s=64x64:r=30:d=2 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 "
            "-c:v libx264 -pix_fmt yuv420p -c:a aac -shortest " +
            TestSupport::Quoted(clip));
        std::filesystem::copy_file(clip, dir / "videos" / "santa_2.mp4",
                                   std::filesystem::copy_options::overwrite_existing);
    });
}

// The small content; with twoClips Santa ships a second clip (the same picture, another file),
// with skins another call-skin catalogue.
inline ClipContent CallingContent(bool twoClips = false, const std::string& skins = SmallCallSkins()) {
    ClipContent content(CallClipFolder());
    content.files = SmallContent().files;
    content.files["catalogues/call_skins.json"] = skins;
    if (twoClips) {
        std::string& characters = content.files["catalogues/characters.json"];
        const std::string one = R"("clip": ["videos/santa_1.mp4"])";
        characters.replace(characters.find(one), one.size(), R"("clip": ["videos/santa_1.mp4", "videos/santa_2.mp4"])");
        content.files["videos/santa_2.mp4"] = "";
    }
    return content;
}

class CallingTestScene : protected CallsAdServices, public CallsTestScene {
protected:
    static constexpr double kClipSeconds = 2.0;

    explicit CallingTestScene(bool withCamera = true, bool twoClips = false,
                              const std::string& skins = SmallCallSkins())
        : CallsTestScene(withCamera, CallingContent(twoClips, skins)) {
        permissions.SetGranted(kCameraPermission, true);
    }

    // The hub as the main scene builds it, without the random call that would ring over the
    // calls these tests make.
    void BuildCallingHub() {
        BuildHub();
        DisarmRandomCall();
    }

    ScreenCallingUI* Screen() const { return dynamic_cast<ScreenCallingUI*>(hud->ScreenCalling.Get()); }
    UIButtonAnim* Bar() const { return Screen()->m_UIButtonAnim.Get(); }
    std::string ClipPath() const { return CallClipFolder() + "/videos/santa_1.mp4"; }

    // Chooses the character and the skin as a starter does; false when the character cannot call.
    bool Prepare(int id, CallType type = CallType::videoCall, int appId = 0) {
        hud->callType = type;
        bool available = hud->UpdateCharacterId(id);
        hud->UpdateCurrentAppId(appId);
        // The ringing screen takes the skin, as the request form has it do.
        if (auto* ringing = FeatureOf<ICallScreen>(hud->Call)) ringing->SetUpUI(appId);
        Screen()->Init();
        return available;
    }
    // Rings and answers.
    void RingAndAnswer() {
        hud->OpenCall();
        RunFor(0.5);
        hud->AcceptCall();
    }
    bool Call(int id, CallType type = CallType::videoCall, int appId = 0) {
        if (!Prepare(id, type, appId)) return false;
        RingAndAnswer();
        return true;
    }

    static Engine::Vector2 Where(const Engine::Ref<ButtonBase>& button) {
        return UI::RectTransform::Of(button->gameObject())->position();
    }
    static float Distance(Engine::Vector2 a, Engine::Vector2 b) {
        Engine::Vector2 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }

    RecordingSettingsStore recordingStore;
    Engine::ScopedService<Engine::System::ISettingsStore> recordingService{&recordingStore};
};
