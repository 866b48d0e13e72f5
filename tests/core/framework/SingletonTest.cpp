/*
 * Pins down how the singleton bases find, create, keep and lose their instance. The small classes
 * at the top each derive from one base; the tests call Instance at chosen moments around scene
 * loads, frames and destruction, then check the object count, the scene it lives in and the exact
 * log text. Log switches and the prefab registry are static state that outlives a CoreTestScene,
 * so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/framework/MonoSingleton.h"
#include "core/framework/SingletonBind.h"
#include "core/framework/SingletonFree.h"
#include "core/framework/SingletonResourcesPrefab.h"
#include "core/framework/SingletonScriptable.h"

using Engine::GameObject;

namespace Probe {
class Manager : public MonoSingleton<Manager> {
    ENGINE_TYPE("Probe.Manager")
public:
    // Counts calls instead of setting a flag, because the base can run this more than once on the
    // same object.
    void Initiate() override { ++initiated; }
    int initiated = 0;
};
}  // namespace Probe

// Reads the manager in its own Awake, before the manager created after it has woken.
class EarlyReader : public Engine::Component {
    ENGINE_TYPE("EarlyReader")
public:
    Probe::Manager* seen = nullptr;

protected:
    void Awake() override { seen = Probe::Manager::Instance(); }
};

class HUD : public Brix::SingletonBind<HUD> {
    ENGINE_TYPE("HUD")
};
// The expected messages and object names below use only the part after the dot, so "Brix.Keeper"
// shows up as "Keeper", while the MonoSingleton message keeps the full "Probe.Manager".
class Keeper : public Brix::SingletonBindAlive<Keeper> {
    ENGINE_TYPE("Brix.Keeper")
};
class Helper : public Brix::SingletonFreeAlive<Helper> {
    ENGINE_TYPE("Brix.Helper")
};
class Console : public Brix::SingletonResourcesPrefab<Console> {
    ENGINE_TYPE("Brix.Console")
};
class Settings : public Brix::SingletonScriptable<Settings> {
    ENGINE_TYPE("Brix.Settings")
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};
class Table : public Brix::SingletonResourcesScriptable<Table> {
    ENGINE_TYPE("Brix.Table")
public:
    // Marks the data, so that a copy can be told from the shared asset it came from.
    int rows = 0;
};

TEST(MonoSingleton, LookupBeforeAnyInstanceCreatesOneTemporaryObject) {
    CoreTestScene world;
    Probe::Manager* manager = Probe::Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Temp Instance of Probe.Manager");
    EXPECT_EQ(manager->initiated, 1);
    EXPECT_EQ(Probe::Manager::Instance(), manager);
    EXPECT_EQ(Engine::FindObjectsOfType<Probe::Manager>().size(), 1u);
    // The second and third lookups find the object already made, so the message is logged once and
    // Initiate is not run again.
    EXPECT_EQ(world.log->Count("No instance of Probe.Manager, a temporary one is created."), 1);
    EXPECT_EQ(manager->initiated, 1);
}

TEST(MonoSingleton, LookupBeforeTheCreationStepRunsInitiatesTwice) {
    CoreTestScene world;
    EarlyReader* reader = nullptr;
    Probe::Manager* manager = nullptr;
    world.AddScene("Game", [&](Engine::Scene&) {
        // Creation order matters: the reader must come first so that its Awake asks for the
        // manager before the manager's own creation step has run.
        reader = GameObject::Create("Reader")->AddComponent<EarlyReader>();
        manager = GameObject::Create("Manager")->AddComponent<Probe::Manager>();
    });
    world.Load("Game");
    EXPECT_EQ(reader->seen, manager);
    // One call comes from the reader's early lookup and one from the manager's own creation step.
    // An Initiate override therefore has to tolerate running twice on one object.
    EXPECT_EQ(manager->initiated, 2);
    EXPECT_EQ(Engine::FindObjectsOfType<Probe::Manager>().size(), 1u);
    EXPECT_FALSE(world.log->Contains("a temporary one is created"));
}

TEST(MonoSingleton, DestroyedInstanceIsFoundAgainOrRecreated) {
    CoreTestScene world;
    Probe::Manager* first = Probe::Manager::Instance();
    Engine::Destroy(first->gameObject());
    // The frame lets the destruction finish; the next lookup then has to create a second temporary
    // object, which brings the message count to 2.
    world.Frame();
    Probe::Manager* second = Probe::Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<Probe::Manager>().size(), 1u);
    EXPECT_EQ(world.log->Count("No instance of Probe.Manager, a temporary one is created."), 2);
}

TEST(SingletonBind, InstanceAfterItsSceneIsUnloadedIsNullUntilTheSceneReturns) {
    CoreTestScene world;
    world.AddScene("Init", [](Engine::Scene&) {});
    world.AddScene("Game", [](Engine::Scene&) { GameObject::Create("HUD")->AddComponent<HUD>(); });
    world.Load("Game");
    HUD* first = HUD::Instance();
    ASSERT_NE(first, nullptr);
    // Taken while the object is alive, since a raw pointer could not tell later that the HUD is
    // gone.
    Engine::Ref<HUD> firstRef = first;

    world.Load("Init");
    EXPECT_FALSE(firstRef);
    // Empties the log so that an entry seen below can only come from the next lookup.
    world.log->Clear();
    // Once a bound instance has been lost with its scene, the lookup returns null quietly. This
    // differs from a type that was never in a scene, which logs an error.
    EXPECT_EQ(HUD::Instance(), nullptr);
    // No search happened: a failed search always logs its error.
    EXPECT_TRUE(world.log->Entries().empty());

    world.Load("Game");
    HUD* second = HUD::Instance();
    ASSERT_NE(second, nullptr);
    // Compares ids rather than addresses, because a new HUD may be allocated where the old one
    // was.
    EXPECT_NE(Engine::Ref<HUD>(second).id(), firstRef.id());
}

TEST(SingletonBind, MissingFromTheSceneLogsAndReturnsNull) {
    CoreTestScene world;
    EXPECT_EQ(HUD::Instance(), nullptr);
    EXPECT_TRUE(world.log->Contains(Engine::LogLevel::Error,
                                    "[SingletonMono][HUD] must be added to scene before run! Instance=null"));
    // A failed lookup must not leave the type marked as initialised.
    EXPECT_FALSE(HUD::Initialized());
}

TEST(SingletonBindAlive, SecondCopyFromAReloadedSceneRemovesItselfAndKeepsTheFirst) {
    CoreTestScene world;
    // The "Initialized" lines counted below are written only while this switch is on.
    Brix::Logs::Settings::CoreLogEnable = true;
    world.AddScene("Init", [](Engine::Scene&) { GameObject::Create("Keeper")->AddComponent<Keeper>(); });
    world.Load("Init");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    // Living in the keep-alive scene is what lets the first Keeper outlast the reload of Init.
    EXPECT_EQ(first->gameObject()->scene(), &world.runtime.keepAliveScene());
    EXPECT_EQ(world.log->Count("[SingletonMono][Keeper] Initialized. KeepAlive=True"), 1);

    // The scene builder runs again and makes a second Keeper. It logs one line and is gone after
    // the frame, leaving the first in place.
    world.Load("Init");
    world.Frame();
    Brix::Logs::Settings::CoreLogEnable = false;
    EXPECT_EQ(world.log->Count("[SingletonMono][Keeper] Initialized multiple times"), 1);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST(SingletonFree, LookupCreatesAnObjectNamedAfterTheType) {
    CoreTestScene world;
    Helper* helper = Helper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->gameObject()->name(), "Helper");
    EXPECT_EQ(helper->gameObject()->scene(), &world.runtime.keepAliveScene());
    EXPECT_EQ(Helper::Instance(), helper);
    // Core lines stay quiet while the core switch is off.
    EXPECT_FALSE(world.log->Contains("[SingletonMono]"));
}

TEST(SingletonResourcesPrefab, BuildsFromTheRegisteredPrefabOrReportsWhy) {
    struct Case {
        const char* name;
        bool registerPrefab;
        bool withComponent;
        const char* error;
    };
    // The rows walk through the lookup's stages: no prefab at the path, a prefab without the
    // component, and a complete one. A null error marks the row that must succeed.
    const Case cases[] = {
        {"missing", false, false, "[SingletonMono][Console] Wrong resources path: Prefabs/Console/Console!"},
        {"no component", true, false,
         "[SingletonMono][Console] Component not found in object: Prefabs/Console/Console!"},
        {"ok", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry outlives the world, so each row starts by emptying it; otherwise a prefab
        // from an earlier row would answer the lookup.
        Engine::Prefab::ClearRegistry();
        CoreTestScene world;
        if (c.registerPrefab) {
            // The builder is stored and runs after this block has ended, so it takes the flag by
            // value.
            bool with = c.withComponent;
            Engine::Prefab::Register(Engine::Prefab("Prefabs/Console/Console", [with](GameObject* parent) {
                GameObject* root = GameObject::Create("Console", parent);
                if (with) root->AddComponent<Console>();
                return root;
            }));
        }
        Console* console = Console::Instance();
        if (c.error) {
            EXPECT_EQ(console, nullptr);
            EXPECT_TRUE(world.log->Contains(Engine::LogLevel::Error, c.error));
        } else {
            ASSERT_NE(console, nullptr);
            EXPECT_EQ(console->gameObject()->name(), "Console");
            EXPECT_EQ(Console::Instance(), console);
        }
    }
    Engine::Prefab::ClearRegistry();
}

TEST(SingletonScriptable, FreshAssetIsInitialisedOnceAndDisposedOnce) {
    CoreTestScene world;
    Brix::Logs::Settings::CoreLogEnable = true;
    auto settings = Settings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->initialized, 1);
    EXPECT_EQ(Settings::Instance(), settings);
    settings->Dispose();
    // The second Dispose does nothing, which the single "Destroyed." line below confirms.
    settings->Dispose();
    Brix::Logs::Settings::CoreLogEnable = false;
    EXPECT_EQ(world.log->Count("[SingletonScriptable][Settings] Initialized."), 1);
    EXPECT_EQ(world.log->Count("[SingletonScriptable][Settings] Destroyed."), 1);
    EXPECT_NE(Settings::Instance(), settings);
}

TEST(SingletonScriptable, QuitStopsCreatingNewAssets) {
    CoreTestScene world;
    // Disposing first means the lookup after Quit would have to create an asset, and that is what
    // must be refused with null.
    Settings::Instance()->Dispose();
    world.runtime.Quit();
    EXPECT_EQ(Settings::Instance(), nullptr);
}

TEST(SingletonResourcesScriptable, CopiesTheRegisteredAssetOrLogsOnlyWhenLoggingIsOn) {
    CoreTestScene world;
    // With logging off, a missing asset gives null and no message. The same lookup is repeated
    // with logging on to show the error.
    EXPECT_EQ(Table::Instance(), nullptr);
    EXPECT_FALSE(world.log->Contains("Wrong resources path"));
    Brix::Logs::Settings::LogEnable = true;
    EXPECT_EQ(Table::Instance(), nullptr);
    Brix::Logs::Settings::LogEnable = false;
    EXPECT_TRUE(
        world.log->Contains(Engine::LogLevel::Error,
                            "[SingletonResourcesScriptable][Table] Wrong resources path: Scriptable/Table/Table!"));

    Resources::Register("Scriptable/Table/Table", [] {
        auto table = std::make_unique<Table>();
        table->rows = 3;
        return table;
    });
    Resources::Load<Table>("Scriptable/Table/Table")->rows = 99;  // the shared asset is not the copy
    // The earlier null results are not remembered: once the asset is registered, the lookup
    // succeeds.
    auto table = Table::Instance();
    ASSERT_TRUE(table);
    // The builder sets 3 and the shared asset was changed to 99, so 99 here would mean Instance
    // had handed out the shared asset itself.
    EXPECT_EQ(table->rows, 3);
    EXPECT_EQ(Table::Instance(), table);
}
