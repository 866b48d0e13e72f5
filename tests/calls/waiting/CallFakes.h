#pragma once
// Stand-ins for the ringing screen and the running call, put into the hub the way the scene
// puts the real ones, so the waiting screen, the random call and the request form can be
// tried on their own: the ringing screen records what it was told and what ad step came
// just before it opened; the running call says which characters can call.

#include <set>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "calls/CallsTestScene.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/UIFactory.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

class FakeCallScreen : public UIBase, public ICallScreen {
    ENGINE_TYPE("Tests.FakeCallScreen")
public:
    std::vector<int> inits;
    std::vector<int> skins;
    int opens = 0;
    // The ad position asked last before the screen opened.
    std::string positionAtOpen;
    void Init(int characterIndex) override { inits.push_back(characterIndex); }
    void SetUpUI(int appId) override { skins.push_back(appId); }
    void UnlockScene(bool) override {}
    void Open() override {
        ++opens;
        positionAtOpen = AdsManager::forceAdsPosition;
        UIBase::Open();
    }
};

class FakeScreenCalling : public UIBase, public IScreenCalling {
    ENGINE_TYPE("Tests.FakeScreenCalling")
public:
    std::set<int> callable{0};
    // The characters whose video was set up, and those only asked about.
    std::vector<int> setUps;
    mutable std::vector<int> checks;
    int inits = 0;
    bool SetUpVideoCall(int characterIndex) override {
        setUps.push_back(characterIndex);
        return callable.count(characterIndex) != 0;
    }
    bool CanSetUpVideoCall(int characterIndex) const override {
        checks.push_back(characterIndex);
        return callable.count(characterIndex) != 0;
    }
    void SetupUIApp() override {}
    void ChangeUIApp() override {}
    void Init() override { ++inits; }
    void InitCamera() override {}
};

// The hub of the main scene with the two stand-ins in place from the start.
class WaitingScene : public CallsTestScene {
protected:
    // callable: the characters whose call video can be set up.
    void BuildHubWithFakes(std::set<int> callable = {0}) {
        HubPrefab::Features features = Screens();
        features.screens["Call"] = [this](Engine::GameObject* hudObject) -> UIBase* {
            call = StandIn<FakeCallScreen>("Call", hudObject);
            return call;
        };
        features.screens["ScreenCalling"] = [this, callable](Engine::GameObject* hudObject) -> UIBase* {
            calling = StandIn<FakeScreenCalling>("ScreenCalling", hudObject);
            calling->callable = callable;
            return calling;
        };
        BuildHub(features);
    }

    FakeCallScreen* call = nullptr;
    FakeScreenCalling* calling = nullptr;
};

// The request form of that hub, driven through its controls.
class RequestScene : public WaitingScene {
protected:
    RequestScene() { permissions.SetGranted(kCameraPermission, true); }

    void OpenForm() {
        hud->OpenRequestScene();
        RunFor(0.5);
    }
    bool Choose(const std::string& list, const std::string& choice) {
        return Tap("HUD/Request/" + list + "/" + choice);
    }
    bool PressCall() { return Tap("HUD/Request/btnCall"); }
};
