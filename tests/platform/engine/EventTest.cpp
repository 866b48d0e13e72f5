/*
 * Checks how an event delivers a raise: a throwing handler is logged and passed over, changes to
 * the subscribers during a raise take effect at a set time, and a connection ends with its owner
 * or its event. Handlers write to a local list or counter that the test compares after raising. A
 * ScopedConnection cuts its handler on leaving scope; a plain Connection does not.
 */
#include "platform/engine/Event.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTest {
namespace {

using Engine::Connection;
using Engine::Event;
using Engine::ScopedConnection;

class EventTest : public EngineFixture {};

TEST_F(EventTest, AThrowingHandlerIsLoggedUnderTheEventsNameAndTheOthersStillRun) {
    Event<int, const std::string&> changed{"Test.changed"};
    std::vector<std::string> seen;
    ScopedConnection first =
        changed.Subscribe([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    ScopedConnection throwing =
        changed.Subscribe([](int, const std::string&) { throw std::runtime_error("bad handler"); });
    ScopedConnection last =
        changed.Subscribe([&](int n, const std::string& s) { seen.push_back("c" + std::to_string(n) + s); });
    changed.Raise(1, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "c1x"}));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "bad handler in Test.changed"));
}

TEST_F(EventTest, HandlersCutOrAddedDuringARaiseWaitForTheRightRaise) {
    Event<> ping;
    std::vector<std::string> seen;
    // Declared before the first handler, which captures it by reference and cuts it before its
    // turn comes.
    Connection second;
    std::vector<ScopedConnection> added;
    ScopedConnection first = ping.Subscribe([&] {
        seen.push_back("first");
        second.Disconnect();
        // Subscribed in the middle of a raise, this handler first runs at the next one.
        added.emplace_back(ping.Subscribe([&] { seen.push_back("added"); }));
    });
    second = ping.Subscribe([&] { seen.push_back("second"); });
    ping.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(second.Connected());

    seen.clear();
    first.Disconnect();
    ping.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"added"}));
    {
        ScopedConnection scoped = ping.Subscribe([&] { seen.push_back("scoped"); });
        EXPECT_EQ(ping.SubscriberCount(), 2u);
    }
    EXPECT_EQ(ping.SubscriberCount(), 1u);
}

TEST_F(EventTest, AnOwnersDeathOrTheEventsEndCutsTheConnection) {
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Recorder>(&journal);
    int calls = 0;
    Connection loose;
    {
        Event<> done;
        Connection owned = done.Subscribe(Engine::Ref<Engine::Component>(owner), [&] { ++calls; });
        // Adds 10 where the owned handler adds 1, so a total of 10 shows that only this one ran.
        loose = done.Subscribe([&] { calls += 10; });
        Engine::DestroyImmediate(owner->gameObject());
        EXPECT_EQ(done.SubscriberCount(), 1u);
        done.Raise();
        EXPECT_EQ(calls, 10);
        EXPECT_TRUE(loose.Connected());
    }
    EXPECT_FALSE(loose.Connected()) << "an event that is gone has no subscribers";
}

}  // namespace
}  // namespace EngineTest
