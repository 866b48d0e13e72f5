/*
 * Exercises the object pool through PoolManager: spawning from prefabs, despawning, and what
 * happens to objects that no pool owns. Prefabs here are builder functions, so counting their runs
 * tells a new copy from a reused one. Delayed despawns are driven by Frame, which advances the
 * manual clock and then ticks the runtime.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/gui/RectTransform.h"
#include "pooling/AutoDespawn.h"
#include "pooling/GameobjectExtension.h"
#include "pooling/PoolAsset.h"
#include "pooling/PoolManager.h"

namespace {

class PoolingTest : public ::testing::Test {
protected:
    PoolingTest() {
        Engine::Log::SetStderrEnabled(false);
        // Created in the body because the runtime member has to exist before any game object.
        manager = Engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    }
    ~PoolingTest() override { Engine::Log::SetStderrEnabled(true); }

    void Frame(double dt = 0.1) {
        clock.Advance(dt);
        runtime.Tick();
    }
    // A list item: a rect transform and the pool element, as list templates have.
    static Engine::Prefab ItemPrefab(const char* name) {
        // The builder captures the name as a bare pointer, so the text must outlive the prefab;
        // the tests pass literals. Reusing a parked copy does not run the builder and leaves built
        // unchanged.
        return Engine::Prefab(name, [name](Engine::GameObject* parent) {
            Engine::GameObject* item = Engine::GameObject::Create(name, parent);
            item->AddComponent<UI::RectTransform>();
            item->AddComponent<PoolElement>();
            ++built;
            return item;
        });
    }

    static inline int built = 0;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::ScopedLogCapture log;
    PoolManager* manager;
};

TEST_F(PoolingTest, AListReopenedAfterDespawningReusesItsItems) {
    // The counter is static and carries over between tests, so it is reset before exact counts are
    // compared.
    built = 0;
    Engine::Prefab card = ItemPrefab("Card");
    Engine::Prefab door = ItemPrefab("Door");
    Engine::GameObject* list = Engine::GameObject::Create("List");
    list->AddComponent<UI::RectTransform>();

    std::vector<Engine::GameObject*> first;
    for (int i = 0; i < 5; ++i) first.push_back(manager->SpawnObject(&card));
    // Moved under the list first, so that despawning has to take the items out of it again.
    for (auto* item : first) GameobjectExtension::SetParent(item, list);
    EXPECT_EQ(built, 5);
    for (auto* item : first) manager->DespawnObject(item);
    for (auto* item : first) {
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->parent(), manager->poolDestroy->gameObject()) << "parked under the pool";
    }

    std::vector<Engine::GameObject*> second;
    // Four of the five parked cards go out again and one stays idle. The door spawned below must
    // still build a sixth object instead of taking that card.
    for (int i = 0; i < 4; ++i) second.push_back(manager->SpawnObject(&card));
    EXPECT_EQ(built, 5) << "no new items for a list that needs no more than before";
    for (auto* item : second) {
        EXPECT_TRUE(item->activeSelf());
        EXPECT_NE(std::find(first.begin(), first.end(), item), first.end());
    }
    manager->SpawnObject(&door);
    EXPECT_EQ(built, 6) << "copies are reused only for their own template";
}

TEST_F(PoolingTest, MissingTemplatesAndForeignObjects) {
    EXPECT_EQ(manager->SpawnObject(nullptr), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "[error]Cant spawn, Missing prefab"));

    Engine::GameObject* stranger = Engine::GameObject::Create("Stranger");
    manager->DespawnObject(stranger);
    EXPECT_FALSE(stranger->activeSelf()) << "an object no pool owns is only deactivated";
    EXPECT_EQ(stranger->parent(), nullptr);

    Engine::Prefab keeper = ItemPrefab("Keeper");
    Engine::GameObject* kept = manager->SpawnDontDestroy(&keeper);
    // A copy from the surviving pool is switched off but stays listed as spawned, so it is not
    // handed out again.
    manager->DespawnObject(kept);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_TRUE(manager->poolDontDestroy->IsSpawned(kept)) << "never returned to the surviving pool";

    PoolAsset asset;
    asset.poolDataList.push_back({PoolType::SmokeFx, &keeper});
    EXPECT_EQ(asset.GetPoolElement(PoolType::SmokeFx), &keeper);
    // A type without an entry gives null and logs an error that names the type.
    EXPECT_EQ(asset.GetPoolElement(PoolType::Explosion_6), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Missing Prefab of Explosion_6!!!"));
}

TEST_F(PoolingTest, DespawnSelfRunsOnRealTimeEvenWhenTheGameIsPaused) {
    Engine::Prefab card = ItemPrefab("Card");
    Engine::GameObject* now = manager->SpawnObject(&card);
    now->GetComponent<PoolElement>()->DespawnSelf(0);
    EXPECT_FALSE(now->activeSelf()) << "no delay: at once";

    Engine::GameObject* later = manager->SpawnObject(&card);
    // Scaled time now stands still, so only real time can end the 0.5 s delay: 0.3 s is too early,
    // 0.6 s is past it.
    Engine::Time::SetTimeScale(0);
    later->GetComponent<PoolElement>()->DespawnSelf(0.5f);
    Frame(0.3);
    EXPECT_TRUE(later->activeSelf());
    Frame(0.3);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_FALSE(manager->poolDestroy->IsSpawned(later));
    // The scale is set through a static call, so it is put back before the test goes on.
    Engine::Time::SetTimeScale(1);

    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    auto* element = loose->AddComponent<PoolElement>();
    element->DespawnSelf();
    // The object is only marked at this point, so it can still be read before the next tick.
    EXPECT_TRUE(loose->IsMarkedForDestroy()) << "without a pool it is destroyed";
}

TEST_F(PoolingTest, AutoDespawnGivesItselfBackAfterItsLifetimeEachTimeItIsEnabled) {
    Engine::Prefab spark("Spark", [](Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create("Spark", parent);
        go->AddComponent<AutoDespawn>();
        return go;
    });
    Engine::GameObject* first = manager->SpawnObject(&spark);
    Frame(0.1);
    EXPECT_TRUE(first->activeSelf());
    // The component keeps its default lifetime, which has to end between 0.1 and 0.25 s for these
    // checks to hold.
    Frame(0.15);
    EXPECT_FALSE(first->activeSelf());
    Engine::GameObject* again = manager->SpawnObject(&spark);
    EXPECT_EQ(again, first);
    // The same object needs a full lifetime again, which shows that its countdown restarts on each
    // spawn.
    Frame(0.25);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(PoolingTest, SetParentKeepsTheLocalLayout) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    auto* parentRect = parent->AddComponent<UI::RectTransform>();
    parentRect->SetAnchoredPosition({300, 200});
    parentRect->SetLocalScale({2, 2, 1});
    Engine::GameObject* item = Engine::GameObject::Create("Item");
    auto* rect = item->AddComponent<UI::RectTransform>();
    rect->SetLocalPosition({10, 0});
    rect->SetLocalRotation(15);
    // Keeping the world placement instead would turn the local scale into 0.5 under this parent's
    // scale of 2. The checks expect position, rotation and scale to stay as they were set locally.
    GameobjectExtension::SetParent(item, parent);
    EXPECT_EQ(item->parent(), parent);
    EXPECT_FLOAT_EQ(rect->localPosition().x, 10);
    EXPECT_FLOAT_EQ(rect->localPosition().y, 0);
    EXPECT_FLOAT_EQ(rect->localRotation(), 15);
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
}

}  // namespace
