/*
 * Checks the basic behaviour of single tweens: which clock they follow, when in a frame they
 * advance, from which value they start, and that each kind of property reaches its end. Most tests
 * make a tween between frames, step the manual clock by 0.25 s and read the property back. A probe
 * component records the order of phases within a frame. The properties share one parameterised
 * test, fed by a table of functions that make a tween and return a reader for it.
 */
#include "TweenFixture.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;

namespace {

// Has the same name as the namespace of the fixture; inside this anonymous namespace the plain
// name means the class.
class TweenTest : public TweenFixture {};

// The time scale drops to 0 after both fades are made, so it is read as time passes and not fixed
// at creation. The unscaled fade runs its full second while the other does not move.
TEST_F(TweenTest, FadeOnUnscaledTimeRunsWhileTheTimeScaleIsZero) {
    auto* unscaled = MakeGroup("unscaled", 0);
    auto* scaled = MakeGroup("scaled", 0);
    int completed = 0;
    Tween::Fade(unscaled, 1, 1).SetUpdate(true).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Tween::Fade(scaled, 1, 1).SetEase(Ease::Linear);
    Time::SetTimeScale(0);

    Frames(2, 0.25);
    EXPECT_NEAR(unscaled->alpha(), 0.5f, 1e-5f);
    EXPECT_EQ(scaled->alpha(), 0.0f);
    EXPECT_EQ(completed, 0);

    Frames(2, 0.25);
    EXPECT_EQ(unscaled->alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scaled->alpha(), 0.0f);
    EXPECT_EQ(Tween::ActiveCount(), 1);  // the game-time fade waits for time to run again
}

// The fade goes from 0 to 1, so alpha equals the eased progress. OutQuad at 0.25 is 1 - 0.75 *
// 0.75 = 0.4375, which a linear ease would miss with 0.25.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheTweenStartsTheFrameAfterItIsMade) {
    auto* group = MakeGroup("group", 0);
    Tween::Fade(group, 1, 1);
    EXPECT_EQ(group->alpha(), 0.0f);
    Frame(0.25);
    EXPECT_NEAR(group->alpha(), Tween::Evaluate(Ease::OutQuad, 0.25f), 1e-5f);
}

// A component that reads the group's alpha in Update and LateUpdate and makes a tween in Update.
class PhaseProbe : public Component {
    ENGINE_TYPE("Test.PhaseProbe")
public:
    // Both pointers are borrowed and used without a null check, so they must be set before the
    // first frame.
    UI::CanvasGroup* group = nullptr;
    std::vector<std::string>* journal = nullptr;
    // Works once: Update clears it as it makes the tween, so later frames make no more.
    bool makeTween = false;

    // Waits before each entry, so nothing is written at the moment the coroutine is started. The
    // loop has no end of its own.
    IEnumerator EveryFrame() {
        for (;;) {
            co_await NextFrame();
            journal->push_back("sequence " + std::to_string(group->alpha()));
        }
    }

protected:
    void Update() override {
        journal->push_back("Update " + std::to_string(group->alpha()));
        if (makeTween) {
            makeTween = false;
            Tween::Fade(group, 1, 0.5f).SetEase(Ease::Linear);
        }
    }
    void LateUpdate() override { journal->push_back("LateUpdate " + std::to_string(group->alpha())); }
};

// In the first frame Update makes the fade, and LateUpdate still reads 0, so a new tween does not
// advance in its own frame. In the second, Update and the coroutine read 0 and LateUpdate reads
// 0.25 / 0.5 = 0.5, which puts the tweens after both and before LateUpdate.
TEST_F(TweenTest, TweensAdvanceAfterUpdateAndTimedSequencesBeforeLateUpdateFromTheNextFrame) {
    auto* group = MakeGroup("group", 0);
    auto* probe = group->gameObject()->AddComponent<PhaseProbe>();
    probe->group = group;
    probe->journal = &journal;
    probe->makeTween = true;
    probe->StartCoroutine(probe->EveryFrame());
    Frames(2, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update 0.000000", "sequence 0.000000", "LateUpdate 0.000000",
                                                 "Update 0.000000", "sequence 0.000000", "LateUpdate 0.500000"}));
}

// The move made during the delay counts: from 50 to 100 the halfway value is 75. A start taken at
// creation would give 50 there.
TEST_F(TweenTest, DelayWaitsAndTheTweenStartsFromTheValueAtTheEndOfTheDelay) {
    auto* rt = MakeRect("rt");
    rt->SetAnchoredPosition({0, 0});
    Tween::AnchorPos(rt, {100, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame(0.25);
    rt->SetAnchoredPosition({50, 0});  // moved by someone else while the tween waits
    Frame(0.25);
    EXPECT_EQ(rt->anchoredPosition().x, 50.0f);  // started exactly now: still at its start
    Frames(2, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 75.0f, 1e-4f);
    Frames(2, 0.25);
    EXPECT_EQ(rt->anchoredPosition().x, 100.0f);
}

struct PropertyCase {
    std::string name;
    // Makes the tween on a fresh object (linear, 1 s) and returns a reader of the property.
    std::function<std::function<float()>(TweenFixture&, UI::RectTransform*)> make;
    // Expected reading after 0.5 s, compared with a tolerance of 0.001.
    float atHalf;
    // Expected reading once the tween is over, compared as floats with almost no tolerance.
    float atEnd;
};

class TweenProperty : public TweenFixture, public ::testing::WithParamInterface<PropertyCase> {};

// Two frames reach the middle. The next three go 0.25 s past the end, so the value must also stay
// put and the tween must be gone.
TEST_P(TweenProperty, ReachesHalfwayAtHalfTimeAndTheExactEndValue) {
    const PropertyCase& c = GetParam();
    auto* parent = MakeRect("parent");
    // The offset makes the position on the canvas differ from the position within the parent, so a
    // move that mixed them up would show.
    parent->SetAnchoredPosition({100, 0});
    auto* rt = MakeRect("rt", parent->gameObject());
    auto read = c.make(*this, rt);
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(read(), c.atHalf, 1e-3f);
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(read(), c.atEnd);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// The rows hold only functions. Objects and tweens are made when the test body calls make, with
// the fixture's runtime in place. A reader returns a single float, so some rows pack two values
// into one number.
std::vector<PropertyCase> PropertyCases() {
    using R = UI::RectTransform*;
    using F = TweenFixture&;
    return {
        {"CanvasGroupFade",
         [](F, R rt) {
             auto* g = rt->gameObject()->AddComponent<UI::CanvasGroup>();
             Tween::Fade(g, 0, 1).SetEase(Ease::Linear);
             return std::function<float()>([g] { return g->alpha(); });
         },
         0.5f, 0.0f},
        {"ImageFadeKeepsTheColour",
         [](F, R rt) {
             auto* img = rt->gameObject()->AddComponent<UI::Image>();
             img->SetColor(Color(1, 0, 0, 0));
             Tween::Fade(img, 1, 1).SetEase(Ease::Linear);
             // Adds 100 if red is no longer 1, so a fade that spoiled the colour fails on the same
             // number that checks alpha.
             return std::function<float()>([img] { return img->color().a + (img->color().r == 1 ? 0 : 100); });
         },
         0.5f, 1.0f},
        {"TextFade",
         [](F, R rt) {
             auto* text = rt->gameObject()->AddComponent<UI::Text>();
             Tween::Fade(text, 0.5f, 1).SetEase(Ease::Linear);
             return std::function<float()>([text] { return text->color().a; });
         },
         0.75f, 0.5f},
        {"MoveInCanvasUnits",
         [](F, R rt) {
             // The parent, and so the object, sits 100 right of the canvas centre (640, 960).
             Tween::Move(rt, {740, 900}, 1).SetEase(Ease::Linear);
             // From 640 to 740, so 690 at half time.
             return std::function<float()>([rt] { return rt->position().x; });
         },
         690.0f, 740.0f},
        {"LocalMove",
         [](F, R rt) {
             Tween::LocalMove(rt, {0, 200}, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->localPosition().y; });
         },
         100.0f, 200.0f},
        {"AnchorPos",
         [](F, R rt) {
             Tween::AnchorPos(rt, {-80, 40}, 1).SetEase(Ease::Linear);
             // The sum covers both axes: halfway it is -40 + 20 = -20.
             return std::function<float()>([rt] { return rt->anchoredPosition().x + rt->anchoredPosition().y; });
         },
         -20.0f, -40.0f},
        {"AnchorPosYLeavesX",
         [](F, R rt) {
             rt->SetAnchoredPosition({7, 0});
             Tween::AnchorPosY(rt, -185, 1).SetEase(Ease::Linear);
             // x is weighted by 1000, so even a small change to it would swamp y. With x kept at 7
             // the reading is 7000 plus y.
             return std::function<float()>([rt] { return rt->anchoredPosition().y + rt->anchoredPosition().x * 1000; });
         },
         7000.0f - 92.5f, 7000.0f - 185.0f},
        {"Scale",
         [](F, R rt) {
             // One number scales both axes, so halfway the sum is 0.5 + 0.5.
             Tween::Scale(rt, 0.0f, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->localScale().x + rt->localScale().y; });
         },
         1.0f, 0.0f},
        {"RotateTakesTheShorterWay",
         [](F, R rt) {
             // From 350 the shorter way to 30 is 40 degrees forward, through 370 at half time; the
             // long way back would pass 190. The angle may exceed 360 on the way, but the end is
             // 30 as given and not 390.
             rt->SetLocalRotation(350);
             Tween::Rotate(rt, {0, 0, 30}, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->rotation(); });
         },
         370.0f, 30.0f},
        {"LocalRotate",
         [](F, R rt) {
             // Half a turn is equally far both ways; the reading of 90 shows that it turns towards
             // positive angles.
             Tween::LocalRotate(rt, {0, 0, 180}, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->localRotation(); });
         },
         90.0f, 180.0f},
        {"SizeYLeavesTheWidth",
         [](F, R rt) {
             rt->SetSizeDelta({300, 0});
             Tween::SizeY(rt, 250, 1).SetEase(Ease::Linear);
             // The width is packed as in the AnchorPosY case: 300 * 1000 plus half of 250 gives
             // 300125.
             return std::function<float()>([rt] { return rt->sizeDelta().y + rt->sizeDelta().x * 1000; });
         },
         300125.0f, 300250.0f},
        {"Size",
         [](F, R rt) {
             rt->SetSizeDelta({0, 0});
             Tween::Size(rt, {200, 100}, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->sizeDelta().x + rt->sizeDelta().y; });
         },
         150.0f, 300.0f},
        {"FillAmount",
         [](F, R rt) {
             auto* img = rt->gameObject()->AddComponent<UI::Image>();
             img->SetFillAmount(0);
             Tween::FillAmount(img, 0.95f, 1).SetEase(Ease::Linear);
             return std::function<float()>([img] { return img->fillAmount(); });
         },
         0.475f, 0.95f},
        {"FloatThroughGetterAndSetter",
         [](F, R) {
             // Shared ownership keeps the float alive in the getter, the setter and the reader
             // after this function returns; a plain local captured by reference would dangle.
             auto value = std::make_shared<float>(1.0f);
             Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 0, 1).SetEase(Ease::Linear);
             return std::function<float()>([value] { return *value; });
         },
         0.5f, 0.0f},
        {"FloatFromAGivenStart",
         [](F, R) {
             // The -1 must play no part: from 10 to 20 the middle is 15, while a start at -1 would
             // give 9.5.
             auto value = std::make_shared<float>(-1.0f);
             Tween::Float(10, 20, 1, [value](float v) { *value = v; }).SetEase(Ease::Linear);
             return std::function<float()>([value] { return *value; });
         },
         15.0f, 20.0f},
    };
}

// The row's name becomes the test's name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenProperty, ::testing::ValuesIn(PropertyCases()),
                         [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

}  // namespace
