// One frame of the engine with 10,000 active components whose Update does nothing and 1,000
// sequences waiting on time (the figure the frame loop must stay under: 0.5 ms on one core).

#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

using namespace Engine;

namespace {

class Idle : public Component {
    ENGINE_TYPE("Bench.Idle")
protected:
    void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Component {
    ENGINE_TYPE("Bench.Waiter")
public:
    IEnumerator WaitForever() {
        for (;;) co_await WaitForSeconds(3600.0f);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ManualClock clock;
    Runtime runtime(clock);
    const int components = static_cast<int>(state.range(0));
    const int sequences = static_cast<int>(state.range(1));
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < components; ++i) GameObject::Create("idle", root)->AddComponent<Idle>();
    for (int i = 0; i < sequences; ++i) {
        auto* waiter = GameObject::Create("waiter", root)->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->WaitForever());
    }
    clock.Advance(1.0 / 60);
    runtime.Tick();  // runs every Start once
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        runtime.Tick();
    }
    state.counters["components"] = components + sequences;
}
BENCHMARK(BM_EngineFrame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
