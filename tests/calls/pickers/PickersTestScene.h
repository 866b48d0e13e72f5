#pragma once
// The hub with the real character lists, over the small test content plus a locked character
// that has its own picture (the Witch), with the ad orchestrator running against the fake
// mediation SDK (interstitials allowed from the start), the fake mobile-ads SDK for the
// native ads, remote settings and analytics. The running call is a small fake whose clip
// availability the test sets.

#include <set>
#include <string>

#include "calls/CallsAdServices.h"
#include "calls/CallsTestScene.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigControl.h"
#include "ui/HubFeatures.h"

namespace PickersTest {

// The small content with the Witch (index 3, locked, a clip on board and a chat script) and
// nativePlaces native-ad places after Santa.
inline MemoryFileStore PickersContent(int nativePlaces = 1) {
    MemoryFileStore content = SmallContent();
    std::string places;
    for (int i = 0; i < nativePlaces; ++i)
        places += R"({"scaryCharacter": 0, "nameCharacter": "", "index": -1, "clip": [], "videoURL": []},)";
    content.files["catalogues/characters.json"] = R"({"dataList": [
      {"scaryCharacter": 1, "nameCharacter": "Santa", "index": 0, "isLocked": false,
       "icon": "pictures/santa_icon.png", "roundIcon": "pictures/santa_round.png",
       "clip": ["videos/santa_1.mp4"], "videoURL": [], "questionAndAnswerAsset": "chat/santa.json"},)" +
                                                  places + R"(
      {"scaryCharacter": 3, "nameCharacter": "Ghost", "index": 1, "isLocked": true, "clip": [],
       "videoURL": ["ghost_call.mp4"], "isClone": true, "questionAndAnswerAsset": "chat/ghost.tsv"},
      {"scaryCharacter": 5, "nameCharacter": "Vampire", "index": 2, "isLocked": false, "clip": [], "videoURL": []},
      {"scaryCharacter": 8, "nameCharacter": "Witch", "index": 3, "isLocked": true, "icon": "pictures/witch_icon.png",
       "clip": ["videos/witch_1.mp4"], "videoURL": [], "questionAndAnswerAsset": "chat/santa.json"}
    ]})";
    for (const char* file : {"pictures/santa_round.png", "pictures/witch_icon.png", "videos/witch_1.mp4"})
        content.files[file] = "";
    return content;
}

// The running call as the pickers see it: whether a character's clip is available.
class FakeScreenCalling : public UIBase, public IScreenCalling {
    ENGINE_TYPE("FakeScreenCalling")
public:
    bool SetUpVideoCall(int characterIndex) override {
        asked.push_back(characterIndex);
        return available.count(characterIndex) > 0;
    }
    bool CanSetUpVideoCall(int characterIndex) const override { return available.count(characterIndex) > 0; }
    void SetupUIApp() override {}
    void ChangeUIApp() override {}
    void Init() override {}
    void InitCamera() override {}

    std::set<int> available;
    std::vector<int> asked;
};

class PickersTestScene : protected CallsAdServices, public CallsTestScene {
protected:
    explicit PickersTestScene(const MemoryFileStore& content = PickersContent()) : CallsTestScene(true, content) {
        remote = RemoteConfigControl::instance.Get();
        remote->native_ad_id = "pub-test/native";
        Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        // Interstitials may show from the first transition on.
        store.SetInt("done_ads", 1);
    }
    ~PickersTestScene() override {
        AdsManager::actionFullAds = nullptr;
        AdsManager::actionRewarded = nullptr;
        AdsManager::forceAdsPosition.clear();
        AdsManager::rewardAdsPosition.clear();
    }

    // The hub, the ad SDK started and the fake running call in place of the placeholder.
    void BuildPickers() {
        BuildHub();
        // The lists arm the random call; these tests count the set-ups themselves.
        DisarmRandomCall();
        mediation.FinishInitialization();
        RunFor(2);
        Engine::GameObject* go = UI::Factory::CreateUIObject("FakeScreenCalling", hud->gameObject());
        calling = go->AddComponent<FakeScreenCalling>();
        hud->ScreenCalling = calling;
    }

    // Taps a home tile and lets the list finish fading in.
    void OpenCallList() {
        ASSERT_TRUE(driver.Tap(driver.FindByName("btnVideoCall"))) << driver.lastError();
        RunFor(0.5);
    }
    void OpenChatList() {
        ASSERT_TRUE(driver.Tap(driver.FindByName("btnMessage"))) << driver.lastError();
        RunFor(0.5);
    }

    // A finger pushes the list up to its end, so the rows further down come into view.
    // A finger drags the list of the screen on show up over most of its height.
    void ScrollToTheEnd() {
        Engine::GameObject* viewport =
            hud->current->gameObject()->Find("Background/BottomArea/ItemArea/Scroll View/Viewport");
        ASSERT_NE(viewport, nullptr);
        Engine::Rect rect = driver.VisibleRect(viewport);
        const float x = rect.x + rect.width / 2;
        driver.Swipe({x, rect.y + rect.height * 0.1f}, {x, rect.y + rect.height * 0.95f}, 0.2);
        RunFor(1.5);
    }

    // Interstitial opportunities since the start (each is counted by the orchestrator's
    // attribution event, whether or not an ad shows).
    size_t InterstitialOpportunities() const {
        size_t n = 0;
        for (const auto& name : attribution.EventNames()) n += name == "af_inters_call_show";
        return n;
    }
    void InterstitialReady() { mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true); }
    void RewardedReady() { mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true); }
    // The user closes the interstitial on screen.
    void CloseInterstitial() {
        mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
        RunFor(0.1);
    }
    // The rewarded ad pays and closes; the reward reaches the app after its short pause.
    void WatchRewarded() {
        mediation.Rewards(build.rewardedAdUnitId);
        mediation.Hides(MediationFormat::Rewarded, build.rewardedAdUnitId);
        RunFor(0.5);
    }

    RemoteConfigControl* remote = nullptr;
    FakeScreenCalling* calling = nullptr;
};

}  // namespace PickersTest
