// The hub and the home screen as the main scene builds them: routing, the tap guard, the
// message popup, the immediate call, the music switch and the back key, all driven by taps
// and keys through the UI driver.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundType.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "core/framework/EventDispatcher.h"
#include "platform/testing/sdk/FakeConsent.h"
#include "support/HubTestScene.h"
#include "ui/BottomNavControl.h"
#include "ui/DownloadWaiting.h"
#include "ui/GrownUpGate.h"
#include "ui/HUD.h"
#include "ui/HomeUI.h"
#include "ui/HubFeatures.h"
#include "ui/HubPrefab.h"

using Engine::GameObject;

namespace {

// Runs the hub and its home screen with small recording fakes in place of some features, and
// checks routing, timers, sound, saved values and the back key. The fixture puts the music and the
// fakes in place first and then builds the hub, whose wiring step hands it the fakes. Tests act
// through taps, keys or direct calls on the hub, let simulated time pass so that fades and timers
// can finish, and then look at the current screen and at what the fakes recorded. Fakes needed by
// a single test are hung on the hub inside that test.
class FakeRandomCall : public Engine::Component, public IRandomCall {
    ENGINE_TYPE("Tests.FakeRandomCall")
public:
    int restarts = 0;
    int cancels = 0;
    void CancelRandomCall() override { ++cancels; }
    void OnRandomCall() override { ++restarts; }
};

// Counts openings without calling the base Open, so the popup never goes through the normal
// opening and the count is all that changes.
class FakeMessagePopup : public UIBase {
    ENGINE_TYPE("Tests.FakeMessagePopup")
public:
    int opened = 0;
    void Open() override { ++opened; }
};

// Records the character index of each Init, in order. The other two interface methods do nothing,
// as the tests read nothing from them; opening and closing are still those of UIBase.
class FakeCallScreen : public UIBase, public ICallScreen {
    ENGINE_TYPE("Tests.FakeCallScreen")
public:
    std::vector<int> calls;
    void Init(int characterIndex) override { calls.push_back(characterIndex); }
    void SetUpUI(int) override {}
    void UnlockScene(bool) override {}
};

// Counts how often the hub opens it.
class CountingScreen : public UIBase {
    ENGINE_TYPE("Tests.CountingScreen")
public:
    int opens = 0;
    // Goes on to the base Open after counting, because the test also expects isShowing to be true.
    void Open() override {
        ++opens;
        UIBase::Open();
    }
};

class HubTest : public HubTestScene {
protected:
    HubTest() {
        // The clip must be in the asset before the hub is built, since the first test expects
        // music to be playing from the start. The member initialisers below run ahead of this
        // body, so the clip already exists here.
        audioAsset.audioDataSet.push_back({SoundType::BG_MUSIC, music});
        {
            Engine::BuildScope scope;
            random = GameObject::Create("RandomCall")->AddComponent<FakeRandomCall>();
            popup = GameObject::Create("PopUpMessage")->AddComponent<FakeMessagePopup>();
        }
        // The hub's own routing: every feature screen is a placeholder here.
        HubPrefab::Features placeholders;
        // Runs while the hub is being built and reads the two pointers at that moment, so both
        // must be set before BuildHub is called.
        placeholders.wiring.push_back([this](HUD& built) {
            built.randomCall = random;
            built.PopUpMessage = popup;
        });
        BuildHub(placeholders);
        // Gives null if the home screen is of another type; the first test asserts that it is not.
        home = dynamic_cast<HomeUI*>(hud->Home.Get());
    }

    Engine::Media::AudioSource& Music() { return *audioManager->musicSource; }

    // 48000 x 4 samples in one channel at 48000 Hz make 4 s of sound, longer than the roughly 2.5
    // s that the music test plays before it checks the position.
    Engine::Media::AudioClipPtr music =
        Engine::Media::AudioClip::FromSamples("music", std::vector<float>(48000 * 4, 0.2f), 1, 48000);
    FakeRandomCall* random = nullptr;
    FakeMessagePopup* popup = nullptr;
    HomeUI* home = nullptr;
};

TEST_F(HubTest, StartsOnHomeWithTheFiveFeaturesShowing) {
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(hud->current.Get(), home);
    EXPECT_EQ(hud->GetNameCurrent(), "Home");
    for (const char* feature : {"btnVideoCall", "btnVoiceCall", "btnMessage", "btnKnockDoor", "btnSound"})
        EXPECT_TRUE(driver.IsInteractable(driver.Find(std::string("HUD/Home/GameModes/HomePanel/") + feature)))
            << feature;
    EXPECT_FALSE(driver.IsVisible(driver.Find("popupSetting")));
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(HubTest, ChatTappedTwiceQuicklyOpensTheChatPickerOnce) {
    CountingScreen* picker = nullptr;
    {
        Engine::BuildScope scope;
        GameObject* go = UI::Factory::CreateUIObject("CountingPicker", hud->gameObject());
        UI::Factory::Stretch(go);
        picker = go->AddComponent<CountingScreen>();
        picker->Group = go->AddComponent<UI::CanvasGroup>();
        // The picker starts invisible and lets touches through, so before it is opened it cannot
        // block the home buttons.
        picker->Group->SetAlpha(0);
        picker->Group->SetBlocksRaycasts(false);
        hud->ChatCharacter = picker;
    }
    // Home is moved above the new picker, so that the second quick tap still lands on the home
    // button. It is then the hub's guard, not the covering picker, that has to stop a second
    // opening.
    home->gameObject()->SetAsLastSibling();
    ASSERT_TRUE(Tap("btnMessage"));
    ASSERT_TRUE(Tap("btnMessage"));  // the picker is still fading in
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->ChatCharacter.Get());
    EXPECT_EQ(hud->ModeGame, ModeOfGame::ChatMode);
    EXPECT_EQ(picker->opens, 1);
    EXPECT_EQ(AdsManager::instance->forceAdsPosition, "chat_santa") << "the second tap asked for no ad of its own";
    EXPECT_TRUE(picker->isShowing);
    EXPECT_FALSE(home->isShowing);
}

TEST_F(HubTest, OpenHomeWhileHomeIsCurrentLeavesTheRandomCallAlone) {
    // Building the hub may already have restarted the random call, so the checks compare with this
    // count and not with zero.
    int before = random->restarts;
    hud->OpenHome();
    EXPECT_EQ(random->restarts, before);
    hud->OpenSoundSelectScene();
    // Leaving home cancels the random call once, and coming back from another screen restarts it
    // once.
    EXPECT_EQ(random->cancels, 1);
    hud->OpenHome();
    EXPECT_EQ(random->restarts, before + 1);
}

TEST_F(HubTest, MessagePopupOffersItselfEveryEightSecondsOnlyOverTheCalmScreens) {
    RunFor(8);
    EXPECT_EQ(popup->opened, 1) << "home";
    struct Screen {
        const char* name;
        std::function<void(HUD&)> open;
        bool offers;
    };
    // The screens are opened one after another without going home in between, so each row starts
    // from the screen of the row before.
    const Screen cases[] = {{"chat picker", &HUD::OpenChatCharacterScene, false},
                            {"call picker", &HUD::OpenOtherCharacterScene, true},
                            {"incoming call", &HUD::OpenCall, false},
                            {"running call", &HUD::AcceptCall, false},
                            {"sound board", &HUD::OpenSoundSelectScene, false},
                            {"my videos", &HUD::OpenMyVideoSence, true}};
    for (const Screen& c : cases) {
        c.open(*hud);
        // Read after the screen has opened, so an offer made earlier is not counted. A timer that
        // repeats every 8 s fires once in any 8 s window, wherever in its period the window
        // begins.
        int before = popup->opened;
        RunFor(8);
        EXPECT_EQ(popup->opened - before, c.offers ? 1 : 0) << c.name;
    }
    // Handled outside the table because opening a chat needs a character and an origin, which the
    // table's function type cannot pass.
    hud->OpenChatScene(ScaryCharacter::Ghost, ChatOpenFrom::SelectChat);
    int before = popup->opened;
    RunFor(8);
    EXPECT_EQ(popup->opened, before) << "chat";
}

TEST_F(HubTest, MessagePopupStaysAwayWhileSwitchedOffOrAVideoIsPreviewed) {
    ASSERT_TRUE(Tap("btnNoti"));
    EXPECT_FALSE(hud->isSpawnMessagePopup);
    RunFor(8);
    EXPECT_EQ(popup->opened, 0);
    ASSERT_TRUE(Tap("btnNoti"));
    // A second, separate switch: offers are on again by now, yet this lock alone has to hold the
    // popup back.
    hud->LockingPopUpMess = true;
    RunFor(8);
    EXPECT_EQ(popup->opened, 0);
    hud->LockingPopUpMess = false;
    RunFor(8);
    // Three periods have passed and one offer was made, so those missed while blocked are not made
    // up for later.
    EXPECT_EQ(popup->opened, 1);
}

TEST_F(HubTest, OpenCallSceneCallsCharacterZeroWhateverTheArgument) {
    Engine::BuildScope scope;
    GameObject* go = UI::Factory::CreateUIObject("FakeCall", hud->gameObject());
    auto* call = go->AddComponent<FakeCallScreen>();
    call->Group = go->AddComponent<UI::CanvasGroup>();
    hud->Call = call;
    std::vector<std::any> posted;
    // Collects the event payloads as they were posted. The cast further down needs an int inside,
    // as std::any_cast throws on any other type.
    EventDispatcher::Instance()->RegisterListener(EventID::OpenCallScene,
                                                  [&](const std::any& o) { posted.push_back(o); });
    for (int argument : {0, 3, -1, 17}) {
        home->OpenCallScene(argument);
        EXPECT_EQ(call->calls.back(), 0) << argument;
        EXPECT_EQ(std::any_cast<int>(posted.back()), 0) << argument;
        EXPECT_EQ(hud->current.Get(), call) << argument;
        // Gives the change of screen time to finish in both directions; without these waits the
        // next round would call into a home that is still closing.
        RunFor(0.5);  // the call screen closes home, which takes the next tap
        hud->OpenHome();
        RunFor(0.5);
    }
    EXPECT_EQ(store.GetInt("first_call"), 1);
    // The hub writes this entry at error level on the normal path, so finding it here does not
    // mean that the call failed.
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "OpenCall"));
}

TEST_F(HubTest, MusicOffMutesAndStoresItMusicOnRestartsFromTheStart) {
    RunFor(1.5);
    ASSERT_TRUE(Tap("btnSoundBG"));
    EXPECT_TRUE(Music().mute());
    EXPECT_FALSE(user->HasMusic());
    // The stored user data is no longer empty right after the tap, so the choice is saved at once
    // and not first at pause or quit.
    EXPECT_NE(store.GetString("Nocturo.DataUser"), "");
    EXPECT_EQ(home->btnSoundBG->sprite().name, "soundOff");
    RunFor(1);
    // Muted music keeps its position instead of being rewound. That makes the check below 0.2 s
    // meaningful: a position that low can only come from a restart when the music is switched on.
    ASSERT_GT(Music().time(), 0.5f);
    ASSERT_TRUE(Tap("btnSoundBG"));
    EXPECT_FALSE(Music().mute());
    EXPECT_TRUE(user->HasMusic());
    EXPECT_LT(Music().time(), 0.2f);
    EXPECT_EQ(home->btnSoundBG->sprite().name, "soundOn");
}

TEST_F(HubTest, BackIsIgnoredOnHomeAndWhileLocked) {
    driver.PressBack();
    // Looked at directly after the key press, before time runs on, since a short click sound could
    // have ended by then.
    EXPECT_FALSE(ClickOneShotPlaying()) << "back on home does nothing, not even the click";
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), home);

    hud->OpenSoundSelectScene();
    RunFor(1);
    // The sound board would normally answer the back key, as the last part shows, so the lock is
    // the one thing that stops it here.
    hud->IsLockBack = true;
    driver.PressBack();
    EXPECT_FALSE(ClickOneShotPlaying());
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Sound.Get());

    hud->IsLockBack = false;
    driver.PressBack();
    EXPECT_TRUE(ClickOneShotPlaying()) << "the sound board's back clicks and goes home";
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), home);
}

TEST_F(HubTest, DownloadNoticeCountsItsDotsAndHidesAfterThreeSecondsOrOnATap) {
    hud->ShowDownloadWaiting();
    GameObject* notice = hud->DownloadingWaiting->gameObject();
    // The last sibling is drawn on top, so the notice covers whichever screen is open.
    EXPECT_EQ(notice->GetSiblingIndex(), hud->gameObject()->childCount() - 1);
    const std::string sentence = DownloadWaiting::kSentence;
    auto shown = [&] { return hud->DownloadingWaiting->waitingText->text(); };
    EXPECT_EQ(shown(), sentence + ".");
    // Every 0.2 s adds a dot, and after three it starts again at one: from one dot the steps are
    // two, three, one, two.
    for (const char* dots : {"..", "...", ".", ".."}) {
        RunFor(0.2);
        EXPECT_EQ(shown(), sentence + dots);
    }
    // With the four steps of 0.2 s this makes 3.1 s since the notice opened, just past its 3 s.
    RunFor(2.3);
    EXPECT_FALSE(notice->activeSelf());

    hud->ShowDownloadWaiting();
    RunFor(1);
    hud->ClickDownloadingWaiting();
    EXPECT_FALSE(notice->activeSelf());
    hud->ShowDownloadWaiting();
    // The first showing was closed after 1 s, so its timer had 2 s left. Were it still running, it
    // would hide this second showing at 2 s; being visible at 2.5 s proves that it was cancelled.
    RunFor(2.5);
    EXPECT_TRUE(notice->activeSelf()) << "the cancelled hide must not cut the new showing short";
}

TEST_F(HubTest, FeatureButtonsReachTheirScreens) {
    struct Feature {
        const char* button;
        // A pointer to a member of the hub, so that the table can name the expected screen and the
        // loop can read it after each tap.
        Engine::Ref<UIBase> HUD::*screen;
    };
    const Feature cases[] = {{"btnVideoCall", &HUD::OtherCharacter},
                             {"btnVoiceCall", &HUD::OtherCharacter},
                             {"btnKnockDoor", &HUD::KnockDoorScreen},
                             {"btnSound", &HUD::Sound}};
    for (const Feature& c : cases) {
        ASSERT_TRUE(Tap(c.button)) << c.button;
        RunFor(1);
        EXPECT_EQ(hud->current.Get(), (hud->*c.screen).Get()) << c.button;
        // The feature buttons sit on home, so the hub has to return there before the next one can
        // be tapped.
        hud->OpenHome();
        RunFor(1);
    }
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "----open knock door"));
}

}  // namespace

namespace {

// Keeps the time and the callback without counting down, so a test decides for itself when the
// wait is over. The -1 shows that Active has not been called yet.
class FakeWaitingScreen : public UIBase, public IWaitingScreen {
    ENGINE_TYPE("Tests.FakeWaitingScreen")
public:
    int seconds = -1;
    std::function<void()> onTimeUp;
    void Active(int time, std::shared_ptr<CharacterConfig>, std::function<void()> timeUp) override {
        seconds = time;
        onTimeUp = std::move(timeUp);
    }
};

// Writes each call as a word into a list that belongs to the test, so that both the number and the
// order of loads and saves can be compared. Nothing is stored, and Add reports success whatever it
// is given.
class FakeVideoRecord : public IMyVideoRecord {
public:
    std::vector<std::string>* journal;
    explicit FakeVideoRecord(std::vector<std::string>* j) : journal(j) {}
    bool Add(const std::string&, int, const std::string&) override {
        journal->push_back("add");
        return true;
    }
    void Load() override { journal->push_back("load"); }
    void Save() override { journal->push_back("save"); }
};

TEST_F(HubTest, TheIncomingCallRingsAfterOnePointSevenSeconds) {
    soundManager->ring = Tone("ring");
    hud->OpenCall();
    // 1.6 s and then 1.8 s lie on either side of the 1.7 s delay, so a ring that comes too early
    // or too late fails one of the two checks.
    RunFor(1.6);
    EXPECT_NE(soundManager->audio->clip(), soundManager->ring);
    RunFor(0.2);
    EXPECT_EQ(soundManager->audio->clip(), soundManager->ring);
    EXPECT_TRUE(soundManager->audio->isPlaying());
    hud->AcceptCall();
    EXPECT_FALSE(soundManager->audio->isPlaying()) << "accepting ends the ring";
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
}

TEST_F(HubTest, TheWaitingScreenCountsDownThenTheCallComes) {
    Engine::BuildScope scope;
    GameObject* go = UI::Factory::CreateUIObject("FakeWait", hud->gameObject());
    auto* wait = go->AddComponent<FakeWaitingScreen>();
    wait->Group = go->AddComponent<UI::CanvasGroup>();
    hud->Wait = wait;
    hud->OpenRequestScene();
    RunFor(1);
    hud->OpenWaitSence(30);
    EXPECT_EQ(wait->seconds, 30);
    EXPECT_EQ(hud->current.Get(), wait);
    EXPECT_FALSE(hud->Request->isShowing);
    // Set after the wait has opened but before its callback runs. With a rate of 2 the expected
    // first_call is 3, while the earlier call test, which sets no rate, expects 1.
    store.SetInt("rate", 2);
    ASSERT_TRUE(wait->onTimeUp);
    // Ends the wait by hand, as the fake has no clock; the callback is what moves the hub on to
    // the call screen.
    wait->onTimeUp();
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_EQ(store.GetInt("first_call"), 3);
}

TEST_F(HubTest, FullScreenFeaturesHideTheBottomBarAndBackBringsItBack) {
    GameObject* bar = driver.Find("BottomNav");
    hud->OpenOtherCharacterScene();
    RunFor(1);
    EXPECT_TRUE(driver.IsInteractable(driver.Find("BottomNav/Santa"))) << "the pickers keep the bar";
    hud->OpenChatScene(ScaryCharacter::Ghost, ChatOpenFrom::SelectChat);
    RunFor(1);
    EXPECT_FALSE(driver.IsVisible(bar));
    driver.PressBack();
    RunFor(1);
    // Back from the chat leads to home and not to the picker that was open before it.
    EXPECT_EQ(hud->current.Get(), home);
    EXPECT_TRUE(driver.IsVisible(bar));
}

TEST_F(HubTest, PlaceholderScreensAnswerForFeaturesStillToCome) {
    EXPECT_FALSE(hud->UpdateCharacterId(4)) << "no call video can be set up yet";
    // The id is kept even though the update reports failure, so a false result does not mean that
    // nothing changed.
    EXPECT_EQ(hud->characterCallID, 4);
    hud->UpdateCurrentAppId(2);
    EXPECT_EQ(hud->currentAppId, 2);
    hud->ShowDelete();
    EXPECT_EQ(hud->current.Get(), home) << "the delete question leaves the current screen";
}

TEST_F(HubTest, PausingAndQuittingSaveTheVideoRecord) {
    std::vector<std::string> journal;
    hud->Data = std::make_shared<FakeVideoRecord>(&journal);
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    // One save for the pair of calls: pausing saves and resuming does not. Quitting then adds the
    // second.
    EXPECT_EQ(journal, std::vector<std::string>{"save"});
    runtime.Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"save", "save"}));
    int offers = popup->opened;
    // 9 s is longer than the popup's 8 s period, so a timer still running would have made at least
    // one offer.
    RunFor(9);
    EXPECT_EQ(popup->opened, offers) << "the message popup stops at quit";
}

TEST_F(HubTest, SettingsPanelOpensAndCloses) {
    ASSERT_TRUE(Tap("btnSetting"));
    EXPECT_TRUE(driver.IsVisible(driver.Find("popupSetting")));
    ASSERT_TRUE(Tap("btnCloseSetting"));
    EXPECT_FALSE(driver.IsVisible(driver.Find("popupSetting")));
    // The panel is left open on purpose, to see that going to another screen hides it without a
    // tap on its close button.
    ASSERT_TRUE(Tap("btnSetting"));
    hud->OpenSoundSelectScene();
    RunFor(1);
    EXPECT_FALSE(driver.Find("popupSetting")->activeSelf()) << "leaving home hides the panel";
}

TEST_F(HubTest, BottomTabsShowTheirPanels) {
    GameObject* features = driver.Find("HomePanel");
    GameObject* videos = driver.Find("VideosPanel");
    EXPECT_TRUE(driver.IsVisible(features));
    EXPECT_FALSE(videos->activeSelf());
    ASSERT_TRUE(Tap("BottomNav/Videos"));
    EXPECT_TRUE(driver.IsVisible(videos));
    EXPECT_FALSE(features->activeSelf());
    // The text "2" is wrapped as a string, so its type does not match the int the panels listen
    // for, and the videos panel must stay.
    EventDispatcher::Instance()->PostEvent(EventID::ChangeGameMode, std::string("2"));
    EXPECT_TRUE(driver.IsVisible(videos)) << "only a boxed int switches panels";
    ASSERT_TRUE(Tap("BottomNav/Santa"));
    EXPECT_TRUE(driver.IsVisible(driver.Find("OpenCallScene")));
    EXPECT_FALSE(driver.Find("letterBtn")->activeSelf()) << "no letter scene in this build";
}

}  // namespace

namespace {

TEST_F(HubTest, PrivacyButtonShowsOnlyWhereTheChoiceMustStayChangeable) {
    // Declared ahead of the scoped service that points to it. Locals are destroyed in reverse
    // order, so the service is taken back before the fake goes away.
    SdkFakes::FakeConsent consent;
    Engine::ScopedService<Sdk::IConsent> consentService{&consent};
    ASSERT_TRUE(Tap("btnSetting"));
    GameObject* privacy = driver.Find("_privacyButton");
    EXPECT_FALSE(privacy->activeSelf()) << "no consent SDK at start";

    consent.status = Sdk::ConsentStatus::NotRequired;
    // Makes home read the consent status again, since the service was put in place after home had
    // started.
    home->AddEvent();
    EXPECT_FALSE(privacy->activeSelf());

    consent.status = Sdk::ConsentStatus::Obtained;
    home->AddEvent();
    ASSERT_TRUE(Tap("btnSetting"));
    // The form belongs to the ad network: the grown-up gate comes first, and a wrong answer
    // opens nothing.
    ASSERT_TRUE(Tap("_privacyButton"));
    ASSERT_TRUE(GrownUpGate::IsShown());
    // No form may be waiting while the question is still open; the count becomes 1 after the right
    // answer and not before.
    EXPECT_EQ(consent.pendingPrivacyOptionsForms(), 0u);
    ASSERT_TRUE(Tap("GrownUpGate/Card/Choices/Wrong2"));
    EXPECT_FALSE(GrownUpGate::IsShown());
    EXPECT_EQ(consent.pendingPrivacyOptionsForms(), 0u);
    ASSERT_TRUE(Tap("_privacyButton"));
    ASSERT_TRUE(Tap(GrownUpGate::kAnswerPath));
    EXPECT_EQ(consent.pendingPrivacyOptionsForms(), 1u);
    // Changed before the form is answered, so that home finds the new status when it looks again
    // afterwards.
    consent.status = Sdk::ConsentStatus::NotRequired;
    ASSERT_TRUE(consent.AnswerPrivacyOptionsForm());
    Frames(2);
    EXPECT_FALSE(privacy->GetComponent<ButtonBase>()->interactable) << "no longer required after the form";
}

// A fresh install meets home before the consent step has learnt where the user lives; once it
// has, the next opening of the settings panel offers the privacy options in the same run.
TEST_F(HubTest, PrivacyButtonFollowsAConsentAnswerThatCameAfterHomeStarted) {
    SdkFakes::FakeConsent consent;
    // Unknown is treated like a status that needs no button: the settings panel opens without the
    // privacy entry.
    consent.status = Sdk::ConsentStatus::Unknown;
    Engine::ScopedService<Sdk::IConsent> consentService{&consent};
    ASSERT_TRUE(Tap("btnSetting"));
    EXPECT_FALSE(driver.IsVisible(driver.Find("_privacyButton")));
    ASSERT_TRUE(Tap("btnCloseSetting"));

    // Home is not told about the change here, unlike in the test above. Opening the panel must
    // read the status itself, which is why it was closed first.
    consent.status = Sdk::ConsentStatus::Obtained;
    ASSERT_TRUE(Tap("btnSetting"));
    ASSERT_TRUE(Tap("_privacyButton"));
    EXPECT_TRUE(GrownUpGate::IsShown());
}

}  // namespace
