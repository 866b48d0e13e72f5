/*
 * Tests how Nocturo::DataManager finds its catalogues and data blocks and how it sets the blocks
 * up. The lookup test starts a whole AppRun and then puts empty slots into the manager's lists.
 * The set-up test builds a small scene with a single probe block, which records the calls made on
 * it in order.
 */
#include <gtest/gtest.h>

#include "core/AppRun.h"
#include "core/assets/VideoAsset.h"

namespace {

// A data block with an update step, to see the set-up order of the manager.
class VersionedData : public Tobrin::GameData {
    ENGINE_TYPE("Probe.VersionedData")
public:
    std::vector<std::string> calls;
    bool update = false;

    void LoadData() override { calls.push_back("LoadData"); }
    void NewData() override {
        calls.push_back("NewData");
        // Stores a key under the block's own name, which is what makes a block count as saved on a
        // later start.
        SettingsAccess::Store().SetInt(GetName(), 1);
    }
    bool HasUpdateData() override { return update; }
    void UpdateData() override { calls.push_back("UpdateData"); }
    void Initiate() override { calls.push_back("Initiate"); }
};

}  // namespace

TEST(GameDataManager, LooksUpCataloguesAndBlocksByExactType) {
    Engine::System::MemorySettingsStore store;
    AppRun run(store);
    run.Start();
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    // Drops the lines written during the start, so the counts below cover the lookups alone.
    run.world.log->Clear();
    EXPECT_EQ(manager->GetAsset<ScaryCharacterAsset>(), ContentCatalogues::Characters());
    EXPECT_EQ(manager->GetAsset<KnockDoorAsset>(), ContentCatalogues::Doors());
    EXPECT_EQ(manager->GetAsset<VideoAsset>(), nullptr);
    EXPECT_NE(manager->GetData<Nocturo::DataUser>(), nullptr);
    EXPECT_EQ(manager->GetData<VersionedData>(), nullptr);
    EXPECT_TRUE(run.world.log->Entries().empty()) << "a type that is simply absent is not an error";

    // An empty slot met before a match is.
    manager->assetsList.insert(manager->assetsList.begin() + 1, nullptr);
    EXPECT_EQ(manager->GetAsset<KnockDoorAsset>(), nullptr);
    EXPECT_EQ(run.world.log->Count("Missing ScriptableObject: KnockDoorAsset"), 1);
    EXPECT_EQ(manager->GetAsset<ScaryCharacterAsset>(), ContentCatalogues::Characters());
    // At the front of the list the empty slot hides every block behind it.
    manager->gameDatasList.insert(manager->gameDatasList.begin(), nullptr);
    EXPECT_EQ(manager->GetData<Nocturo::DataUser>(), nullptr);
    EXPECT_EQ(run.world.log->Count("Missing GameData: Nocturo.DataUser"), 1);

    // The manager's object lives in the scene that is kept alive, so loading another scene does
    // not remove it.
    EXPECT_EQ(manager->gameObject()->scene(), &run.world.runtime.keepAliveScene());
}

TEST(GameDataManager, SetsUpEachBlockInOrderAndReportsUpdates) {
    struct Case {
        const char* name;
        bool stored;
        bool update;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"never saved", false, false, {"LoadData", "NewData", "Initiate"}},
        {"saved", true, false, {"LoadData", "Initiate"}},
        {"saved with an update", true, true, {"LoadData", "UpdateData", "Initiate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::System::MemorySettingsStore store;
        // A key under the block's name is enough to take the saved path, on which NewData must not
        // be called.
        if (c.stored) store.SetInt("Probe.VersionedData", 1);
        Engine::ScopedService<Engine::System::ISettingsStore> provide(&store);
        CoreTestScene world;
        // Filled in by the scene builder, so it can be used only after Load.
        Engine::Ref<VersionedData> block;
        world.AddScene("Init", [&](Engine::Scene&) {
            auto* object = Engine::GameObject::Create("DataManager");
            auto* manager = object->AddComponent<Nocturo::DataManager>();
            block = object->AddComponent<VersionedData>();
            // The flag and the list have to be set while the scene is being built, because the
            // manager reads them afterwards, still within Load.
            block->update = c.update;
            manager->gameDatasList = {block.Get()};
        });
        world.Load("Init");
        EXPECT_EQ(block->calls, c.calls);
        EXPECT_EQ(world.log->Count("Probe.VersionedData has Update!!"), c.update ? 1 : 0);
        // Holds for all cases: the key was either there before the start or written by NewData.
        EXPECT_TRUE(store.HasKey("Probe.VersionedData"));
    }
}
