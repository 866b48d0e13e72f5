/*
 * Checks where a sequence puts its items on its timeline and in what order they run. Tests build a
 * sequence, step the manual clock, and compare the tweened values and a journal of callbacks.
 * Journal entries carry the game time, so one comparison covers both order and moment. Nested
 * sequences, unscaled time and refused additions are covered as well.
 */
#include <cstdio>

#include "TweenFixture.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;

namespace {

class SequenceTest : public TweenFixture {
protected:
    // Appends the label and the current game time with two decimals, such as "callback 1.50". Text
    // beyond the buffer is cut off by snprintf.
    void Note(const char* what) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %.2f", what, Time::time());
        journal.push_back(line);
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackLandOnTheirTimes) {
    auto* a = MakeGroup("a", 0);
    auto* b = MakeGroup("b", 0);
    auto* mover = MakeRect("mover");
    auto* grower = MakeRect("grower");
    auto seq = Tween::NewSequence();
    // Append places an item at the end of the timeline, Join starts it together with the item
    // appended before, and Insert takes a time of its own. The interval therefore counts from the
    // end of the 1 s fade, not from the end of the shorter joined move.
    seq.Append(Tween::Fade(a, 1, 1).SetEase(Ease::Linear))                       // 0 .. 1
        .Join(Tween::AnchorPosX(mover, 100, 0.5f).SetEase(Ease::Linear))         // 0 .. 0.5
        .AppendInterval(0.5f)                                                    // 1 .. 1.5
        .AppendCallback([this] { Note("callback"); })                            // 1.5
        .Append(Tween::Fade(b, 1, 0.5f).SetEase(Ease::Linear))                   // 1.5 .. 2
        .Insert(0.25f, Tween::Scale(grower, 2.0f, 0.5f).SetEase(Ease::Linear));  // 0.25 .. 0.75
    seq.OnComplete([this] { Note("complete"); });

    struct Expect {
        float a, x, scale, b;
    };
    // One row for each 0.25 s frame, eight in all. In the second row the scale is 0.25 s into its
    // 0.5 s, halfway from 1 to 2.
    const Expect expected[] = {
        {0.25f, 50, 1.0f, 0},                                                    // 0.25: the inserted scale just starts
        {0.5f, 100, 1.5f, 0},                                                    // 0.5: the joined move has ended
        {0.75f, 100, 2.0f, 0},   {1.0f, 100, 2.0f, 0},    {1.0f, 100, 2.0f, 0},  // 1.25: inside the interval
        {1.0f, 100, 2.0f, 0},                                                    // 1.5: the callback, then b starts
        {1.0f, 100, 2.0f, 0.5f}, {1.0f, 100, 2.0f, 1.0f},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        Frame(0.25);
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_NEAR(a->alpha(), expected[i].a, 1e-4f);
        EXPECT_NEAR(mover->anchoredPosition().x, expected[i].x, 1e-3f);
        EXPECT_NEAR(grower->localScale().x, expected[i].scale, 1e-4f);
        EXPECT_NEAR(b->alpha(), expected[i].b, 1e-4f);
        // Read while the sequence is still active: 1 + 0.5 + 0.5 makes 2 s. The inserted scale
        // ends at 0.75 and adds nothing.
        if (i == 0) {
            EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
        }
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"callback 1.50", "complete 2.00"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// All the entries show 0.30 because the clock moves once per frame; only their order tells the
// timeline. The inserted callback was added last but sits at 0.05, so it runs second. At 0.1 the
// fade's own completion comes before the callback appended after it.
TEST_F(SequenceTest, OneLongFrameRunsEveryItemItCrossesInTimelineOrder) {
    auto* a = MakeGroup("a", 0);
    auto seq = Tween::NewSequence();
    seq.AppendCallback([this] { Note("first"); })
        .Append(Tween::Fade(a, 1, 0.1f).OnComplete([this] { Note("fade done"); }))
        .AppendCallback([this] { Note("second"); })
        .InsertCallback(0.05f, [this] { Note("inserted"); })
        .OnComplete([this] { Note("complete"); });
    Frame(0.3);
    EXPECT_EQ(a->alpha(), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 0.30", "inserted 0.30", "fade done 0.30", "second 0.30",
                                                 "complete 0.30"}));
}

// The inner fade covers 0.5 to 1.0 on the outer timeline: 0.25 of outer interval, then 0.25 of
// inner interval.
TEST_F(SequenceTest, ASequenceInsideASequenceRunsOnTheOuterTimeline) {
    auto* a = MakeGroup("a", 0);
    auto inner = Tween::NewSequence();
    inner.AppendInterval(0.25f).Append(Tween::Fade(a, 1, 0.5f).SetEase(Ease::Linear));
    auto outer = Tween::NewSequence();
    outer.AppendInterval(0.25f).Append(inner).AppendCallback([this] { Note("outer end"); });
    Frames(3, 0.25);  // 0.75: the inner sequence is 0.5 in, its fade 0.25 in
    EXPECT_NEAR(a->alpha(), 0.5f, 1e-4f);
    Frames(2, 0.25);
    EXPECT_EQ(a->alpha(), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer end 1.00"}));
}

// Only the sequence is set to unscaled time, not the fade; the child still moves because the
// sequence drives it.
TEST_F(SequenceTest, ASequenceOnUnscaledTimeRunsItsChildrenWhileTheTimeScaleIsZero) {
    auto* a = MakeGroup("a", 0);
    auto seq = Tween::NewSequence();
    seq.Append(Tween::Fade(a, 1, 0.5f).SetEase(Ease::Linear)).SetUpdate(true);
    Time::SetTimeScale(0);
    Frame(0.25);
    EXPECT_NEAR(a->alpha(), 0.5f, 1e-4f);
}

// Each refusal must leave the first sequence as it was: the late callback never runs, and the fade
// still reaches 1 after its Kill was ignored.
TEST_F(SequenceTest, AddsAfterTheStartAndTweensAlreadyPlacedAreRefusedWithAWarning) {
    auto* a = MakeGroup("a", 0);
    auto fade = Tween::Fade(a, 1, 1);
    auto seq = Tween::NewSequence();
    seq.Append(fade);
    auto other = Tween::NewSequence();
    other.Append(fade);  // already inside seq
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "already inside a sequence"));
    Frame(0.25);
    int calls = 0;
    seq.AppendCallback([&] { ++calls; });
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "the sequence has started"));
    fade.Kill();  // a nested tween is controlled by its sequence
    EXPECT_TRUE(fade.IsActive());
    Frames(4, 0.25);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(a->alpha(), 1.0f);
}

}  // namespace
