/*
 * Runs the alphabet menu: Start() settles the first-visit state and picks a letter picture, and
 * the taps lead to other scenes. Scene changes go through ScenesLoad(), where loading_ lets the
 * first request win and is not cleared again, so one menu leaves once. A theme records its game
 * mode in the shared globals before the story loads, while drawing goes through an ad first.
 */
#include "videos/AlphabitMain.h"

#include "ads/AdsManager.h"
#include "ads/PopupLoadInter.h"
#include "audio/AudioManager.h"
#include "core/assets/SettingsAccess.h"
#include "core/global/GloabalVirable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/gui/InputQueue.h"
#include "platform/system/IIntents.h"
#include "services/AppIdentity.h"
#include "ui/UIManager.h"
#include "videos/VideoScenePrefab.h"

void AlphabitMain::Start() {
    if (GloabalVirable* global = GloabalVirable::instance.Get()) videoAsset = global->videoDatasList;
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // The key's presence marks an earlier visit, not its value. It is saved at once, so the visit
    // counts even if the app is closed from this menu.
    const bool firstVisit = !store.HasKey("first_app");
    if (firstVisit) {
        store.SetInt("first_app", 0);
        store.Save();
    }
    if (ButtonBase* drawing = btnDrawing.Get()) drawing->SetState(!firstVisit);
    if (Engine::GameObject* block = objBlock.Get()) block->SetActive(firstVisit);
    // There is no drawing scene in this build: the entry stays out of sight rather than lead
    // nowhere.
    if (Engine::Runtime::Current().BuildIndexOf(kDrawingScene) < 0) {
        // Comes after the first-visit lines because it overrides what they have just shown.
        if (ButtonBase* drawing = btnDrawing.Get()) drawing->gameObject()->SetActive(false);
        if (Engine::GameObject* block = objBlock.Get()) block->SetActive(false);
    }
    // With no pictures loaded there is no index to draw, so the image stays as it was.
    if (!Alfabits.empty() && LoadingAlfabitImage)
        LoadingAlfabitImage->SetSprite(Alfabits[Engine::Random::Range(0, static_cast<int>(Alfabits.size()))]);
}

void AlphabitMain::Update() {
    if (UI::Input::backPressed()) Back();
}

// Appends to videoItems, so it can be called once per row with content changed in between.
void AlphabitMain::AddEntries(const std::vector<std::shared_ptr<VideoData>>& entries) {
    if (!videoPrefab || !content) return;
    for (const auto& entry : entries) {
        if (!entry) continue;
        Engine::GameObject* go = videoPrefab->Instantiate(content.Get());
        if (auto* item = go->GetComponent<VideoItem>()) {
            item->OnInit(entry);
            videoItems.emplace_back(item);
        }
    }
}

void AlphabitMain::PlayFristTheme() {
    // Set before the load so that the mode is in place for the next scene; without the globals the
    // story still opens.
    if (GloabalVirable* global = GloabalVirable::instance.Get()) global->gameMode = GameMode::abc_lore;
    PlayStory();
}

void AlphabitMain::PlaySecondTheme() {
    if (GloabalVirable* global = GloabalVirable::instance.Get()) global->gameMode = GameMode::words;
    PlayStory();
}

void AlphabitMain::PlayStory() {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    if (!store.HasKey("play_click")) {
        store.SetInt("play_click", 0);
        store.Save();
    }
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundType::Click);
    ScenesLoad(VideoScenePrefab::kStorySceneName);
}

void AlphabitMain::PlayDrawing() {
    // The ad may answer after this menu is gone, so the callbacks hold a Ref and check it.
    Engine::Ref<AlphabitMain> self(this);
    auto action = [self] {
        if (!AdsManager::instance) return;
        AdsManager::instance->ShowAdUnit(
            [self] {
                if (AlphabitMain* menu = self.Get()) menu->ScenesLoad(kDrawingScene);
            },
            "drawing_click", nullptr, false);
    };
    // Without a manager or a registered popup, the ad is requested directly.
    PopupLoadInter* preloader = UIManager::HasInstance() ? UIManager::Instance()->ShowPopup<PopupLoadInter>() : nullptr;
    if (preloader) preloader->ShowLoadAds(action);
    else action();
}

void AlphabitMain::Rate() {
    auto* intents = Engine::Service<Engine::System::IIntents>::TryGet();
    if (!intents) return;
    if (Engine::System::Status opened = intents->OpenStoreWebPage(AppIdentity::kApplicationIdentifier); !opened)
        Engine::Log::Error("The store page did not open: {0}", opened.error());
}

void AlphabitMain::Back() {
    if (loading_) return;
    ScenesLoad("Game");
}

void AlphabitMain::ScenesLoad(const std::string& SceneName) {
    if (loading_) return;
    loading_ = true;
    if (LoadingPanel) LoadingPanel->SetActive(true);
    StartCoroutine(IEScenesLoad(SceneName));
}

// Takes the name by value: the coroutine outlives the caller's string, and a reference could
// dangle after the wait. Real time is used so that a stopped game clock can't hold up the load,
// and the delay gives the loading panel a chance to appear.
Engine::IEnumerator AlphabitMain::IEScenesLoad(std::string sceneName) {
    co_await Engine::WaitForSecondsRealtime(0.1f);
    Engine::SceneManager::LoadScene(sceneName);
}
