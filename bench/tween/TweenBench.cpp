// The tween step with 2,000 running tweens of mixed kinds (the goal: at most 0.3 ms a frame),
// the same with 2,000 looping tweens, paths and looping sequences, the first inside a whole
// frame of the engine, and a steady churn of tweens that end and are made again. Every
// benchmark also counts heap allocations per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions; GCC cannot see that malloc and
// free pair up through them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Engine;

namespace {

// 2,000 long tweens on 500 objects: anchored moves, scales, canvas-group fades, image fades
// and (a tenth of them) shakes, so that no tween ends while it is measured.
void MakeRunningTweens(int count) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<UI::RectTransform>();
    for (int i = 0; i < count / 4; ++i) {
        GameObject* go = GameObject::Create("item", root);
        auto* rt = go->AddComponent<UI::RectTransform>();
        auto* group = go->AddComponent<UI::CanvasGroup>();
        auto* image = go->AddComponent<UI::Image>();
        Tween::AnchorPos(rt, {1000, 500}, 1e6f);
        if (i % 10 == 0) Tween::ShakeScale(rt, 1e5f, 0.1f, 10, 90, true).SetEase(Tween::Ease::OutQuad);
        else Tween::Scale(rt, 2.0f, 1e6f).SetEase(Tween::Ease::OutBack);
        Tween::Fade(group, 0, 1e6f).SetUpdate(true);
        Tween::Fade(image, 0, 1e6f).SetEase(Tween::Ease::InOutCubic);
    }
}

// 2,000 endless tweens on 500 objects whose loops end every few frames: yoyo scales, Catmull-Rom
// paths of eight points going there and back, incremental rotations, and sequences of a colour
// tween and a fade that restart, with an OnUpdate each. Loop ends, sequence restarts and path
// look-ups then happen every frame while it is measured.
void MakeLoopingTweens(int count, int& updates) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<UI::RectTransform>();
    for (int i = 0; i < count / 4; ++i) {
        GameObject* go = GameObject::Create("item", root);
        auto* rt = go->AddComponent<UI::RectTransform>();
        auto* image = go->AddComponent<UI::Image>();
        auto* group = go->AddComponent<UI::CanvasGroup>();
        const float period = 0.2f + 0.01f * static_cast<float>(i % 30);
        Tween::Scale(rt, 1.2f, period).SetLoops(-1, Tween::LoopType::Yoyo).OnUpdate([&updates] { ++updates; });
        std::vector<Vector2> points;
        for (int p = 1; p <= 8; ++p) points.push_back({100.0f * p, (p % 2) ? 200.0f : -200.0f});
        Tween::AnchorPath(rt, std::move(points), period * 4, Tween::PathType::CatmullRom)
            .SetEase(Tween::Ease::InOutQuad)
            .SetLoops(-1, Tween::LoopType::Yoyo);
        Tween::LocalRotate(rt, {0, 0, 30}, period)
            .SetLoops(-1, Tween::LoopType::Incremental)
            .SetEase(Tween::Ease::Linear);
        auto seq = Tween::NewSequence();
        seq.Append(Tween::ColorTo(image, {1, 0, 0, 1}, period)).Join(Tween::Fade(group, 0.5f, period));
        seq.SetLoops(-1, Tween::LoopType::Restart);
    }
}

// Runs frame once per iteration and reports the tweens running and the allocations a frame.
template <class F>
void Measure(benchmark::State& state, F&& frame) {
    long long before = g_allocations.load();
    for (auto _ : state) frame();
    state.counters["tweens"] = Tween::ActiveCount();
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_TweenStep(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ManualClock clock;
    Runtime runtime(clock);
    MakeRunningTweens(static_cast<int>(state.range(0)));
    clock.Advance(1.0 / 60);
    runtime.Tick();  // every tween starts (captures its start values) in this frame
    clock.Advance(1.0 / 60);
    runtime.Tick();
    Tween::TweenManager& manager = *Tween::TweenManager::Find();
    Measure(state, [&] {
        clock.Advance(1.0 / 60);
        Time::BeginFrame(clock.Now());
        manager.Step();
    });
}
BENCHMARK(BM_TweenStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TweenStepLoopsAndPaths(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ManualClock clock;
    Runtime runtime(clock);
    int updates = 0;
    MakeLoopingTweens(static_cast<int>(state.range(0)), updates);
    // Run past the first loop ends so that every kind of loop turn has happened once.
    for (int i = 0; i < 120; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Tick();
    }
    Tween::TweenManager& manager = *Tween::TweenManager::Find();
    const int updatesBefore = updates;
    Measure(state, [&] {
        clock.Advance(1.0 / 60);
        Time::BeginFrame(clock.Now());
        manager.Step();
    });
    state.counters["updates/frame"] =
        static_cast<double>(updates - updatesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenStepLoopsAndPaths)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ManualClock clock;
    Runtime runtime(clock);
    MakeRunningTweens(static_cast<int>(state.range(0)));
    for (int i = 0; i < 2; ++i) {
        clock.Advance(1.0 / 60);
        runtime.Tick();
    }
    Measure(state, [&] {
        clock.Advance(1.0 / 60);
        runtime.Tick();
    });
}
BENCHMARK(BM_FrameWithTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// 2,000 short fades on 2,000 groups; each one that completes makes its successor from its
// OnComplete, so about 2,000 / 30 tweens end and start every frame.
void BM_TweenChurn(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    ManualClock clock;
    Runtime runtime(clock);
    const int count = static_cast<int>(state.range(0));
    std::vector<UI::CanvasGroup*> groups;
    GameObject* root = GameObject::Create("root");
    for (int i = 0; i < count; ++i) groups.push_back(GameObject::Create("g", root)->AddComponent<UI::CanvasGroup>());
    std::function<void(UI::CanvasGroup*, float)> restart = [&](UI::CanvasGroup* g, float to) {
        Tween::Fade(g, to, 0.5f).OnComplete([&restart, g, to] { restart(g, 1 - to); });
    };
    for (int i = 0; i < count; ++i) {
        restart(groups[static_cast<size_t>(i)], 0);
        // Spread the ends over the frames.
        clock.Advance(0.5 / count);
        runtime.Tick();
    }
    Measure(state, [&] {
        clock.Advance(1.0 / 60);
        runtime.Tick();
    });
}
BENCHMARK(BM_TweenChurn)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
