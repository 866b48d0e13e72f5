/*
 * Tests a scope that holds coroutines, delayed calls, event connections and killable handles, and
 * cuts them on Cancel or when it is destroyed. A Worker owns a scope and a list of steps; the
 * callbacks append to that list, so the tests can compare what ran and in which order.
 * StartOneOfEach fills a scope, after which a test cancels or destroys it, or steps frames past
 * the half-second delays. Other tests cover bound callbacks, claims and handles to single
 * invocations.
 */
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

// A killable handle of the kind the tweening library returns, on a shared state so that
// copies see one another's kill.
struct FakeHandle {
    std::shared_ptr<int> state = std::make_shared<int>(0);  // 0 running, 1 killed, 2 ended
    void Kill() {
        // An ended handle stays at 2, so a test can tell being killed from ending.
        if (*state == 0) *state = 1;
    }
    bool IsActive() const { return *state == 0; }
};
// Both answers of the concept are checked, so one that accepted every type would fail to compile
// here.
static_assert(Killable<FakeHandle>);
static_assert(!Killable<int>);

class Worker : public Component {
    ENGINE_TYPE("Test.ScopeWorker")
public:
    std::vector<std::string> steps;
    TaskScope scope;
    bool cancelInside = false;

    // The text is taken by value so that the coroutine keeps its own copy while suspended; a
    // reference to the caller's temporary would dangle.
    IEnumerator After(float seconds, std::string what) {
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back(what);
    }
    // Never ends by itself, so it stops only when something cuts it. With cancelInside set it
    // cancels the scope that runs it, then goes on to the co_await and is not resumed.
    IEnumerator Ticker() {
        for (;;) {
            steps.push_back("tick");
            if (cancelInside) scope.Cancel();
            co_await NextFrame();
        }
    }
};

class TaskScopeTest : public EngineFixture {
protected:
    Worker* worker = GameObject::Create("worker")->AddComponent<Worker>();
    Event<int> event;
    // Initialised from worker, so it must be declared after it. It dangles once worker is
    // destroyed, which is why the test that destroys worker looks at the other object's steps.
    std::vector<std::string>& steps = worker->steps;

    // One item of every kind, all held by scope; each notes its name when it runs.
    void StartOneOfEach(TaskScope& scope, FakeHandle& handle) {
        scope.StartCoroutine(*worker, worker->After(0.5f, "sequence"));
        scope.Invoke(
            *worker, "Once", [this] { steps.push_back("invoke"); }, 0.5f);
        scope.InvokeRepeating(
            *worker, "Often", [this] { steps.push_back("repeat"); }, 0.5f, 0.5f);
        scope.Add(event.Subscribe([this](int) { steps.push_back("event"); }));
        scope.Add(handle);
    }
};

TEST_F(TaskScopeTest, CancelCutsEveryKindOfWork) {
    FakeHandle handle;
    StartOneOfEach(worker->scope, handle);
    // One sequence, two invokes, one connection and one handle make five.
    EXPECT_EQ(worker->scope.Count(), 5u);

    worker->scope.Cancel();
    event.Raise(1);
    Frames(120);  // two seconds: every item would have run by now

    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(*handle.state, 1) << "the handle was killed";
    EXPECT_EQ(worker->scope.Count(), 0u);
    EXPECT_EQ(event.SubscriberCount(), 0u);
    // The component is asked as well as the scope, since an empty scope alone would not show that
    // the work was taken off its owner.
    EXPECT_FALSE(worker->IsInvoking());
    EXPECT_EQ(worker->RunningCoroutineCount(), 0u);
}

TEST_F(TaskScopeTest, WorkOutsideTheScopeGoesOn) {
    FakeHandle handle;
    StartOneOfEach(worker->scope, handle);
    worker->StartCoroutine(worker->After(0.5f, "own sequence"));
    worker->Invoke(
        "Own", [this] { steps.push_back("own invoke"); }, 0.5f);
    worker->scope.Cancel();
    Frames(40);
    // Both are due at 0.5 s and the sequence was started first, yet the invoke comes first: within
    // a frame delayed calls run before waiting sequences resume.
    EXPECT_EQ(steps, (std::vector<std::string>{"own invoke", "own sequence"}));
}

TEST_F(TaskScopeTest, DestroyingTheScopeCutsItsWork) {
    FakeHandle handle;
    {
        TaskScope scope;
        StartOneOfEach(scope, handle);
    }
    event.Raise(1);
    Frames(60);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(*handle.state, 1);
}

TEST_F(TaskScopeTest, AScopeOnAComponentThatIsDestroyedCutsItsWorkOnOtherObjects) {
    auto* other = GameObject::Create("other")->AddComponent<Worker>();
    // The work runs on other, which stays alive, so the end of worker's object can stop it only
    // through the scope that is destroyed with it.
    worker->scope.StartCoroutine(*other, other->After(0.5f, "sequence"));
    worker->scope.Invoke(
        *other, "Once", [other] { other->steps.push_back("invoke"); }, 0.5f);
    DestroyImmediate(worker->gameObject());
    Frames(60);
    EXPECT_TRUE(other->steps.empty());
}

TEST_F(TaskScopeTest, FinishedItemsAreDroppedAndNotCut) {
    FakeHandle ended;
    *ended.state = 2;
    worker->scope.Add(ended);
    EXPECT_EQ(worker->scope.Count(), 0u) << "an item that has ended already is not held";

    FakeHandle running;
    worker->scope.Add(running);
    worker->scope.StartCoroutine(*worker, worker->After(0.1f, "sequence"));
    worker->scope.Invoke(
        *worker, "Once", [this] { steps.push_back("invoke"); }, 0.1f);
    EXPECT_EQ(worker->scope.Count(), 3u);
    Frames(12);
    *running.state = 2;  // the tween ended on its own
    EXPECT_EQ(steps, (std::vector<std::string>{"invoke", "sequence"}));
    // No Cancel has been called yet: finished items leave the count by themselves, and the handle
    // does so as soon as IsActive turns false.
    EXPECT_EQ(worker->scope.Count(), 0u);
    worker->scope.Cancel();
    EXPECT_EQ(*running.state, 2) << "an ended item is not cut";
}

TEST_F(TaskScopeTest, ManyShortItemsDoNotPileUp) {
    for (int i = 0; i < 1000; ++i) {
        FakeHandle handle;
        worker->scope.Add(handle);
        // The kill goes through the local copy; the scope's copy sees it because the two share
        // their state.
        handle.Kill();
    }
    EXPECT_EQ(worker->scope.Count(), 0u);
    worker->scope.Cancel();
}

TEST_F(TaskScopeTest, CancellingFromInsideItsOwnCallbacksIsSafe) {
    // From a sequence of the scope.
    worker->scope.StartCoroutine(*worker, worker->Ticker());
    worker->scope.Invoke(
        *worker, "Once", [this] { steps.push_back("invoke"); }, 0.1f);
    // Set after the sequence has started. Its first tick ran inside StartCoroutine with the flag
    // still false, the second tick cancels, and the invoke due at 0.1 s is cut with it.
    worker->cancelInside = true;
    Frames(20);
    EXPECT_EQ(steps, (std::vector<std::string>{"tick", "tick"}));

    // From an invoke and from an event handler of the scope.
    steps.clear();
    // The first call, at 0.1 s, cuts its own repetition, the event handler and the sequence due at
    // 0.5 s. The later Raise therefore finds no handler, and one "cancel" is all that is left.
    worker->scope.InvokeRepeating(
        *worker, "Cancel",
        [this] {
            steps.push_back("cancel");
            worker->scope.Cancel();
        },
        0.1f, 0.1f);
    worker->scope.Add(event.Subscribe([this](int) {
        steps.push_back("event");
        worker->scope.Cancel();
    }));
    worker->scope.StartCoroutine(*worker, worker->After(0.5f, "late"));
    Frames(60);
    event.Raise(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"cancel"}));

    // From a cut that starts new work in the scope: the new work is cut as well.
    steps.clear();
    // The held function is the cut itself, so it runs in the middle of the Cancel below. It adds
    // an invoke and cancels again, which tries both a nested cancel and work that arrives during
    // one.
    worker->scope.Hold(
        [this] {
            worker->scope.Invoke(
                *worker, "Started by a cut", [this] { steps.push_back("started by a cut"); }, 0.1f);
            worker->scope.Cancel();
        },
        nullptr);
    worker->scope.Cancel();
    Frames(20);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(worker->scope.Count(), 0u);
}

TEST_F(TaskScopeTest, AScopeWorksAgainAfterACancel) {
    FakeHandle first;
    StartOneOfEach(worker->scope, first);
    worker->scope.Cancel();
    // The round starts at 0 and goes up by one with the cancel.
    EXPECT_EQ(worker->scope.Round(), 1u);

    FakeHandle second;
    StartOneOfEach(worker->scope, second);
    event.Raise(1);
    Frames(35);  // 0.58 s
    // The event is raised before any frame runs. At 0.5 s the two invokes follow in the order they
    // were started, then the sequence; the next repeat would be due at 1.0 s, beyond the 35
    // frames.
    EXPECT_EQ(steps, (std::vector<std::string>{"event", "invoke", "repeat", "sequence"}));
    EXPECT_EQ(*second.state, 0);
    EXPECT_EQ(worker->scope.Count(), 3u) << "the repeated call, the connection and the handle";
    worker->scope.Cancel();
    EXPECT_EQ(*second.state, 1);
}

TEST_F(TaskScopeTest, BoundCallbacksRunOnlyInTheirRound) {
    std::function<void()> early = worker->scope.Bind([this] { steps.push_back("early"); });
    // Wrapped in std::function first, which gives Bind a signature with a parameter to work from.
    std::function<void(const std::string&)> answer = worker->scope.Bind(
        std::function<void(const std::string&)>([this](const std::string& s) { steps.push_back(s); }));
    answer("answered");
    worker->scope.Cancel();
    // Bound after the cancel, so it belongs to round 1 and runs, while early and answer belong to
    // round 0 and have gone silent.
    std::function<void()> late = worker->scope.Bind([this] { steps.push_back("late"); });
    early();
    answer("too late");
    late();
    EXPECT_EQ(steps, (std::vector<std::string>{"answered", "late"}));

    auto scope = std::make_unique<TaskScope>();
    std::function<void()> orphan = scope->Bind([this] { steps.push_back("orphan"); });
    scope.reset();
    // The scope has been freed by now, so the callback must find out that its round is over
    // without reading the scope.
    orphan();
    EXPECT_EQ(steps.size(), 2u) << "a callback outliving its scope does nothing";
}

TEST_F(TaskScopeTest, AClaimHoldsUntilReleasedOrCancelled) {
    TaskScope& scope = worker->scope;
    EXPECT_TRUE(scope.Claim("start"));
    EXPECT_FALSE(scope.Claim("start")) << "a second tap while the first is carried out";
    EXPECT_TRUE(scope.Claim("other")) << "claims are per key";
    scope.Release("start");
    EXPECT_TRUE(scope.Claim("start"));
    scope.Cancel();
    EXPECT_FALSE(scope.IsClaimed("start"));
    EXPECT_FALSE(scope.IsClaimed("other"));
    EXPECT_TRUE(scope.Claim("start"));
}

TEST_F(TaskScopeTest, ASequenceRefusedOnAnInactiveObjectIsNotHeld) {
    worker->gameObject()->SetActive(false);
    Coroutine c = worker->scope.StartCoroutine(*worker, worker->Ticker());
    EXPECT_FALSE(c);
    EXPECT_EQ(worker->scope.Count(), 0u);
}

TEST_F(TaskScopeTest, AnInvocationHandleCancelsOnlyItsOwnCall) {
    // Both calls share a name, so only the handle can tell them apart; cancelling a must leave b
    // pending.
    Invocation a = worker->Invoke(
        "Same", [this] { steps.push_back("a"); }, 0.1f);
    Invocation b = worker->Invoke(
        "Same", [this] { steps.push_back("b"); }, 0.1f);
    EXPECT_TRUE(a.IsPending());
    worker->CancelInvoke(a);
    EXPECT_FALSE(a.IsPending());
    EXPECT_TRUE(b.IsPending());
    Frames(10);
    EXPECT_EQ(steps, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(b.IsPending()) << "a call that ran once is no longer pending";
}

}  // namespace
