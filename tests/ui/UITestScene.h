#pragma once
// A runtime on the manual clock with a canvas, the event system, the UI driver, an in-memory
// settings store, a reachability the test sets, the ad orchestrator, both sound players on the
// headless mixer, and the log captured.
// Every singleton slot starts empty, as in a fresh run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/SoundManager.h"
#include "automation/UIDriver.h"
#include "core/framework/SingletonSlots.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/engine/Engine.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UIFactory.h"
#include "platform/gui/UIFixture.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/system/FakeReachability.h"

class UITestScene : public UIFixture {
protected:
    // mediaOptions: a simulated camera for the screens that show one.
    explicit UITestScene(const Engine::Media::HeadlessMediaOptions& mediaOptions = {})
        : media(Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs(), mediaOptions)) {
        SingletonSlots::ResetAll();
        Engine::Time::SetTimeScale(1);
        Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();

        audioAsset.audioDataSet = {{SoundType::Click, clickOneShot}};
        audioManager = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audioManager->audioAsset = &audioAsset;
        audioManager->audioPrefab = &sourcePrefab;
        soundManager = Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        soundManager->click = buttonClick;
        soundManager->message = messageSound;
        soundManager->endCall = endCallSound;
    }

    static Engine::Media::AudioClipPtr Tone(const char* name) {
        return Engine::Media::AudioClip::FromSamples(name, std::vector<float>(4800, 0.25f), 1, 48000);
    }
    // Whether the one-shot source of the main player is sounding.
    bool ClickOneShotPlaying() const {
        Engine::Media::AudioSource* source = audioManager->lastEffectSource();
        return source && source->isPlaying();
    }

    // A full-screen object with a canvas group under parent, as screens are built.
    static UI::CanvasGroup* MakePanel(const std::string& name, Engine::GameObject* parent, float alpha) {
        Engine::GameObject* go = UI::Factory::CreateUIObject(name, parent);
        UI::Factory::Stretch(go);
        auto* group = go->AddComponent<UI::CanvasGroup>();
        group->SetAlpha(alpha);
        group->SetBlocksRaycasts(alpha > 0);
        return group;
    }
    // An image that catches the finger, at a canvas position.
    static UI::Image* MakeTarget(const std::string& name, Engine::GameObject* parent, Engine::Vector2 at = {540, 960},
                                 Engine::Vector2 size = {300, 150}) {
        UI::Image* image = UI::Factory::CreateImage(name, parent);
        UI::Factory::Place(image->gameObject(), {0, 0}, {0, 0}, at, size);
        return image;
    }

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    void RunFor(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }

    Engine::ScopedLogCapture log;
    std::unique_ptr<Engine::Media::MediaContext> media;
    Engine::Media::AudioClipPtr clickOneShot = Tone("clickOneShot");
    Engine::Media::AudioClipPtr buttonClick = Tone("buttonClick");
    Engine::Media::AudioClipPtr messageSound = Tone("message");
    Engine::Media::AudioClipPtr endCallSound = Tone("endCall");
    AudioAsset audioAsset;
    Engine::Prefab sourcePrefab{"AudioSource", [](Engine::GameObject* parent) {
                                    Engine::GameObject* go = Engine::GameObject::Create("Sound", parent);
                                    go->AddComponent<Engine::Media::AudioSource>();
                                    return go;
                                }};
    AudioManager* audioManager = nullptr;
    SoundManager* soundManager = nullptr;
    Engine::System::MemorySettingsStore store;
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::System::FakeReachability reachability;
    Engine::ScopedService<Engine::System::IReachability> reachabilityService{&reachability};
    Nocturo::Automation::UIDriver driver{Nocturo::Automation::UIDriver::ManualStepper(clock, runtime)};
};
