#pragma once
// The hub with the real ringing screen over the small test content: call sounds long enough
// to be heard playing, a break sound in the main player's table, the camera permission given
// unless a test takes it back, and a fake rate prompt that counts its calls.

#include <vector>

#include "calls/CallsTestScene.h"
#include "calls/incoming/CallUI.h"
#include "calls/incoming/ScreenDecline.h"
#include "calls/incoming/WebcamPreview.h"
#include "calls/incoming/WhatAppsUI.h"

class FakeRatePrompt : public Engine::Component, public IRateManager {
    ENGINE_TYPE("FakeRatePrompt")
public:
    void ShowPopup(bool isShow) override { shown.push_back(isShow); }
    std::vector<bool> shown;
};

class IncomingCallScene : public CallsTestScene {
protected:
    explicit IncomingCallScene(bool withCamera = true, const MemoryFileStore& content = SmallContent())
        : CallsTestScene(withCamera, content) {
        soundManager->ring = ring;
        soundManager->longEndCall = longEndCall;
        audioAsset.audioDataSet.push_back({SoundType::Break, breakSound});
        permissions.SetGranted(kCameraPermission, true);
        BuildHub();
        rate = Engine::GameObject::Create("RatePrompt")->AddComponent<FakeRatePrompt>();
        hud->rateManager = rate;
        call = dynamic_cast<CallUI*>(hud->Call.Get());
    }

    // A call in skin appId, as a starter that chose the skin opens it, ringing for a while.
    void Ring(int appId, double seconds) {
        hud->currentAppId = appId;
        call->SetUpUI(appId);
        hud->OpenCall();
        RunFor(seconds);
    }
    void TapOn(const char* path) {
        ASSERT_TRUE(driver.Tap(driver.FindByPath(path))) << path << ": " << driver.lastError();
    }

    // Seconds of sound, so that a clip still plays when the test looks.
    static Engine::Media::AudioClipPtr LongTone(const char* name) {
        return Engine::Media::AudioClip::FromSamples(name, std::vector<float>(48000 * 20, 0.2f), 1, 48000);
    }
    bool CallPlayerPlays(const Engine::Media::AudioClipPtr& clip) const {
        return soundManager->audio->clip() == clip && soundManager->audio->isPlaying();
    }
    Engine::GameObject* Skin(const char* name) const { return hud->Call->gameObject()->Find(name); }
    bool ShowsDecline() const { return call->screenDecline->gameObject()->activeInHierarchy(); }
    bool ShowsBreak() const { return call->imgBreak->gameObject()->activeInHierarchy(); }
    Engine::System::FakeVibrator::Call LastVibratorCall() const {
        return vibrator.calls.empty() ? Engine::System::FakeVibrator::Call{} : vibrator.calls.back();
    }

    Engine::Media::AudioClipPtr ring = LongTone("ring");
    Engine::Media::AudioClipPtr longEndCall = LongTone("longEndCall");
    Engine::Media::AudioClipPtr breakSound = LongTone("Break");
    FakeRatePrompt* rate = nullptr;
    CallUI* call = nullptr;
};
