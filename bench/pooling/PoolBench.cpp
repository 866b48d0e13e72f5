// Recycling through the sound-source pool and the spawn pool: after warm-up neither may
// allocate. Every operator new of the process is counted; the figure reported is allocations
// per recycled item.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "audio/AudioManager.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/engine/Engine.h"
#include "pooling/PoolElement.h"
#include "pooling/PoolManager.h"

namespace {
std::atomic<long long> allocations{0};
}

// Kept out of line, as replacements in a library would be: inlined into a call site, the
// compiler sees free() of what it takes for the built-in new and refuses the build.
__attribute__((noinline)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Warms `step` up, then runs it once per benchmark iteration and reports the allocations per
// recycled item (`itemsPerStep` items each step) under `counter`.
template <class Step>
void MeasureRecycling(benchmark::State& state, int warmUpSteps, int itemsPerStep, const char* counter, Step step) {
    for (int i = 0; i < warmUpSteps; ++i) step();
    long long before = allocations.load();
    long long items = 0;
    for (auto _ : state) {
        step();
        items += itemsPerStep;
    }
    state.counters[counter] = static_cast<double>(allocations.load() - before) / static_cast<double>(items);
    state.counters["items"] = static_cast<double>(items);
}

void BM_SoundEffectRecycling(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    auto media = Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs());
    Engine::Prefab sourcePrefab("AudioSource", [](Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create("Sound", parent);
        go->AddComponent<Engine::Media::AudioSource>();
        return go;
    });
    auto clip = Engine::Media::AudioClip::FromSamples("click", std::vector<float>(480, 0.1f), 1, 48000);
    AudioManager* manager = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    manager->audioPrefab = &sourcePrefab;
    clock.Advance(0.02);
    runtime.Tick();
    // Each frame plays four effects that end before the next frame: the pool settles at four.
    auto frameOfEffects = [&] {
        for (int i = 0; i < 4; ++i) manager->PlaySound(clip);
        clock.Advance(0.02);
        runtime.Tick();
    };
    MeasureRecycling(state, 50, 4, "allocs_per_effect", frameOfEffects);
}
BENCHMARK(BM_SoundEffectRecycling)->Iterations(2500);

void BM_SpawnDespawnCycles(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    Engine::Prefab item("Item", [](Engine::GameObject* parent) {
        Engine::GameObject* go = Engine::GameObject::Create("Item", parent);
        go->AddComponent<PoolElement>();
        return go;
    });
    PoolManager* manager = Engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    Engine::GameObject* list = Engine::GameObject::Create("List");
    std::vector<Engine::GameObject*> spawned;
    spawned.reserve(20);
    auto cycle = [&] {
        for (int i = 0; i < 20; ++i) {
            Engine::GameObject* go = manager->SpawnObject(&item);
            go->SetParent(list);
            spawned.push_back(go);
        }
        for (auto* go : spawned) manager->DespawnObject(go);
        spawned.clear();
    };
    MeasureRecycling(state, 10, 20, "allocs_per_cycle", cycle);
}
BENCHMARK(BM_SpawnDespawnCycles)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
