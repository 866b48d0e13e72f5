// Loading the catalogues with a characters.json of 1,000 and of 20,000 entries, each naming its
// pictures, clip, sound and a chat script. Loading is linear: the 20,000 run takes about 20 times
// the 1,000 run (see the "per entry" counter, which should stay flat), and 20,000 load in well
// under 2 s.

#include <benchmark/benchmark.h>

#include <string>

#include "core/CatalogueFixture.h"
#include "core/assets/ContentCatalogues.h"
#include "core/framework/Resources.h"
#include "platform/engine/Log.h"

namespace {

MemoryFileStore ContentWith(int characters) {
    MemoryFileStore content = SmallContent();
    std::string list = R"({"dataList": [)";
    for (int i = 0; i < characters; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) list += ",";
        list += R"({"scaryCharacter": )" + std::to_string(i % 9) + R"(, "nameCharacter": "Guest )" + n +
                R"(", "index": )" + n + R"(, "isLocked": false, "icon": "pictures/c)" + n +
                R"(.png", "roundIcon": "pictures/r)" + n + R"(.png", "clip": ["videos/c)" + n +
                R"(.mp4"], "videoURL": [], "isClone": false, "questionAndAnswerAsset": "chat/c)" + n +
                R"(.json", "startCallSound": "sounds/c)" + n + R"(.wav"})";
        for (const char* kind : {"pictures/c", "pictures/r"}) content.files[kind + n + ".png"] = "";
        content.files["videos/c" + n + ".mp4"] = "";
        content.files["sounds/c" + n + ".wav"] = "";
        content.files["chat/c" + n + ".json"] =
            R"({"dataList": [{"ID": 0, "Question": "Hi!", "Answer": "Hello )" + n + R"("}]})";
    }
    content.files["catalogues/characters.json"] = list + "]}";
    return content;
}

void BM_LoadCatalogues(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const int characters = static_cast<int>(state.range(0));
    const MemoryFileStore content = ContentWith(characters);
    for (auto _ : state) {
        Resources::Clear();
        auto loaded = ContentCatalogues::LoadAll(content);
        if (!loaded) state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(ContentCatalogues::Characters());
    }
    Resources::Clear();
    state.counters["per entry"] = benchmark::Counter(
        static_cast<double>(characters), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadCatalogues)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
