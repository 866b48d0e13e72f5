// The grown-up gate that every exit from the app asks first: its question, its answers, and
// that it holds the touches and the back key of everything under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Random.h"
#include "platform/gui/Text.h"
#include "ui/BottomNavControl.h"
#include "ui/GrownUpGate.h"
#include "ui/HUD.h"
#include "ui/HubPrefab.h"
#include "ui/UIBase.h"
#include "ui/UITestScene.h"

namespace {

using Engine::GameObject;

class GrownUpGateTest : public UITestScene {
protected:
    GrownUpGateTest() {
        {
            Engine::BuildScope scope;
            GameObject* data = GameObject::Create("DataManager");
            auto* manager = data->AddComponent<Nocturo::DataManager>();
            manager->gameDatasList = {data->AddComponent<Nocturo::DataUser>()};
            GameObject::Create("BottomNavControl")->AddComponent<BottomNavControl>();
        }
        Frame();
        hud = HubPrefab::Build(root);
        RunFor(0.5);
    }

    bool Tap(const std::string& path) {
        GameObject* go = driver.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && driver.Tap(go);
    }
    // The numbers on the six buttons, the answer first.
    std::vector<int> Choices() const {
        std::vector<int> numbers;
        for (const char* name : {"Answer", "Wrong1", "Wrong2", "Wrong3", "Wrong4", "Wrong5"}) {
            GameObject* button = driver.FindByPath(std::string("GrownUpGate/Card/Choices/") + name);
            numbers.push_back(std::stoi(button->GetComponentInChildren<UI::Text>()->text()));
        }
        return numbers;
    }

    HUD* hud = nullptr;
    int passed = 0;
    int cancelled = 0;
};

TEST_F(GrownUpGateTest, AsksASumInWordsWithTheAnswerAmongSixNumbers) {
    std::set<std::string> questions;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        ASSERT_TRUE(GrownUpGate::Ask([this] { ++passed; }, [this] { ++cancelled; }));
        GrownUpGate* gate = GrownUpGate::Current();
        const std::string& question = gate->Question();
        questions.insert(question);
        SCOPED_TRACE(question);
        EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos) << "written in words, not digits";
        EXPECT_EQ(driver.FindByPath("GrownUpGate/Card/Question")->GetComponent<UI::Text>()->text(), question);
        // "What is <a> plus|minus <b>?" and its answer.
        const bool plus = question.find(" plus ") != std::string::npos;
        ASSERT_TRUE(plus || question.find(" minus ") != std::string::npos);
        int a = -1, b = -1;
        for (int n = 0; n < 20; ++n) {
            if (question.find("is " + GrownUpGate::NumberInWords(n) + " ") != std::string::npos) a = n;
            if (question.find(" " + GrownUpGate::NumberInWords(n) + "?") != std::string::npos) b = n;
        }
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(gate->Answer(), plus ? a + b : a - b);
        const std::vector<int> numbers = Choices();
        EXPECT_EQ(numbers[0], gate->Answer());
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 6u) << "six different numbers";
        ASSERT_TRUE(Tap("GrownUpGate/Card/btnNotNow"));
    }
    EXPECT_GT(questions.size(), 20u) << "not the same few questions every time";
    EXPECT_EQ(cancelled, 40);
    EXPECT_EQ(passed, 0);
}

TEST_F(GrownUpGateTest, OnlyTheRightAnswerLetsThroughAndEachRequestEndsOnce) {
    // A wrong number, "Not now" and the back key turn the request away.
    for (const char* refusal :
         {"GrownUpGate/Card/Choices/Wrong1", "GrownUpGate/Card/Choices/Wrong5", GrownUpGate::kNotNowPath, "back"}) {
        SCOPED_TRACE(refusal);
        ASSERT_TRUE(GrownUpGate::Ask([this] { ++passed; }, [this] { ++cancelled; }));
        EXPECT_TRUE(driver.IsVisible(driver.Find(GrownUpGate::kAnswerPath)));
        if (std::string(refusal) == "back") driver.PressBack();
        else ASSERT_TRUE(Tap(refusal)) << driver.lastError();
        EXPECT_FALSE(GrownUpGate::IsShown());
        EXPECT_FALSE(driver.IsVisible(driver.Find("GrownUpGate/Card")));
    }
    EXPECT_EQ(cancelled, 4);
    EXPECT_EQ(passed, 0);

    // While one question shows, another request is refused and nothing of it runs.
    ASSERT_TRUE(GrownUpGate::Ask([this] { ++passed; }, [this] { ++cancelled; }));
    int second = 0;
    EXPECT_FALSE(GrownUpGate::Ask([&] { second += 1; }, [&] { second += 10; }));
    ASSERT_TRUE(Tap(GrownUpGate::kAnswerPath));
    Frames(3);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(cancelled, 4);
    EXPECT_EQ(second, 0);

    // A request may ask again from its own answer (an exit that needs a second step).
    ASSERT_TRUE(GrownUpGate::Ask([this] { GrownUpGate::Ask([this] { passed += 100; }); }));
    ASSERT_TRUE(Tap(GrownUpGate::kAnswerPath));
    EXPECT_TRUE(GrownUpGate::IsShown());
    ASSERT_TRUE(Tap(GrownUpGate::kAnswerPath));
    EXPECT_EQ(passed, 101);
}

TEST_F(GrownUpGateTest, TheScreenBelowGetsNeitherTouchesNorTheBackKey) {
    hud->OpenMyVideoSence();
    RunFor(0.5);
    ASSERT_EQ(hud->GetNameCurrent(), "MyVideo");
    GameObject* back = driver.FindByPath("HUD/MyVideo/btnBack");
    ASSERT_TRUE(driver.IsInteractable(back));

    ASSERT_TRUE(GrownUpGate::Ask([this] { ++passed; }, [this] { ++cancelled; }));
    // The gate is drawn over the whole screen: the screen's button is under its backdrop.
    GameObject* hit = driver.HitAt(driver.VisibleRect(back).center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Path(), "GrownUpGate/Backdrop");
    driver.Tap(back);
    EXPECT_TRUE(GrownUpGate::IsShown()) << "a tap beside the card does nothing";

    // The back key closes the gate only; the screen stays, and takes the next press.
    driver.PressBack();
    RunFor(0.5);
    EXPECT_FALSE(GrownUpGate::IsShown());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(hud->GetNameCurrent(), "MyVideo");
    EXPECT_FALSE(hud->IsLockBack);
    driver.PressBack();
    RunFor(0.5);
    EXPECT_EQ(hud->GetNameCurrent(), "Home");

    // A hub that was holding the key already keeps holding it after the gate.
    hud->IsLockBack = true;
    ASSERT_TRUE(GrownUpGate::Ask([] {}));
    ASSERT_TRUE(Tap(GrownUpGate::kNotNowPath));
    Frames(2);
    EXPECT_TRUE(hud->IsLockBack);
}

TEST_F(GrownUpGateTest, TheCardStaysClearOfTheBottomAdSlot) {
    ASSERT_TRUE(GrownUpGate::Ask([] {}));
    // An MREC at the bottom is 250 dp tall: 750 canvas units.
    const Engine::Rect card = driver.VisibleRect(driver.Find("GrownUpGate/Card"));
    EXPECT_GE(card.yMin(), 750.0f);
    EXPECT_LE(card.yMax(), 1920.0f);
}

TEST(GrownUpGateWords, NumbersAreWrittenOut) {
    const std::pair<int, const char*> cases[] = {{0, "zero"},       {7, "seven"},     {11, "eleven"},
                                                 {15, "fifteen"},   {19, "nineteen"}, {20, "twenty"},
                                                 {42, "forty-two"}, {90, "ninety"},   {99, "ninety-nine"}};
    for (const auto& [number, words] : cases) EXPECT_EQ(GrownUpGate::NumberInWords(number), words) << number;
}

}  // namespace
