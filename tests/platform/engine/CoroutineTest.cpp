/*
 * Starts coroutines on a component and checks, on a manually advanced clock, when they wait,
 * resume, stop and fail. Sequencer's coroutines append a word to steps as they pass each point, so
 * a test starts one, runs frames and compares the list. A body runs up to its first wait inside
 * StartCoroutine; later steps come with the frames. The static assertions settle at compile time
 * which lambdas WaitUntil takes.
 */
#include <memory>
#include <string>

#include "EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// A wait condition that owns something is refused at compile time (see WaitUntil).
template <class Condition>
concept AcceptedAsCondition = requires(Condition c) {
    WaitUntil(c);
};
static_assert(AcceptedAsCondition<decltype([] { return true; })>);
// A captured raw pointer has no destructor to run, so it is accepted; the shared_ptr and the
// string below both have one and are refused.
static_assert(AcceptedAsCondition<decltype([p = static_cast<int*>(nullptr)] { return p == nullptr; })>);
static_assert(!AcceptedAsCondition<decltype([p = std::make_shared<int>(1)] { return *p == 1; })>);
static_assert(!AcceptedAsCondition<decltype([s = std::string("x")] { return s.empty(); })>);

class Sequencer : public Component {
    ENGINE_TYPE("Test.Sequencer")
public:
    std::vector<std::string> steps;
    bool flag = false;

    IEnumerator RealTimeWait(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real");
    }
    IEnumerator GameTimeWait(float seconds) {
        co_await WaitForSeconds(seconds);
        steps.push_back("game");
    }
    // Never ends by itself: it notes one tick at the start and one at each resume, so a start and
    // two frames leave three.
    IEnumerator Ticker() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    IEnumerator Child() {
        steps.push_back("child-start");
        // Capturing only this keeps the condition free of owned state; it reads flag through the
        // component each time it is asked.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("child-end");
    }
    IEnumerator Parent() {
        steps.push_back("parent-start");
        co_await Child();
        steps.push_back("parent-end");
    }
    IEnumerator EndOfFrame() {
        co_await WaitForEndOfFrame();
        steps.push_back("end-of-frame");
    }
    IEnumerator Fails() {
        // Waiting first puts the throw in a later frame, inside the frame loop and not inside
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("sequence failed");
    }
};

class CoroutineTest : public EngineFixture {
protected:
    // The base fixture, with its clock and runtime, is complete before this initialiser runs, so
    // the object is created in a live runtime.
    Sequencer* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
};

TEST_F(CoroutineTest, RealTimeWaitsIgnoreATimeScaleOfZeroWhileGameTimeWaitsStop) {
    Time::SetTimeScale(0);
    seq->StartCoroutine(seq->RealTimeWait(1.0f));
    seq->StartCoroutine(seq->GameTimeWait(1.0f));
    // 70 frames are about 1.17 s of real time, past the 1 s wait, while game time stands at 0.
    Frames(70, 1.0 / 60.0);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    Frames(70, 1.0 / 60.0);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(CoroutineTest, WaitsEndInTheFirstFrameAtOrPastTheirTime) {
    seq->StartCoroutine(seq->GameTimeWait(0.5f));
    Frames(29, 1.0 / 60.0);  // 0.483 s
    EXPECT_TRUE(seq->steps.empty());
    Frame(1.0 / 60.0);  // 0.5 s
    EXPECT_EQ(seq->steps.size(), 1u);
}

TEST_F(CoroutineTest, ASequenceStopsWhenItsObjectIsDeactivated) {
    Coroutine running = seq->StartCoroutine(seq->Ticker());
    EXPECT_EQ(seq->steps.size(), 1u) << "runs until its first wait at once";
    Frames(2);
    EXPECT_EQ(seq->steps.size(), 3u);
    seq->gameObject()->SetActive(false);
    // Deactivation ends the sequence at once, before another frame runs.
    EXPECT_FALSE(running.IsRunning());
    Frames(3);
    seq->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(seq->steps.size(), 3u) << "a stopped sequence never resumes";
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefused) {
    seq->gameObject()->SetActive(false);
    Coroutine c = seq->StartCoroutine(seq->Ticker());
    EXPECT_FALSE(c);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "inactive"));
}

TEST_F(CoroutineTest, StopByHandleAndStopAll) {
    Coroutine a = seq->StartCoroutine(seq->Ticker());
    Coroutine b = seq->StartCoroutine(seq->RealTimeWait(0.1f));
    seq->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    seq->StopAllCoroutines();
    // 20 frames are about 0.33 s, past the 0.1 s wait, so "real" would show up if that sequence
    // were still alive.
    Frames(20);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"tick"}));
}

TEST_F(CoroutineTest, AwaitingAnotherSequenceRunsItToItsEnd) {
    seq->StartCoroutine(seq->Parent());
    Frames(3);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"parent-start", "child-start"}));
    seq->flag = true;
    // One frame carries both: the child's wait ends, and the parent goes on in the same frame.
    Frame();
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_EQ(seq->RunningCoroutineCount(), 0u);
}

TEST_F(CoroutineTest, EndOfFrameWaitsResumeInTheSameFrame) {
    seq->StartCoroutine(seq->EndOfFrame());
    Frame();
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"end-of-frame"}));
}

TEST_F(CoroutineTest, AFailingSequenceIsLoggedAndEnds) {
    Coroutine c = seq->StartCoroutine(seq->Fails());
    Frames(2);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "sequence failed"));
}

TEST_F(CoroutineTest, DestroyingTheOwnerEndsItsSequences) {
    seq->StartCoroutine(seq->Ticker());
    Destroy(seq->gameObject());
    // Destroy takes effect at the end of the first of these frames, so the other two run with the
    // component gone.
    Frames(3);  // the sequence must not resume on a freed component (ASan watches)
    SUCCEED();
}

TEST_F(CoroutineTest, InvokeAndInvokeRepeatingRunOnGameTime) {
    int once = 0, repeated = 0;
    seq->Invoke(
        "once", [&] { ++once; }, 0.5f);
    seq->InvokeRepeating(
        "tick", [&] { ++repeated; }, 0.1f, 0.2f);
    Frames(30, 1.0 / 60.0);  // 0.5 s: fired at 0.1, 0.3, 0.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_TRUE(seq->IsInvoking("tick"));
    seq->CancelInvoke("tick");
    // Another 0.5 s, in which the repeating call would have fired at 0.7 and 0.9 had it not been
    // cancelled.
    Frames(30);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(seq->IsInvoking());
}

TEST_F(CoroutineTest, ARepeatingCallFiresAtMostOnceInALongFrame) {
    int fired = 0;
    seq->InvokeRepeating(
        "r", [&] { ++fired; }, 0.0f, 0.01f);
    // 0.3 s spans about 30 periods of 0.01 s, yet the missed ones are not made up within the
    // frame.
    Frame(0.3);
    EXPECT_EQ(fired, 1);
}

}  // namespace
