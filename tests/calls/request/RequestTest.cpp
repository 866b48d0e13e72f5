// The call request form: it opens with the skin and delay chosen last time (also in the next
// run of the app), keeps a changed skin when left with the back button, asks for the camera
// before a call, and sends a user who refuses the camera back to the character list with
// app-open ads held off for 5 s after the answer.

#include <algorithm>
#include <memory>
#include <string>

#include "ParamName.h"
#include "ads/AppOpenAdManager.h"
#include "calls/request/RequestUI.h"
#include "calls/waiting/CallFakes.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/data/DataSaveUser.h"
#include "platform/gui/Toggle.h"

namespace {

constexpr const char* kUserSave = "Nocturo.DataUser";

class RequestTest : public RequestScene {
protected:
    void SetUp() override { AppOpenAdManager::ConfigResumeApp = true; }
    void TearDown() override { AppOpenAdManager::ConfigResumeApp = true; }
    RequestUI* Form() const { return dynamic_cast<RequestUI*>(hud->Request.Get()); }
    // Which toggle of a list is on; -1 when none.
    static int OnIndex(const std::vector<Engine::Ref<UI::Toggle>>& toggles) {
        int on = -1;
        for (size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i]->isOn()) on = on == -1 ? static_cast<int>(i) : -2;
        return on;
    }
};

// One run of the app; the user save of an earlier run's settings store is carried in, as the
// device keeps it between runs.
class AppRun : public RequestTest {
public:
    explicit AppRun(const std::string& userSave = {}) {
        if (!userSave.empty()) {
            store.SetString(kUserSave, userSave);
            Nocturo::DataManager::Instance()->LoadAllData();
        }
        AppOpenAdManager::ConfigResumeApp = true;
        BuildHubWithFakes({0});
    }
    void TestBody() override {}
    using RequestTest::Choose;
    using RequestTest::driver;
    using RequestTest::Form;
    using RequestTest::hud;
    using RequestTest::OnIndex;
    using RequestTest::OpenForm;
    using RequestTest::RunFor;
    using RequestTest::store;
    using RequestTest::Tap;
    using RequestTest::user;
};

TEST(RequestRestart, TheFormOpensWithTheSkinAndDelayChosenLastTimeAlsoInTheNextRun) {
    std::string userSave;
    {
        auto first = std::make_unique<AppRun>();
        EXPECT_EQ(AppRun::OnIndex(first->Form()->ToggleAppList), 0) << "a new user starts on the first skin";
        EXPECT_EQ(AppRun::OnIndex(first->Form()->ToggleTimeList), 0) << "and on calling now";
        first->OpenForm();
        ASSERT_TRUE(first->Choose("ToggleAppList", "SkinSkyChat"));
        ASSERT_TRUE(first->Choose("ToggleTimeList", "Delay30s"));
        ASSERT_TRUE(first->Tap("HUD/Request/btnBack"));
        first->RunFor(1);
        EXPECT_EQ(first->hud->current.Get(), first->hud->OtherCharacter.Get()) << "back goes to the character list";
        first->OpenForm();
        EXPECT_EQ(AppRun::OnIndex(first->Form()->ToggleAppList), 2) << "within a run the toggles keep their state";
        userSave = first->store.GetString(kUserSave);
    }
    ASSERT_FALSE(userSave.empty());
    auto second = std::make_unique<AppRun>(userSave);
    RequestUI* form = second->Form();
    EXPECT_EQ(AppRun::OnIndex(form->ToggleAppList), 2);
    EXPECT_EQ(AppRun::OnIndex(form->ToggleTimeList), 2);
    EXPECT_EQ(form->appId, 2);
    EXPECT_EQ(form->timeId, 2);
    EXPECT_FLOAT_EQ(form->TimeCountDown, 30);
    EXPECT_EQ(second->hud->currentAppId, 2) << "the hub prepares calls in the remembered skin";
}

struct LeaveCase {
    const char* what;
    bool withButton;
    int savedSkin;
};

class RequestLeave : public RequestTest, public ::testing::WithParamInterface<LeaveCase> {};

// The back button keeps the new skin for the next call; the back key leaves without saving.
TEST_P(RequestLeave, TheBackButtonSavesTheChoicesTheBackKeyDoesNot) {
    const LeaveCase& c = GetParam();
    BuildHubWithFakes({0});
    OpenForm();
    ASSERT_TRUE(Choose("ToggleAppList", "SkinVioletChat"));
    ASSERT_TRUE(Choose("ToggleTimeList", "Delay1min"));
    if (c.withButton) ASSERT_TRUE(Tap("HUD/Request/btnBack"));
    else driver.PressBack();
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    EXPECT_EQ(user->DataSave()->currentAppId, c.savedSkin);
    EXPECT_EQ(user->DataSave()->currentTimeId, c.withButton ? 3 : 0);

    OpenForm();
    ASSERT_TRUE(Choose("ToggleTimeList", "DelayNow"));
    ASSERT_TRUE(PressCall());
    EXPECT_EQ(call->skins, std::vector<int>{1}) << "the call rings in the skin the form shows";
    EXPECT_EQ(hud->currentAppId, 1);
    EXPECT_EQ(user->DataSave()->currentAppId, 1) << "a call always saves";
}

const LeaveCase kLeaves[] = {{"back button", true, 1}, {"back key", false, 0}};
INSTANTIATE_TEST_SUITE_P(Ways, RequestLeave, ::testing::ValuesIn(kLeaves), NameFromWhat());

TEST_F(RequestTest, ShowsTheCharacterWhoWillCall) {
    BuildHubWithFakes({0, 2});
    hud->UpdateCharacterId(2);
    OpenForm();
    EXPECT_EQ(Form()->textName->text(), "Vampire");
    EXPECT_TRUE(driver.IsVisible(driver.Find("HUD/Request/ToggleAppList/SkinGreenChat")));
    EXPECT_TRUE(driver.IsVisible(driver.Find("HUD/Request/ToggleTimeList/Delay5min")));
}

TEST_F(RequestTest, ASavedChoiceTheFormDoesNotHaveFallsBackToTheFirst) {
    user->DataSave()->currentAppId = 7;
    user->DataSave()->currentTimeId = -3;
    BuildHubWithFakes({0});
    EXPECT_EQ(OnIndex(Form()->ToggleAppList), 0);
    EXPECT_EQ(OnIndex(Form()->ToggleTimeList), 0);
    EXPECT_EQ(Form()->appId, 0);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "The saved skin 7 is not on the call request form"));
}

// Turning the saved skin and delay on again when the form is set up at start-up is no tap:
// no click is heard then, and a tap on a choice still clicks.
TEST_F(RequestTest, SettingUpTheFormPlaysNoClickButAChoiceDoes) {
    // A click long enough to be still sounding when the hub has been built.
    audioAsset.audioDataSet = {{SoundType::Click, Engine::Media::AudioClip::FromSamples(
                                                      "longClick", std::vector<float>(96000, 0.25f), 1, 48000)}};
    user->DataSave()->currentAppId = 2;
    user->DataSave()->currentTimeId = 1;
    BuildHubWithFakes({0});
    ASSERT_EQ(Form()->appId, 2);
    EXPECT_FALSE(ClickOneShotPlaying()) << "the set-up of the form clicked";
    OpenForm();
    RunFor(2.5);
    ASSERT_TRUE(Choose("ToggleTimeList", "Delay30s"));
    EXPECT_TRUE(ClickOneShotPlaying());
}

struct AnswerCase {
    const char* what;
    Engine::System::PermissionAnswer answer;
    bool granted;
};

class RequestPermissionAnswer : public RequestTest, public ::testing::WithParamInterface<AnswerCase> {};

// The call button of a video call asks for the camera first. Allowed, the call rings at once;
// refused, the form stays, says kindly why the user's own picture will be missing, and the
// next tap calls without asking again. App-open ads wait five seconds after either answer.
TEST_P(RequestPermissionAnswer, TheAnswerNeverKeepsTheUserFromCalling) {
    const AnswerCase& c = GetParam();
    permissions.SetGranted(kCameraPermission, false);
    BuildHubWithFakes({0});
    OpenForm();
    EXPECT_FALSE(Form()->cameraNote->gameObject()->activeInHierarchy()) << "nothing refused yet";
    ASSERT_TRUE(PressCall());
    EXPECT_EQ(permissions.WaitingCount(), 1u) << "the call button asks for the camera first";
    EXPECT_FALSE(AppOpenAdManager::ConfigResumeApp) << "no app-open ad on the way back from the dialog";
    EXPECT_EQ(call->opens, 0);
    RunFor(10);
    EXPECT_FALSE(AppOpenAdManager::ConfigResumeApp) << "held off for as long as the dialog is up";

    ASSERT_TRUE(permissions.Answer(c.answer));
    RunFor(1);
    EXPECT_EQ(call->opens, c.granted ? 1 : 0) << "allowed, the call rings without a second tap";
    if (!c.granted) {
        EXPECT_EQ(hud->current.Get(), hud->Request.Get()) << "a refusal stays on the form";
        EXPECT_TRUE(driver.IsVisible(Form()->cameraNote->gameObject()));
    }
    RunFor(3.8);
    EXPECT_FALSE(AppOpenAdManager::ConfigResumeApp);
    RunFor(0.4);
    EXPECT_TRUE(AppOpenAdManager::ConfigResumeApp);

    if (c.granted) return;
    ASSERT_TRUE(PressCall());
    EXPECT_EQ(call->opens, 1) << "without the camera, call still rings";
    EXPECT_EQ(permissions.Asked().size(), 1u) << "a refused camera is not asked for again";
}

TEST_F(RequestTest, AVoiceCallRingsWithoutAskingForTheCamera) {
    permissions.SetGranted(kCameraPermission, false);
    BuildHubWithFakes({0});
    hud->callType = CallType::voiceCall;
    OpenForm();
    ASSERT_TRUE(PressCall());
    EXPECT_EQ(call->opens, 1);
    EXPECT_TRUE(permissions.Asked().empty());
    EXPECT_FALSE(Form()->cameraNote->gameObject()->activeInHierarchy());
}

// The longest names of the catalogue fit the form's header: inside the name's own box, which
// keeps clear of the caller's picture.
TEST_F(RequestTest, ALongNameFitsTheHeader) {
    BuildHubWithFakes({0});
    std::shared_ptr<CharacterConfig> vampire = ContentCatalogues::Characters()->GetConfig(2);
    for (const char* name : {"Ginger the Gingerbread", "Comet the Red-Nosed Reindeer", "Santa"}) {
        vampire->nameCharacter = name;
        hud->characterCallID = 2;
        OpenForm();
        UI::Text* label = Form()->textName.Get();
        ASSERT_EQ(label->text(), name);
        UI::RectTransform* box = UI::RectTransform::Of(label->gameObject());
        const UI::TextLayoutResult& layout = label->Layout();
        EXPECT_LE(layout.maxLineWidth, box->rect().width + 0.5f) << name;
        EXPECT_LE(layout.height(), box->rect().height + 0.5f) << name;
        EXPECT_LE(layout.lines.size(), 2u) << name;
        Engine::Rect picture = UI::RectTransform::Of(Form()->avatar->gameObject())->WorldRect();
        EXPECT_GE(box->WorldRect().xMin(), picture.xMax()) << name << ": the name runs over the picture";
        hud->OpenOtherCharacterScene();
        RunFor(0.5);
    }
}

TEST_F(RequestTest, ADoubleTapOnCallRingsOnce) {
    BuildHubWithFakes({0});
    OpenForm();
    ASSERT_TRUE(PressCall());
    ASSERT_TRUE(Tap("HUD/Request/btnCall"));  // the form is still fading out
    RunFor(1);
    EXPECT_EQ(call->opens, 1);
}

const AnswerCase kAnswers[] = {
    {"granted", Engine::System::PermissionAnswer::Granted, true},
    {"denied", Engine::System::PermissionAnswer::Denied, false},
    {"denied for good", Engine::System::PermissionAnswer::DeniedAndDontAskAgain, false},
};
INSTANTIATE_TEST_SUITE_P(Answers, RequestPermissionAnswer, ::testing::ValuesIn(kAnswers), NameFromWhat());

// The home screen's call buttons ask through the form before the character list opens.
TEST_F(RequestTest, TheHomeScreenCallButtonAsksAndARefusalLandsOnTheCharacterList) {
    permissions.SetGranted(kCameraPermission, false);
    BuildHubWithFakes({0});
    ASSERT_TRUE(Tap("HUD/Home/GameModes/HomePanel/btnVideoCall"));
    RunFor(1);
    EXPECT_EQ(permissions.Asked(), std::vector<std::string>{kCameraPermission});
    EXPECT_FALSE(AppOpenAdManager::ConfigResumeApp);
    ASSERT_TRUE(permissions.Answer(Engine::System::PermissionAnswer::Denied));
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    RunFor(4.5);
    EXPECT_TRUE(AppOpenAdManager::ConfigResumeApp);
}

}  // namespace

namespace {

// "Record this call": off for a new user, turned on by a tap that asks for the microphone,
// shown by its knob, and kept for later forms and runs in the settings store.
class RecordSwitchTest : public RequestScene {
protected:
    static constexpr const char* kMicrophone = "android.permission.RECORD_AUDIO";
    void SetUp() override {
        BuildHubWithFakes({0});
        OpenForm();
    }
    UI::Toggle* Switch() { return driver.Find("HUD/Request/toggleRecord")->GetComponent<UI::Toggle>(); }
    bool Shows(const char* knob) {
        return driver.IsVisible(driver.Find(std::string("HUD/Request/toggleRecord/") + knob));
    }
    size_t MicrophoneAsks() const {
        return static_cast<size_t>(std::count(permissions.Asked().begin(), permissions.Asked().end(), kMicrophone));
    }
};

TEST_F(RecordSwitchTest, OffUntilTappedThenAsksForTheMicrophoneAndIsRemembered) {
    EXPECT_FALSE(Switch()->isOn());
    EXPECT_TRUE(Shows("Off"));
    EXPECT_FALSE(Shows("Checkmark"));
    EXPECT_EQ(MicrophoneAsks(), 0u);

    ASSERT_TRUE(Tap("HUD/Request/toggleRecord"));
    RunFor(0.2);
    EXPECT_TRUE(Switch()->isOn());
    EXPECT_TRUE(Shows("Checkmark"));
    EXPECT_FALSE(Shows("Off"));
    EXPECT_EQ(store.GetInt("RecordCall", 0), 1);
    EXPECT_EQ(MicrophoneAsks(), 1u);
    // Refused, the switch stays on: the call is filmed without sound.
    ASSERT_TRUE(permissions.Answer(Engine::System::PermissionAnswer::Denied));
    RunFor(0.2);
    EXPECT_TRUE(Switch()->isOn());

    // The form opened again shows it on; off asks nothing.
    hud->OpenHome();
    RunFor(0.5);
    OpenForm();
    EXPECT_TRUE(Switch()->isOn());
    ASSERT_TRUE(Tap("HUD/Request/toggleRecord"));
    RunFor(0.2);
    EXPECT_FALSE(Switch()->isOn());
    EXPECT_EQ(store.GetInt("RecordCall", 1), 0);
    EXPECT_EQ(MicrophoneAsks(), 1u);

    // With the microphone allowed, turning it on asks no more.
    permissions.SetGranted(kMicrophone, true);
    ASSERT_TRUE(Tap("HUD/Request/toggleRecord"));
    RunFor(0.2);
    EXPECT_TRUE(Switch()->isOn());
    EXPECT_EQ(MicrophoneAsks(), 1u);
}

}  // namespace
