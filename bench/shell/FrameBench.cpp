// Headless frame costs.
//
// BM_UiFrame300 / BM_BareSdlQuads300: a 300-node UI tree (20 groups of 14 textured images
// tiling the screen) laid out and drawn at 540 x 960 by the app's renderer, beside a bare SDL
// program drawing the same textured quads with SDL_RenderCopy on the same kind of software
// target. The goal is UI <= 1.3 x bare.
//
// BM_FastForwardFrame: one fast-forwarded frame of the running app, nothing drawn: the home
// screen (the goal, <= 0.2 ms), and for comparison the demo scene with its video playing.
//
// BM_CallListFrame: one frame of the call character list, drawn whole, with the built
// catalogue (19 characters) and with one of 190 (a generated fixture): the goal is the 190 list
// within 10% of the 19 one, as both show the same rows. BM_CallListRatio gives that ratio as a
// steadier figure (turns on one core, medians).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "CatalogueFixture.h"
#include "app/FlowApp.h"
#include "automation/FlowParser.h"
#include "automation/FlowRunner.h"

#include "app/App.h"
#include "platform/backend/sdl/render/OffscreenTarget.h"
#include "platform/backend/sdl/render/SdlRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kGroups = 20, kPerGroup = 14, kTextures = 4;

std::vector<Engine::TexturePtr> MakeTextures() {
    std::vector<Engine::TexturePtr> textures;
    for (int t = 0; t < kTextures; ++t) {
        auto texture = std::make_shared<Engine::Texture>(64, 64);
        auto& px = texture->MutablePixels();
        for (size_t i = 0; i < px.size(); i += 4) {
            size_t p = i / 4;
            px[i] = static_cast<uint8_t>(40 * t + p % 64);
            px[i + 1] = static_cast<uint8_t>(p / 64 * 3);
            px[i + 2] = static_cast<uint8_t>(200 - 30 * t);
            px[i + 3] = (p % 7 == 0) ? 128 : 255;  // some translucent texels, as pictures have
        }
        textures.push_back(texture);
    }
    return textures;
}

// The rectangle of image j of group g, as fractions of the screen (x right, y up).
Engine::Rect Cell(int g, int j) {
    float w = 1.0f / kPerGroup, h = 1.0f / kGroups;
    return {j * w, g * h, w * 1.2f, h * 1.2f};  // a little overlap, as busy screens have
}

// The 300-node tree in a runtime of its own.
struct Tree {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::vector<Engine::TexturePtr> textures = MakeTextures();
    int nodes = 0;

    Tree() {
        Engine::Log::SetStderrEnabled(false);
        UI::Screen::SetSize(kWidth, kHeight);
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<UI::RectTransform>();
        canvas->AddComponent<UI::Canvas>();
        for (int g = 0; g < kGroups; ++g) {
            auto* group = Engine::GameObject::Create("Group", canvas);
            auto* grt = group->AddComponent<UI::RectTransform>();
            grt->SetAnchors({0, 0}, {1, 1});
            grt->SetSizeDelta({0, 0});
            ++nodes;
            for (int j = 0; j < kPerGroup; ++j) {
                auto* go = Engine::GameObject::Create("Image", group);
                auto* rt = go->AddComponent<UI::RectTransform>();
                Engine::Rect r = Cell(g, j);
                rt->SetAnchors({r.x, r.y}, {r.x + r.width, r.y + r.height});
                rt->SetSizeDelta({0, 0});
                go->AddComponent<UI::Image>()->SetSprite(
                    UI::Sprite(textures[static_cast<size_t>((g + j) % kTextures)]));
                ++nodes;
            }
        }
        runtime.Tick();
    }
};

void BM_UiFrame300(benchmark::State& state) {
    Tree tree;
    Render::OffscreenTarget target(kWidth, kHeight);
    Render::SdlRenderer renderer(target.renderer());
    UI::DrawList list;
    for (auto _ : state) {
        list.Clear();
        list.Build();
        renderer.Render(list);
        SDL_RenderFlush(target.renderer());
    }
    state.counters["nodes"] = tree.nodes;
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_UiFrame300)->Unit(benchmark::kMillisecond);

// The layout and draw-list part of BM_UiFrame300 alone.
void BM_UiDrawList300(benchmark::State& state) {
    Tree tree;
    UI::DrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_UiDrawList300)->Unit(benchmark::kMillisecond);

void BM_BareSdlQuads300(benchmark::State& state) {
    Render::OffscreenTarget target(kWidth, kHeight);
    SDL_Renderer* r = target.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    auto pictures = MakeTextures();
    std::vector<SDL_Texture*> textures;
    for (auto& p : pictures) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(t, nullptr, p->pixels().data(), 64 * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    std::vector<SDL_FRect> rects;
    for (int g = 0; g < kGroups; ++g)
        for (int j = 0; j < kPerGroup; ++j) {
            Engine::Rect c = Cell(g, j);
            rects.push_back({c.x * kWidth, (1 - c.y - c.height) * kHeight, c.width * kWidth, c.height * kHeight});
        }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        size_t i = 0;
        for (int g = 0; g < kGroups; ++g)
            for (int j = 0; j < kPerGroup; ++j, ++i)
                SDL_RenderCopyF(r, textures[static_cast<size_t>((g + j) % kTextures)], nullptr, &rects[i]);
        SDL_RenderFlush(r);
    }
    for (auto* t : textures) SDL_DestroyTexture(t);
}
BENCHMARK(BM_BareSdlQuads300)->Unit(benchmark::kMillisecond);

// range(0): 0 the home screen, 1 the demo scene with its video.
void BM_FastForwardFrame(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Nocturo::App::AppOptions options;
    options.headless = true;
    options.fastForward = true;
    options.dataDir = "/tmp/nocturo-frame-bench";
    if (state.range(0)) options.scene = "Demo";
    Nocturo::App::App app(options, Nocturo::App::AppPaths::Resolve(options, NOCTURO_APP));
    std::string why;
    if (!app.OpenShell(why) || !app.Launch(true, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) app.Frame();
    int rendered = app.renderedFrames();
    for (auto _ : state) app.Frame();
    state.counters["rendered"] = app.renderedFrames() - rendered;
}
BENCHMARK(BM_FastForwardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The app on the call character list, with the built catalogue (19 characters) or a generated
// one of `count`.
struct ListApp {
    Nocturo::App::AppOptions options;
    std::unique_ptr<Nocturo::App::App> app;
    Engine::Texture pixels;

    // Empty when the list was reached, else why not.
    std::string Open(int count) {
        Engine::Log::SetStderrEnabled(false);
        options.headless = true;
        options.fastForward = true;
        options.dataDir = "/tmp/nocturo-list-bench/data";
        options.screenshotDir = "/tmp/nocturo-list-bench/shots";
        std::string why;
        if (count != 19) {
            std::string dir = "/tmp/nocturo-list-bench/content-" + std::to_string(count);
            if (!CatalogueFixture::MakeContent(CONTENT_DIR, dir, count, why)) return why;
            options.contentDir = dir;
            options.contentUrl = "file://" CONTENT_SERVER_DIR "/";
        }
        app = std::make_unique<Nocturo::App::App>(options, Nocturo::App::AppPaths::Resolve(options, NOCTURO_APP));
        if (!app->OpenShell(why) || !app->Launch(true, why)) return why;
        auto flow = Nocturo::Automation::FlowParser::ParseFile(CALL_LIST_FLOW);
        Nocturo::App::FlowApp driver(*app);
        std::ostringstream steps;
        Nocturo::Automation::FlowRunner runner(driver, steps, options.screenshotDir);
        if (!flow.ok() || !runner.Run(*flow.flow)) {
            std::cerr << steps.str();
            return "the call list was not reached";
        }
        return {};
    }
    // One frame of the list, drawn whole.
    void Frame() {
        app->Frame();
        app->ReadScreen(pixels);
    }
};

// range(0): the number of characters in the catalogue.
void BM_CallListFrame(benchmark::State& state) {
    ListApp list;
    if (std::string why = list.Open(static_cast<int>(state.range(0))); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) list.Frame();
}
BENCHMARK(BM_CallListFrame)->Arg(19)->Arg(190)->Unit(benchmark::kMillisecond);

// This thread's CPU time: other programs taking turns on the core do not count.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The goal as one figure that the load of a shared machine moves little: the process stays on
// one core, the two lists take turns (a fresh app each time), each turn's frames are timed one
// by one in the thread's CPU time and the turn keeps their median, and the ratio is the median
// of the turns' ratios.
void BM_CallListRatio(benchmark::State& state) {
    constexpr int kTurns = 5, kWarm = 20, kFrames = 60;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    std::vector<double> few, many, ratios;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            for (int count : {19, 190}) {
                ListApp list;
                if (std::string why = list.Open(count); !why.empty()) {
                    state.SkipWithError(why.c_str());
                    return;
                }
                for (int i = 0; i < kWarm; ++i) list.Frame();
                std::vector<double> frames;
                for (int i = 0; i < kFrames; ++i) {
                    double start = ThreadCpuMs();
                    list.Frame();
                    frames.push_back(ThreadCpuMs() - start);
                }
                (count == 19 ? few : many).push_back(MedianOf(frames));
            }
            ratios.push_back(many.back() / few.back());
        }
    }
    state.counters["ms19"] = MedianOf(few);
    state.counters["ms190"] = MedianOf(many);
    state.counters["ratio"] = MedianOf(ratios);  // goal <= 1.10
    state.counters["ratioMin"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratioMax"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_CallListRatio)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
