/*
 * Checks the order of component hooks as objects are created, switched on and off, destroyed and
 * run through frames, along with handles, hierarchy lookups and tasks posted from another thread.
 * Make adds a Recorder that writes its hooks into the fixture's journal; a test acts, runs frames
 * and compares what Take returns. Small components provoke single cases, such as a throw, a dead
 * reference or a change to the loop's lists in mid-frame.
 */
#include <atomic>
#include <thread>

#include "EngineFixture.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class LifecycleTest : public EngineFixture {
protected:
    // On an active object Awake and OnEnable have already run, and are in the journal, when this
    // returns.
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>(&journal);
    }
    // Hands over the journal and leaves it empty, so a check sees only the hooks since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

struct ReadsField : Component {
    ENGINE_TYPE("Test.ReadsField")
public:
    int field = 0;
    // -1 means that Awake has not run; it differs from both the default field of 0 and the 7 a
    // test sets.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = field; }
};

struct SelfDestructOnUpdate : Component {
    ENGINE_TYPE("Test.SelfDestruct")
public:
    int updates = 0;
    void Update() override {
        ++updates;
        // This marks the object without freeing it, so updates ends at 11: 1 for the call and 10
        // for the mark.
        Destroy(gameObject());
        // Still safe to touch our own state after asking for destruction.
        updates += gameObject()->IsMarkedForDestroy() ? 10 : 0;
    }
};

struct Throws : Component {
    ENGINE_TYPE("Test.Throws")
public:
    void Update() override { throw std::runtime_error("boom"); }
};

struct Counts : Component {
    ENGINE_TYPE("Test.Counts")
public:
    int updates = 0;
    void Update() override { ++updates; }
};

struct UsesDeadRef : Component {
    ENGINE_TYPE("Test.UsesDeadRef")
public:
    Ref<GameObject> other;
    // Only the access matters: the arrow on a dead Ref throws MissingReferenceError, and the cast
    // drops the unused name.
    void Update() override { (void)other->name(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossCreationActivationAndDestruction) {
    Recorder* a = Make("a");
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));

    Frame();
    EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update"}));

    a->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Journal{"a:OnDisable"})) << "an inactive object gets no Update";

    a->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Journal{"a:OnEnable", "a:Update"})) << "Start runs only once";

    Destroy(a->gameObject());
    EXPECT_TRUE(Take().empty()) << "destroy is deferred to the end of the frame";
    Frame();
    // An object marked for destruction gets no Update in its last frame.
    EXPECT_EQ(Take(), (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveWakeOnFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child itself is not switched off; an inactive parent is enough to hold back its Awake.
    Recorder* child = Make("child", parent);
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());

    parent->SetActive(true);
    // Both hooks run inside SetActive, while Start still waits for the next frame.
    EXPECT_EQ(Take(), (Journal{"child:Awake", "child:OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Journal{"child:Start", "child:Update"}));
}

TEST_F(LifecycleTest, SetActiveCascadesDownTheTree) {
    Recorder* root = Make("root");
    Recorder* child = Make("child", root->gameObject());
    Make("grandchild", child->gameObject());
    Recorder* hidden = Make("hidden", root->gameObject());
    // Switched off on its own account, so it stays off when the root comes back and appears in
    // neither list below.
    hidden->gameObject()->SetActive(false);
    Take();

    root->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"root:OnDisable", "child:OnDisable", "grandchild:OnDisable"}));
    root->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"root:OnEnable", "child:OnEnable", "grandchild:OnEnable"}));
    EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, BuildScopeWakesTheWholeTreeAfterItIsBuilt) {
    ReadsField* component = nullptr;
    {
        // Holds back Awake until the closing brace. Without it Awake would run inside AddComponent
        // and see the field as 0, not 7.
        BuildScope scope;
        GameObject* go = GameObject::Create("built");
        component = go->AddComponent<ReadsField>();
        component->field = 7;  // set after AddComponent, as a prefab factory does
        EXPECT_EQ(component->seenInAwake, -1);
    }
    EXPECT_EQ(component->seenInAwake, 7);
}

TEST_F(LifecycleTest, DestroyInsideAHookIsSafeAndDeferred) {
    auto* c = GameObject::Create("bomb")->AddComponent<SelfDestructOnUpdate>();
    Ref<SelfDestructOnUpdate> ref(c);
    Frame();
    EXPECT_FALSE(ref) << "gone at the end of the frame";
    EXPECT_EQ(runtime.activeScene()->rootCount(), 0);
    // A further frame shows that the loop no longer reaches the freed component.
    Frame();
}

TEST_F(LifecycleTest, HandlesToDestroyedObjectsReadNullThrowAndStayDead) {
    GameObject* go = GameObject::Create("target");
    Ref<GameObject> ref(go);
    HandleId old = ref.id();
    ASSERT_TRUE(ref);
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref->name(), MissingReferenceError);
    EXPECT_THROW(Ref<GameObject>()->name(), MissingReferenceError);

    // A new object may reuse the slot; the old handle must not come back to life.
    GameObject* reused = GameObject::Create("reused");
    EXPECT_EQ(Ref<GameObject>(reused).id().slot, old.slot);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnExceptionInOneUpdateDoesNotStopTheOthers) {
    GameObject::Create("first")->AddComponent<Counts>();
    GameObject::Create("bad")->AddComponent<Throws>();
    // Created after the throwing component, so its three updates show that the loop went on past
    // the throw in each frame.
    auto* after = GameObject::Create("after")->AddComponent<Counts>();
    Frames(3);
    EXPECT_EQ(after->updates, 3);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, MissingReferenceInAHookIsLoggedNotFatal) {
    auto* c = GameObject::Create("user")->AddComponent<UsesDeadRef>();
    GameObject* other = GameObject::Create("other");
    c->other = other;
    Destroy(other);
    // The object goes at the end of the first frame, so the second one finds the reference dead.
    Frames(2);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "destroyed"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryActiveComponent) {
    Make("a");
    Recorder* b = Make("b");
    Make("off")->gameObject()->SetActive(false);
    Take();
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    runtime.Quit();
    // The switched-off object is passed over for pause and resume but still gets Quit.
    EXPECT_EQ(Take(), (Journal{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Quit", "b:Quit", "off:Quit"}));
    (void)b;
}

TEST_F(LifecycleTest, SiblingOrderAndLookupsFollowTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* x = GameObject::Create("x", root);
    GameObject* y = GameObject::Create("y", root);
    GameObject* z = GameObject::Create("z", y);
    z->AddComponent<Recorder>(&journal)->tag = "deep";
    x->AddComponent<Recorder>(&journal)->tag = "first";

    EXPECT_EQ(x->GetSiblingIndex(), 0);
    x->SetAsLastSibling();
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    EXPECT_EQ(root->GetChild(0), y);
    // Depth first in sibling order: y/z now comes before x.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->tag, "deep");
    EXPECT_EQ(FindObjectOfType<Recorder>()->tag, "deep");
    EXPECT_EQ(runtime.Find("root/y/z"), z);
    EXPECT_EQ(z->Path(), "root/y/z");

    y->SetActive(false);
    // The "deep" recorder sits under the inactive y, so the plain search skips it; passing true
    // below counts inactive ones too, giving 2.
    EXPECT_EQ(FindObjectOfType<Recorder>()->tag, "first");
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);

    z->SetParent(x);
    EXPECT_EQ(runtime.Find("root/x/z"), z);
    // z was never switched off itself, so moving it out from under y makes it active again.
    EXPECT_TRUE(z->activeInHierarchy());
    // z hangs below root through x, so this would close a loop.
    root->SetParent(z);  // a cycle is refused
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(LifecycleTest, DispatcherTasksFromAnotherThreadRunOnTheNextFrame) {
    std::atomic<int> ran{0};
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            MainThreadDispatcher::Post([&] {
                ++ran;
                ranOn = std::this_thread::get_id();
            });
    });
    // After the join all 100 tasks are posted, so the count of 0 proves that posting runs none of
    // them.
    worker.join();
    EXPECT_EQ(ran.load(), 0);
    Frame();
    EXPECT_EQ(ran.load(), 100);
    EXPECT_EQ(ranOn, mainThread);
}

// Tears a component down and adds a recorder while the frame loop walks its lists.
struct Juggler : Component {
    ENGINE_TYPE("Test.Juggler")
public:
    Component* victim = nullptr;
    std::vector<std::string>* journal = nullptr;
    void Update() override {
        if (!victim) return;
        DestroyImmediate(victim);
        // Cleared so that the next Update returns early and does not destroy a freed component
        // again.
        victim = nullptr;
        GameObject::Create("late")->AddComponent<Recorder>(journal);
    }
};

// Components of types without an Update or LateUpdate of their own drop out of the frame loop;
// the others keep their order through destructions and additions in the middle of a frame.
TEST_F(LifecycleTest, ComponentsWithoutUpdatesLeaveTheLoopAndTheRestKeepTheirOrder) {
    Make("a");
    auto* quiet = GameObject::Create("quiet")->AddComponent<ReadsField>();
    auto* juggler = GameObject::Create("juggler")->AddComponent<Juggler>();
    auto* later = GameObject::Create("later")->AddComponent<ReadsField>();
    Make("b");
    Frame();
    // The first frame also holds the Start calls; dropping them leaves the second frame to show
    // updates alone.
    Take();
    Frame();
    EXPECT_EQ(Take(), (Journal{"a:Update", "b:Update"}));

    juggler->victim = later;
    juggler->journal = &journal;
    Frame();
    // The new recorder wakes inside the juggler's Update, between a and b, but gets no Start or
    // Update until the next frame.
    EXPECT_EQ(Take(), (Journal{"a:Update", "late:Awake", "late:OnEnable", "b:Update"}));
    Frame();
    // Start comes before the frame's updates, and the newcomer updates last because it was added
    // last.
    EXPECT_EQ(Take(), (Journal{"late:Start", "a:Update", "b:Update", "late:Update"}));
    (void)quiet;
}

}  // namespace
