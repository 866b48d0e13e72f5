/*
 * Tests the global holder that carries the chosen video between scenes and marks videos as watched
 * or previewed. GlobalWorld loads the small catalogue, builds a first scene with the holder in it
 * and runs one frame so that it starts. Progress lives in the settings store, which a test can
 * share between two worlds to act out two program runs. The static instance pointer decides which
 * holder stays when there are several.
 */
#include <gtest/gtest.h>

#include "core/CatalogueFixture.h"
#include "core/CoreTestScene.h"
#include "core/assets/ContentCatalogues.h"
#include "core/global/GloabalVirable.h"
#include "platform/engine/Service.h"
#include "platform/system/MemorySettingsStore.h"

namespace {

// A value copy of a video's flags, so that a whole list can be compared at once. Braced values are
// read as index, lock, watched, preview.
struct Marks {
    int index;
    bool isLock, isWatched, isPreview;
    bool operator==(const Marks&) const = default;
};
// Lets a failed comparison print readable entries instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Marks& m) {
    return out << "{" << m.index << " lock=" << m.isLock << " watched=" << m.isWatched << " preview=" << m.isPreview
               << "}";
}

std::vector<Marks> MarksOf(const VideoAsset& videos) {
    std::vector<Marks> out;
    for (auto& v : videos.dataList) out.push_back({v->index, v->isLock, v->isWatched, v->isPreview});
    return out;
}

std::shared_ptr<VideoData> Video(int index, bool locked) {
    auto video = std::make_shared<VideoData>();
    video->index = index;
    video->isLock = locked;
    return video;
}

// The first scene holding the holder, wired to the small content's video catalogue.
class GlobalWorld {
public:
    explicit GlobalWorld(Engine::System::MemorySettingsStore& store) : storeService(&store) {
        MemoryFileStore content = SmallContent();
        // Throws because the fatal test assertions return void and cannot be used in a
        // constructor.
        if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s) throw std::runtime_error(s.error());
        // The builder keeps this object's address and fills in holder only when Init is loaded, so
        // holder is empty until Start.
        world.AddScene("Init", [this](Engine::Scene&) {
            holder = Engine::GameObject::Create("GloabalVirable")->AddComponent<GloabalVirable>();
            // The catalogue has to be attached before the frame in which the holder starts,
            // because starting changes the marks in it.
            holder->videoDatasList = ContentCatalogues::Videos();
        });
        world.AddScene("Game", [](Engine::Scene&) {});
    }
    // Loads the first scene and runs the frame in which its components start.
    void Start() {
        world.Load("Init");
        world.Frame();
    }
    // Declared before the world, so the store stays provided while the world is torn down.
    Engine::ScopedService<Engine::System::ISettingsStore> storeService;
    CoreTestScene world;
    Engine::Ref<GloabalVirable> holder;
};

}  // namespace

TEST(GloabalVirable, CheckVideoWatchedMarksOnlyEntriesUpToTheLevel) {
    VideoAsset videos;
    videos.dataList = {Video(-1, false), Video(0, true), Video(0, false), Video(1, false), Video(3, true)};
    CoreTestScene world;
    auto* holder = Engine::GameObject::Create("GloabalVirable")->AddComponent<GloabalVirable>();

    holder->CheckVideoWatched(0, &videos);
    // At level 0 the entries with index -1 and 0 are reached and get the preview mark. Those that
    // are not locked are also marked watched, so the locked 0 gets the preview alone. Indexes 1
    // and 3 lie above the level and stay untouched.
    EXPECT_EQ(MarksOf(videos), (std::vector<Marks>{{-1, false, true, true},
                                                   {0, true, false, true},
                                                   {0, false, true, true},
                                                   {1, false, false, false},
                                                   {3, true, false, false}}));
    holder->CheckVideoWatched(5, &videos);
    EXPECT_EQ(MarksOf(videos).back(), (Marks{3, true, false, true})) << "a locked entry is only previewed";
    // A null catalogue must be tolerated.
    holder->CheckVideoWatched(5, nullptr);
}

TEST(GloabalVirable, FirstStartClearsTheMarksAndLaterStartsApplyTheStoredLevel) {
    // Declared outside both worlds, so what the first run saves is there for the second.
    Engine::System::MemorySettingsStore store;
    {
        GlobalWorld first(store);
        first.Start();
        // The default of -1 would show through if the first start had not written the key.
        EXPECT_EQ(store.GetInt("new_update", -1), 0);
        for (auto& video : ContentCatalogues::Videos()->dataList) {
            EXPECT_FALSE(video->isWatched);
            EXPECT_FALSE(video->isPreview);
        }
    }
    // Level 1 reaches indexes -1, 0 and 1. Index 1 is locked and so only previewed, and index 2
    // stays unmarked.
    store.SetInt("0_level", 1);
    GlobalWorld second(store);
    second.Start();
    const VideoAsset& videos = *ContentCatalogues::Videos();
    EXPECT_EQ(MarksOf(videos),
              (std::vector<Marks>{
                  {-1, false, true, true}, {0, false, true, true}, {1, true, false, true}, {2, false, false, false}}));
}

TEST(GloabalVirable, SurvivesSceneChangesAndCarriesTheChosenVideo) {
    Engine::System::MemorySettingsStore store;
    GlobalWorld run(store);
    run.Start();
    Engine::Ref<GloabalVirable> holder = GloabalVirable::instance;
    ASSERT_EQ(holder, run.holder);
    holder->SetVideoAsset(2);
    EXPECT_EQ(holder->indexMode, 2);
    EXPECT_EQ(holder->videoData->youtubeURL, "abc.mp4");
    holder->SetVideoAsset(9);
    // An index with no entry clears the selection instead of keeping the previous video.
    EXPECT_EQ(holder->videoData, nullptr);

    run.world.Load("Game");
    EXPECT_TRUE(holder);
    EXPECT_EQ(GloabalVirable::instance, holder);
}

TEST(GloabalVirable, CopyThatStartsWhileAnotherIsRegisteredRemovesItself) {
    Engine::System::MemorySettingsStore store;
    GlobalWorld run(store);
    run.Start();
    auto* copy = Engine::GameObject::Create("Copy")->AddComponent<GloabalVirable>();
    // Registration happens on creation; the copy that starts first keeps the place.
    EXPECT_EQ(GloabalVirable::instance, copy);
    // Puts the first holder back before the frame runs, so the copy finds another one registered
    // when it starts and removes itself.
    GloabalVirable::instance = run.holder.Get();
    Engine::Ref<GloabalVirable> copyRef = copy;
    // The frames give the copy time to start and then to be destroyed.
    run.world.Frame();
    run.world.Frame();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(GloabalVirable::instance, run.holder);
}
