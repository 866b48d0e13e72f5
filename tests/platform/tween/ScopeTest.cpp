/*
 * Checks how a TaskScope owns tween work: fades, delayed calls and sequences added to it die
 * together on Cancel, and those that end by themselves drop out of its count. Callbacks write to
 * the fixture's journal, so an empty journal after enough frames proves that nothing fired late.
 * Cancel is also called from inside a callback and with an OnKill that adds new work.
 */
#include "TweenFixture.h"
#include "platform/engine/TaskScope.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;

namespace {

class ScopeTest : public TweenFixture {
protected:
    // Declared in the derived fixture, so it is destroyed before the base's runtime.
    TaskScope scope;
};

TEST_F(ScopeTest, CancelKillsTweensSequencesAndDelayedCallsHeldInTheScope) {
    auto* group = MakeGroup("group", 0);
    auto* other = MakeGroup("other", 0);
    scope.Add(Tween::Fade(group, 1, 1).SetEase(Ease::Linear));
    scope.Add(Tween::DelayedCall(0.5f, [this] { journal.push_back("delayed call"); }));
    Tween::Sequence sequence = Tween::NewSequence();
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([this] { journal.push_back("sequence"); });
    scope.Add(sequence);
    // Never added to the scope, so Cancel must not touch it.
    Tween::Handle outside = Tween::Fade(other, 1, 1).SetEase(Ease::Linear);
    Frame(0.25);
    float alphaAtCancel = group->alpha();
    EXPECT_EQ(scope.Count(), 3u);

    scope.Cancel();
    // Two more seconds, well past the 0.5 s at which both callbacks were due.
    Frames(8, 0.25);

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(group->alpha(), alphaAtCancel) << "a killed fade stays where it was";
    EXPECT_EQ(other->alpha(), 1) << "a tween outside the scope runs to its end";
    EXPECT_FALSE(outside.IsActive());
}

TEST_F(ScopeTest, ATweenThatEndedIsDroppedAndItsOnCompleteRanOnce) {
    auto* group = MakeGroup("group", 0);
    int completed = 0;
    scope.Add(Tween::Fade(group, 1, 0.5f).OnComplete([&completed] { ++completed; }));
    Frames(4, 0.25);
    EXPECT_EQ(completed, 1);
    // The fade ended on the second frame and left the scope without a Cancel.
    EXPECT_EQ(scope.Count(), 0u);
    scope.Cancel();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(group->alpha(), 1);
}

// The first call cancels at 0.5 s, while it is itself running, so the second, due at 0.75 s, must
// never fire.
TEST_F(ScopeTest, ADelayedCallMayCancelItsOwnScope) {
    scope.Add(Tween::DelayedCall(0.5f, [this] {
        journal.push_back("first");
        scope.Cancel();
    }));
    scope.Add(Tween::DelayedCall(0.75f, [this] { journal.push_back("second"); }));
    Frames(8, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // The scope takes new work after that.
    scope.Add(Tween::DelayedCall(0.25f, [this] { journal.push_back("again"); }));
    Frames(2, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "again"}));
}

// The OnKill runs during Cancel and adds a call due 0.25 s later; Cancel has to end that one too.
TEST_F(ScopeTest, AnOnKillThatStartsWorkInTheScopeDoesNotOutliveTheCancel) {
    scope.Add(Tween::DelayedCall(1, [] {}).OnKill(
        [this] { scope.Add(Tween::DelayedCall(0.25f, [this] { journal.push_back("started while cancelling"); })); }));
    scope.Cancel();
    Frames(4, 0.25);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
