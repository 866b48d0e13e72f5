/*
 * Checks scene loading and prefabs against a runtime whose build holds three scenes, each with a
 * builder that makes one root object carrying a Recorder. The recorders write to the fixture's
 * journal, from which the tests read the order of life-cycle calls. A load is only a request that
 * takes effect when a frame runs, so the tests step frames before they look at the result.
 */
#include "EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class SceneTest : public EngineFixture {
protected:
    void SetUp() override {
        // Build indices follow this order, Init 0, Loading 1, Game 2, and the tests load by those
        // numbers.
        for (const char* name : {"Init", "Loading", "Game"}) {
            // The builder runs after the loop is over, so it captures name by value; the pointer
            // refers to a string literal and stays valid.
            runtime.AddSceneToBuild(name, [this, name](Scene&) {
                GameObject::Create(std::string(name) + "Root")->AddComponent<Recorder>(&journal);
            });
        }
    }
};

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    runtime.LoadScene("Init");
    EXPECT_EQ(runtime.Find("InitRoot"), nullptr);
    Frame();
    ASSERT_NE(runtime.Find("InitRoot"), nullptr);
    EXPECT_EQ(runtime.activeScene()->name(), "Init");
    EXPECT_EQ(runtime.activeScene()->buildIndex(), 0);
    journal.clear();

    runtime.LoadScene(2);
    Frame();
    EXPECT_EQ(runtime.Find("InitRoot"), nullptr);
    EXPECT_NE(runtime.Find("GameRoot"), nullptr);
    // The swap comes at the end of the frame, so InitRoot still starts and updates before it goes.
    // GameRoot only wakes here; its Start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"InitRoot:Start", "InitRoot:Update", "InitRoot:OnDisable",
                                                 "InitRoot:OnDestroy", "GameRoot:Awake", "GameRoot:OnEnable"}));
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndChangeNothing) {
    runtime.LoadScene("Init");
    Frame();
    runtime.LoadScene("Nowhere");
    runtime.LoadScene(9);
    EXPECT_EQ(runtime.LoadSceneAsync(-1), nullptr);
    Frame();
    EXPECT_EQ(runtime.activeScene()->name(), "Init");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, AsyncLoadingHoldsAtNineTenthsUntilActivationIsAllowed) {
    runtime.LoadScene("Loading");
    Frame();
    auto op = runtime.LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(runtime.activeScene()->name(), "Loading");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "GameRoot:Awake"), 0) << "staged objects stay asleep";

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(runtime.activeScene()->name(), "Game");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "GameRoot:Awake"), 1);
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "GameRoot:Start"), 1);
}

TEST_F(SceneTest, KeptAliveObjectsSurviveASceneChange) {
    runtime.LoadScene("Init");
    Frame();
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("Child", keeper);
    DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    runtime.LoadScene("Game");
    Frames(2);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->scene(), &runtime.keepAliveScene());
    EXPECT_NE(runtime.Find("Keeper/Child"), nullptr);
    EXPECT_EQ(runtime.Find("InitRoot"), nullptr);
}

TEST_F(SceneTest, PrefabsBuildFreshCopiesThatWakeWhenComplete) {
    Prefab item("Item", [this](GameObject* parent) {
        GameObject* root = GameObject::Create("Item", parent);
        // The tag is set after AddComponent has returned, yet Awake is journalled as
        // "label:Awake". That can only happen if waking waits until the whole copy is built.
        GameObject::Create("Label", root)->AddComponent<Recorder>(&journal)->tag = "label";
        return root;
    });
    GameObject* list = GameObject::Create("List");
    GameObject* first = item.Instantiate(list);
    GameObject* second = Instantiate(item, list);
    EXPECT_NE(first, second);
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "label:Awake"), 2);

    Prefab::Register(item);
    ASSERT_NE(Prefab::Find("Item"), nullptr);
    EXPECT_EQ(Prefab::Find("Missing"), nullptr);
    // The registry is static, so the entry is taken out again before another test runs.
    Prefab::ClearRegistry();
}

}  // namespace
