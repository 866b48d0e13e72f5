// The random call: a character that can call rings 20 to 29 whole seconds after the user
// reaches the home screen or a character list; any other screen disarms it, coming back
// restarts the wait, and a catalogue without a caller arms nothing.

#include <cmath>
#include <set>

#include "ParamName.h"
#include "calls/waiting/CallFakes.h"
#include "calls/waiting/RandomCall.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RandomCallTest : public WaitingScene {
protected:
    double Now() const { return Engine::Time::realtimeSinceStartupAsDouble(); }
    // Seconds from now until the ringing screen opens; -1 when it does not within limit.
    double SecondsUntilRing(double limit = 40) {
        int before = call->opens;
        double start = Now();
        while (Now() - start < limit) {
            Frame(kFrame);
            if (call->opens > before) return Now() - start;
        }
        return -1;
    }
    // Leaves the armed screens for the request form, so the next arming starts fresh.
    void LeaveToRequest() {
        hud->OpenRequestScene();
        RunFor(0.5);
    }
};

TEST_F(RandomCallTest, StayingOnTheHomeScreenBringsACallOfACallableCharacter) {
    Engine::Random::InitState(3);
    BuildHubWithFakes({0});
    RunFor(19);
    EXPECT_TRUE(calling->setUps.empty()) << "an armed call chooses and opens no clip before it rings";
    EXPECT_FALSE(calling->checks.empty()) << "the draw asked whether the character has a clip";
    double rest = SecondsUntilRing();
    ASSERT_GT(rest, 0) << "no random call in 40 s on the home screen";
    double wait = rest + 19;
    EXPECT_GE(wait + 0.5, RandomCall::kShortestWait) << "armed when the hub opened home, 0.5 s before";
    EXPECT_LE(wait + 0.5, RandomCall::kLongestWait + kFrame + 1e-6);
    EXPECT_EQ(hud->current.Get(), static_cast<UIBase*>(call));
    EXPECT_EQ(call->inits, std::vector<int>{0}) << "the one callable character calls";
    EXPECT_EQ(hud->characterCallID, 0);
    EXPECT_EQ(calling->setUps, std::vector<int>{0}) << "the ring sets up the caller's clip, once";
    EXPECT_EQ(call->skins, std::vector<int>{hud->currentAppId}) << "the ringing screen uses the current skin";
    EXPECT_EQ(calling->inits, 1) << "the call screen prepares its camera";
    EXPECT_EQ(store.GetInt("first_call"), 1) << "the random call rings through the home screen's entry";
}

struct ArmingCase {
    const char* what;
    void (*open)(HUD&);
};

class RandomCallArming : public RandomCallTest, public ::testing::WithParamInterface<ArmingCase> {};

// Each arming waits a whole number of seconds from 20 to 29; over a few seeds the waits differ.
TEST_P(RandomCallArming, RingsAfterAWholeNumberOfSecondsFrom20To29) {
    BuildHubWithFakes({0, 1, 2});
    std::set<int> waits;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Engine::Random::InitState(seed);
        LeaveToRequest();
        GetParam().open(*hud);
        double wait = SecondsUntilRing();
        ASSERT_GT(wait, 0) << "seed " << seed;
        int whole = static_cast<int>(std::floor(wait + 1e-6));
        EXPECT_LE(wait - whole, kFrame + 1e-6) << "seed " << seed << ": " << wait << " s is not a whole number";
        EXPECT_GE(whole, RandomCall::kShortestWait) << "seed " << seed;
        EXPECT_LE(whole, RandomCall::kLongestWait) << "seed " << seed;
        waits.insert(whole);
        EXPECT_EQ(call->inits.back(), hud->characterCallID) << "the drawn character is the hub's caller";
    }
    EXPECT_GT(waits.size(), 1u) << "the wait is drawn, not fixed";
}

const ArmingCase kArmings[] = {
    {"home screen", [](HUD& hub) { hub.OpenHome(); }},
    {"call character list", [](HUD& hub) { hub.OpenOtherCharacterScene(); }},
    {"chat character list", [](HUD& hub) { hub.OpenChatCharacterScene(); }},
};
INSTANTIATE_TEST_SUITE_P(Screens, RandomCallArming, ::testing::ValuesIn(kArmings), NameFromWhat());

TEST_F(RandomCallTest, LeavingWithin20SecondsPreventsItAndComingBackRestartsTheWait) {
    Engine::Random::InitState(5);
    BuildHubWithFakes({0});
    RunFor(15);
    hud->OpenRequestScene();
    EXPECT_FALSE(RandomCall::Instance->IsArmed());
    EXPECT_EQ(SecondsUntilRing(30), -1) << "no random call away from home and the lists";

    hud->OpenHome();
    RunFor(1);
    hud->OpenKnockDoorScene();
    RunFor(2);
    hud->OpenHome();
    double wait = SecondsUntilRing();
    EXPECT_GE(wait, RandomCall::kShortestWait) << "each return home starts the wait again";
    EXPECT_LE(wait, RandomCall::kLongestWait + kFrame + 1e-6);
    EXPECT_EQ(call->opens, 1) << "the earlier armings never ring";
}

// Nothing downloaded, nothing shipped: every unlocked character is tried once, in some order
// (the locked Ghost never calls by surprise), and no call is armed; the hub keeps its
// character.
TEST_F(RandomCallTest, WithNoCallableCharacterEachIsTriedOnceAndNothingIsArmed) {
    Engine::Random::InitState(9);
    BuildHubWithFakes({});
    EXPECT_FALSE(RandomCall::Instance->IsArmed());
    std::multiset<int> tried(calling->checks.begin(), calling->checks.end());
    EXPECT_EQ(tried, (std::multiset<int>{0, 2})) << "the unlocked characters, each once";
    EXPECT_TRUE(calling->setUps.empty()) << "trying a character sets up nothing";
    EXPECT_EQ(log->Count("No character can call yet: no random call this time"), 1);

    hud->characterCallID = 2;
    calling->checks.clear();
    LeaveToRequest();
    hud->OpenOtherCharacterScene();
    EXPECT_EQ(calling->checks.size(), 2u);
    EXPECT_EQ(hud->characterCallID, 2) << "a draw that finds nobody leaves the hub's character alone";
    EXPECT_EQ(SecondsUntilRing(40), -1);
}

// The draw passes over characters whose video is missing until it finds one that can call.
TEST_F(RandomCallTest, TheDrawPassesOverCharactersThatCannotCall) {
    BuildHubWithFakes({2});
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Engine::Random::InitState(seed);
        LeaveToRequest();
        hud->OpenHome();
        EXPECT_TRUE(RandomCall::Instance->IsArmed()) << "seed " << seed;
        EXPECT_EQ(hud->characterCallID, 2) << "seed " << seed;
        EXPECT_EQ(calling->checks.back(), 2) << "seed " << seed;
    }
}

TEST_F(RandomCallTest, ALockedCharacterNeverCallsBySurpriseEvenWithAClip) {
    BuildHubWithFakes({1});  // only the locked Ghost has a clip
    for (uint32_t seed : {1u, 2u, 3u}) {
        Engine::Random::InitState(seed);
        LeaveToRequest();
        hud->OpenHome();
        EXPECT_FALSE(RandomCall::Instance->IsArmed()) << "seed " << seed;
    }
    user->UnlockCharacter(ContentCatalogues::Characters()->GetConfig(1));
    LeaveToRequest();
    hud->OpenHome();
    EXPECT_TRUE(RandomCall::Instance->IsArmed()) << "once unlocked, the Ghost may call";
}

// A pick on the list while the random call waits makes another character the hub's; the call
// that rings is still the drawn one, with its own clip, skin and name.
TEST_F(RandomCallTest, TheRingPreparesTheDrawnCharacterAgainAfterAPickMeanwhile) {
    Engine::Random::InitState(4);
    BuildHubWithFakes({0, 2});
    LeaveToRequest();
    hud->OpenOtherCharacterScene();
    ASSERT_TRUE(RandomCall::Instance->IsArmed());
    const int drawn = hud->characterCallID;
    const int picked = drawn == 0 ? 2 : 0;
    hud->UpdateCharacterId(picked);  // a row picked, its ad still showing
    ASSERT_GT(SecondsUntilRing(), 0);
    EXPECT_EQ(hud->characterCallID, drawn);
    EXPECT_EQ(calling->setUps.back(), drawn) << "the drawn character's clip is set up again";
    EXPECT_EQ(call->inits.back(), drawn);
}

TEST_F(RandomCallTest, CallRingsAtOnceForACallableDrawAndOtherwiseDoesNothing) {
    BuildHubWithFakes({});
    RandomCall::Instance->Call();
    Frame();
    EXPECT_EQ(call->opens, 0) << "an uncallable draw does nothing";

    // The catalogue has four entries; index 3 is the ad place, so a draw of it does nothing.
    calling->callable = {0, 1, 2};
    int rings = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::InitState(seed);
        int before = call->opens;
        size_t setUps = calling->setUps.size();
        RandomCall::Instance->Call();
        if (call->opens > before) {
            ++rings;
            EXPECT_EQ(call->inits.back(), hud->characterCallID) << "seed " << seed;
        } else {
            EXPECT_EQ(calling->setUps.size(), setUps)
                << "seed " << seed << ": only a draw without a character does nothing";
        }
    }
    EXPECT_GT(rings, 0);
    EXPECT_FALSE(RandomCall::Instance->IsArmed()) << "a call at once arms nothing";
}

}  // namespace

// With the real ringing screen and running call of the main scene: only Santa has a shipped
// clip in the test content, so the random call is always his. No camera: the ring is what
// matters here.
class RandomCallInTheHub : public CallsTestScene {
protected:
    RandomCallInTheHub() : CallsTestScene(false) {}
};

TEST_F(RandomCallInTheHub, StayingOnTheHomeScreenRingsTheCharacterWithAClip) {
    Engine::Random::InitState(11);
    BuildHub();
    hud->characterCallID = 2;
    hud->OpenOtherCharacterScene();
    RunFor(19.5);
    EXPECT_NE(hud->current.Get(), hud->Call.Get());
    RunFor(10);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get()) << "a random call rings within 29 s";
    EXPECT_EQ(hud->characterCallID, 0) << "Ghost's video is not downloaded and Vampire has none";
}
