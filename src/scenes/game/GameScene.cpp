#include "scenes/game/GameScene.h"

#include "ads/AdsManager.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenAdsLoading.h"
#include "ads/GoogleMobileAdsManager.h"
#include "ads/MRECCollapController.h"
#include "audio/AudioCatalogues.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "audio/SoundManager.h"
#include "audio/vibrate.h"
#include "core/assets/ContentCatalogues.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "core/framework/Resources.h"
#include "core/global/CoreStartup.h"
#include "core/global/GloabalVirable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Service.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/AudioSource.h"
#include "platform/sdk/ISdkCore.h"
#include "platform/system/ContentServer.h"
#include "platform/system/IHttpClient.h"
#include "platform/system/ILocalClock.h"
#include "platform/system/ILocalNotifications.h"
#include "platform/system/ISettingsStore.h"
#include "scenes/game/HubScreens.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "services/GDPRManager.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfigControl.h"
#include "ui/BottomNavControl.h"
#include "ui/HubPrefab.h"
#include "videos/VideoGlobals.h"
#include "videos/WebRequestManager.h"

namespace Nocturo::Game {
namespace {

constexpr const char* kAudioTablePath = "Audio/AudioAsset";

void ApplySoundSwitch(bool on) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->SetSound(on);
    if (SoundManager::HasInstance()) SoundManager::Instance()->soundOn = on;
}

const Engine::Prefab& EffectSource() {
    static const Engine::Prefab prefab{"EffectSource", [](Engine::GameObject* parent) {
                                           Engine::GameObject* go = Engine::GameObject::Create("EffectSource", parent);
                                           go->AddComponent<Engine::Media::AudioSource>();
                                           return go;
                                       }};
    return prefab;
}

}  // namespace

// Without a built content folder the app runs silent, said once here rather than at every
// sound that is missing.
void LoadSounds(const std::string& contentDir) {
    if (contentDir.empty() || !AudioCatalogues::Present(contentDir)) {
        Engine::Log::Warning("No sound catalogues in {0}: the app runs without sound", contentDir);
        return;
    }
    if (auto table = AudioCatalogues::ReadAudioTable(contentDir); table.ok()) {
        auto asset = std::make_unique<AudioAsset>();
        asset->audioDataSet = std::move(table.value());
        Resources::RegisterAsset(kAudioTablePath, std::move(asset));
        AudioManager* audio = AudioManager::Instance();
        audio->audioAsset = Resources::Load<AudioAsset>(kAudioTablePath);
        // A player started by an earlier scene has built its lookup already.
        if (audio->isInitialized()) audio->audioAsset->InitDic();
    } else {
        Engine::Log::Error("No music or sound effects: {0}", table.error());
    }
    if (auto status = AudioCatalogues::ReadCallSounds(contentDir, *SoundManager::Instance()); !status.ok())
        Engine::Log::Error("No call sounds: {0}", status.error());
    // The songs are for the background music player of the scenes that have one.
    if (BackgroundMusic* music = BackgroundMusic::instance.Get()) {
        if (auto songs = AudioCatalogues::ReadSongs(contentDir); songs.ok()) music->Song = std::move(songs.value());
        else Engine::Log::Error("No background songs: {0}", songs.error());
    }
}

void InstallManagers() {
    // The first scene makes the managers that survive scene changes; the main scene calls this
    // again for runs that start in it (--scene Game, tests), and each is made only when none is
    // there yet.
    // Remote settings first: the ad orchestrator reads them from its first request on. The
    // dependency checks (and so the one fetch) start only where the SDK core is there.
    if (!RemoteConfigControl::instance) {
        Engine::GameObject* firebase = Engine::GameObject::Create("Firebase");
        auto* consent = firebase->AddComponent<GDPRManager>();
        firebase->AddComponent<RemoteConfigControl>()->gDPRManager = consent;
        if (Engine::Service<Sdk::ISdkCore>::TryGet()) firebase->AddComponent<FirebaseManager>();
        Engine::DontDestroyOnLoad(firebase);
    }
    // The month's reminders are planned from the first scene, where the device can keep them.
    if (!NotificationManager::instance && ContentCatalogues::Notifications() &&
        Engine::Service<Engine::System::ILocalNotifications>::TryGet() &&
        Engine::Service<Engine::System::ILocalClock>::TryGet())
        Engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    if (!AdsManager::instance) Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // The mobile-ads network's app-open ads and their cover; the consent step starts the loads.
    if (!AppOpenAdManager::instance) Engine::GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    if (!AppOpenAdsLoading::HasInstance()) AppOpenAdsLoading::Create();
    // The second network's banner and the bottom slot's rotation with the framed MREC.
    if (!GoogleMobileAdsManager::instance)
        Engine::GameObject::Create("GoogleMobileAdsManager")->AddComponent<GoogleMobileAdsManager>();
    if (!MRECCollapController::HasInstance()) MRECCollapController::Create();
    if (!BottomNavControl::Instance()) Engine::GameObject::Create("BottomNavControl")->AddComponent<BottomNavControl>();
    if (!Nocturo::DataManager::HasInstance()) {
        Engine::GameObject* data = Engine::GameObject::Create("DataManager");
        auto* manager = data->AddComponent<Nocturo::DataManager>();
        // The catalogues loaded at start-up: the character lists and the new user save's
        // unlocked entries read them through the manager.
        for (GameAsset* asset : ContentCatalogues::GameAssets()) manager->assetsList.push_back(asset);
        manager->gameDatasList = {data->AddComponent<Nocturo::DataUser>()};
    }
    if (!Nocturo::DataUser::MusicSwitch)
        Nocturo::DataUser::MusicSwitch = [](bool on) { AudioManager::Instance()->SetMusic(on); };
    if (!Nocturo::DataUser::SoundSwitch) Nocturo::DataUser::SoundSwitch = ApplySoundSwitch;
    if (!Nocturo::DataUser::VibrationSwitch) Nocturo::DataUser::VibrationSwitch = [](bool on) { vibrate::isOn = on; };
    if (!AnalyticsManager::instance) Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    // The holder of the video screens, and the background fetch of door and call videos where
    // there is an HTTP client to fetch with.
    GloabalVirable* global = VideoGlobals::Ensure();
    if (!WebRequestManager::instance && Engine::Service<Engine::System::IHttpClient>::TryGet()) {
        auto* fetcher = Engine::GameObject::Create("WebRequestManager")->AddComponent<WebRequestManager>();
        const std::string base =
            CoreStartup::ContentServerUrl().empty() ? global->url : CoreStartup::ContentServerUrl();
        fetcher->videoUrl = Engine::System::ContentServer::Load(Engine::Service<Engine::System::ISettingsStore>::Get(),
                                                                {base, base + "nocturo/"})
                                .callBase;
        fetcher->KnockDoorAsset = ContentCatalogues::Doors();
        fetcher->ScaryCharacterAsset = ContentCatalogues::Characters();
    }
    if (!AudioManager::HasInstance()) Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // The template of the sources the main player recycles for its sound effects; without it
    // the effect pool hands out nothing and PlaySound stays silent.
    if (!AudioManager::Instance()->audioPrefab) AudioManager::Instance()->audioPrefab = &EffectSource();
    if (!SoundManager::HasInstance()) Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // The switches of the user save hold from the first sound on.
    if (Nocturo::DataUser* user = Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>()) {
        ApplySoundSwitch(user->HasSound());
        vibrate::isOn = user->HasVibration();
    }
}

HUD* BuildHub(Engine::GameObject* canvas, const HubPrefab::Features& features) {
    // The home screen starts its music when the hub opens it, before the first frame.
    if (AudioManager::HasInstance()) AudioManager::Instance()->OnInit();
    return HubPrefab::Build(canvas, features);
}

void BuildGameScene(Engine::Scene&, const std::string& contentDir) {
    InstallManagers();
    LoadSounds(contentDir);
    UI::Factory::CreateEventSystem();
    UI::Canvas* canvas = UI::Factory::CreateCanvas("Canvas");
    BuildHub(canvas->gameObject());
}

}  // namespace Nocturo::Game
