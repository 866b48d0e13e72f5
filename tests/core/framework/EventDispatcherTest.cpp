/*
 * Checks the event bus from creation to teardown. Each test builds its own CoreTestScene,
 * registers callbacks under an EventID, posts to that id and then reads a captured counter or
 * string to see who ran and in what order. The bus comes into being on the first Instance call and
 * goes away with its scene, so HasInstance has to be asked before Instance. The extension tests
 * add an owning object whose lifetime decides whether its callback still runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestScene.h"
#include "core/framework/EventDispatcherExtension.h"

using Engine::GameObject;

TEST(EventDispatcher, IsCreatedOnDemandWithItsName) {
    CoreTestScene world;
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher* bus = EventDispatcher::Instance();
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_EQ(bus->gameObject()->name(), "Singleton - EventDispatcher");
    EXPECT_EQ(EventDispatcher::Instance(), bus);
}

TEST(EventDispatcher, CallsInRegistrationOrderWithTheArgument) {
    CoreTestScene world;
    std::vector<std::string> calls;
    // The cast throws unless the payload holds exactly an int, so this callback also checks that
    // -1 arrives with its type unchanged.
    EventCallback a = [&](const std::any& p) { calls.push_back("a" + std::to_string(std::any_cast<int>(p))); };
    EventCallback b = [&](const std::any& p) { calls.push_back(p.has_value() ? "b?" : "b"); };
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::SwitchPage, a);
    // A repeated registration is kept, not merged: one post gives "a-1" twice.
    bus->RegisterListener(EventID::SwitchPage, a);
    bus->RegisterListener(EventID::HideBottomNav, b);
    bus->PostEvent(EventID::SwitchPage, -1);
    bus->PostEvent(EventID::HideBottomNav);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-1", "a-1", "b"}));
}

TEST(EventDispatcher, RemovingEveryCallbackDeletesTheEntryOnTheNextPost) {
    CoreTestScene world;
    int calls = 0;
    EventCallback count = [&](const std::any&) { ++calls; };
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::SendMessage, count);
    bus->RegisterListener(EventID::SendMessage, count);
    // One removal undoes one registration, so of the two counts a single one remains for the next
    // post.
    bus->RemoveListener(EventID::SendMessage, count);
    bus->PostEvent(EventID::SendMessage);
    EXPECT_EQ(calls, 1);

    bus->RemoveListener(EventID::SendMessage, count);
    // Removing the last callback leaves an empty entry behind; the following post is what drops
    // it.
    EXPECT_TRUE(bus->HasEntry(EventID::SendMessage));
    bus->PostEvent(EventID::SendMessage);
    EXPECT_FALSE(bus->HasEntry(EventID::SendMessage));
    bus->PostEvent(EventID::SendMessage);
    bus->RemoveListener(EventID::OpenCallScene, count);  // no entry: silent
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(world.log->Entries().empty());
}

TEST(EventDispatcher, RemoveTakesOutTheLastRegistrationOfThatCallback) {
    CoreTestScene world;
    std::string calls;
    EventCallback a = [&](const std::any&) { calls += "a"; };
    EventCallback b = [&](const std::any&) { calls += "b"; };
    auto* bus = EventDispatcher::Instance();
    for (auto* c : {&a, &b, &a, &b}) bus->RegisterListener(EventID::FadeInUI, *c);
    // The list is a, b, a, b. Taking out the later a leaves a, b, b; taking out the first would
    // give "bab".
    bus->RemoveListener(EventID::FadeInUI, a);
    bus->PostEvent(EventID::FadeInUI);
    EXPECT_EQ(calls, "abb");
}

TEST(EventDispatcher, EachSceneStartsWithAnEmptyBus) {
    CoreTestScene world;
    world.AddScene("Home", [](Engine::Scene&) {});
    world.AddScene("Letter", [](Engine::Scene&) {});
    world.Load("Home");
    int calls = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::ChangeEnvelope, [&](const std::any&) { ++calls; });
    world.Load("Letter");
    // The bus belonged to Home and went with it. The Instance call below builds a new one without
    // the old listener, so calls stays 0.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher::Instance()->PostEvent(EventID::ChangeEnvelope);
    EXPECT_EQ(calls, 0);
}

TEST(EventDispatcherExtension, ListenerObjectThatIsGoneIsNotCalled) {
    CoreTestScene world;
    GameObject* page = GameObject::Create("Page");
    int calls = 0;
    EventDispatcherExtension::RegisterListener(page, EventID::SwitchPage, [&](const std::any&) { ++calls; });
    EventDispatcherExtension::PostEvent(page, EventID::SwitchPage, 1);
    Engine::Destroy(page);
    world.Frame();
    // A null sender can still post. This post skips the callback of the destroyed page and also
    // drops the entry left empty.
    EventDispatcherExtension::PostEvent(nullptr, EventID::SwitchPage, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(EventDispatcher::Instance()->HasEntry(EventID::SwitchPage));
}

TEST(EventDispatcher, SecondDispatcherRemovesItself) {
    CoreTestScene world;
    EventDispatcher* bus = EventDispatcher::Instance();
    GameObject* extra = GameObject::Create("Extra");
    extra->AddComponent<EventDispatcher>();
    world.Frame();
    EXPECT_EQ(EventDispatcher::Instance(), bus);
    EXPECT_EQ(Engine::FindObjectsOfType<EventDispatcher>().size(), 1u);
}

TEST(EventDispatcher, CallbackThatThrowsStopsTheRestOfThatPost) {
    CoreTestScene world;
    std::string calls;
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::DeleteMyVideo, [&](const std::any&) { calls += "a"; });
    bus->RegisterListener(EventID::DeleteMyVideo, [&](const std::any&) -> void { throw std::runtime_error("boom"); });
    bus->RegisterListener(EventID::DeleteMyVideo, [&](const std::any&) { calls += "c"; });
    // The exception reaches the poster, and callbacks registered after the throwing one are
    // skipped, so "c" is not added.
    EXPECT_THROW(bus->PostEvent(EventID::DeleteMyVideo), std::runtime_error);
    EXPECT_EQ(calls, "a");
}
