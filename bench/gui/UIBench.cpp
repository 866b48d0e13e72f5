// The layout pass and a raycast over a screen of about 500 UI objects (a scrolling list of
// rows, each a horizontal layout of pictures, labels and a button), the work the UI does for
// every pointer event. Goal: layout plus a raycast in at most 0.2 ms. The pass lays out only what
// changed: BM_Layout500 and BM_LayoutAndRaycast500 are frames where nothing did, BM_Layout500Full
// the whole tree laid out (what every pass cost before), BM_Layout500OneLabel one label changing.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

using namespace Engine;
using namespace UI;

namespace {

int CountNodes(const GameObject* go) {
    int n = 1;
    for (int i = 0; i < go->childCount(); ++i) n += CountNodes(go->GetChild(i));
    return n;
}

// A home-like screen: header, a list of rows, a bottom bar. Returns the canvas object.
GameObject* BuildScreen(int rows) {
    Canvas* canvas = Factory::CreateCanvas("HUD");
    Factory::CreateEventSystem();
    GameObject* screen = Factory::CreateUIObject("Home", canvas->gameObject());
    Factory::Stretch(screen);
    Factory::CreateImage("Background", screen)->gameObject()->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    Text* title = Factory::CreateText("Title", screen, "Pick a friend to call", 60);
    Factory::Place(title->gameObject(), {0, 1}, {1, 1}, {0, -80}, {0, 120});

    ScrollRect* scroll = Factory::CreateScrollView("List", screen);
    Factory::Place(scroll->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-40, -400});
    GameObject* content = scroll->content()->gameObject();
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = -10;
    column->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    for (int r = 0; r < rows; ++r) {
        GameObject* row = Factory::CreateUIObject("Row" + std::to_string(r), content);
        Factory::Place(row, {0, 0}, {0, 0}, {0, 0}, {1000, 160});
        auto* line = row->AddComponent<HorizontalLayoutGroup>();
        line->spacing = 12;
        line->padding = {16, 16, 8, 8};
        line->childForceExpandWidth = false;
        line->childAlignment = TextAnchor::MiddleLeft;
        Image* avatar = Factory::CreateImage("Avatar", row);
        Factory::Place(avatar->gameObject(), {0, 0}, {0, 0}, {0, 0}, {140, 140});
        Factory::CreateImage("Frame", avatar->gameObject())->SetRaycastTarget(false);
        Factory::CreateImage("OnlineDot", avatar->gameObject())->SetRaycastTarget(false);
        GameObject* texts = Factory::CreateUIObject("Texts", row);
        Factory::Place(texts, {0, 0}, {0, 0}, {0, 0}, {500, 140});
        Text* name = Factory::CreateText("Name", texts, "Friend number " + std::to_string(r), 44);
        Factory::Place(name->gameObject(), {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
        Text* status = Factory::CreateText("Status", texts, "Ready for a video call", 32);
        Factory::Place(status->gameObject(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
        Button* call = Factory::CreateButton("btnVideoCall", row, "Call");
        Factory::Place(call->gameObject(), {0, 0}, {0, 0}, {0, 0}, {200, 100});
        Factory::CreateImage("Icon", call->gameObject())->SetRaycastTarget(false);
        Image* badge = Factory::CreateImage("Badge", row);
        Factory::Place(badge->gameObject(), {0, 0}, {0, 0}, {0, 0}, {40, 40});
    }

    GameObject* bar = Factory::CreateUIObject("BottomNav", screen);
    Factory::Place(bar, {0, 0}, {1, 0}, {0, 100}, {0, 200});
    auto* tabs = bar->AddComponent<HorizontalLayoutGroup>();
    tabs->childControlWidth = tabs->childControlHeight = true;
    for (int t = 0; t < 5; ++t) Factory::CreateButton("Tab" + std::to_string(t), bar, "Tab");
    return canvas->gameObject();
}

class UITreeFixture {
public:
    explicit UITreeFixture(int rows) {
        Log::SetStderrEnabled(false);
        Screen::SetSize(1080, 1920);
        Backend::InstallSdlTtfFonts();
        canvas = BuildScreen(rows);
        clock.Advance(1.0 / 60);
        runtime.Tick();
        Canvas::ForceUpdateCanvases();  // measures every label once, as the first frame does
    }
    ManualClock clock;
    Runtime runtime{clock};
    GameObject* canvas = nullptr;
};

// About 500 objects: 44 rows of 11 plus the screen around them.
constexpr int kRows = 44;

void BM_Layout500(benchmark::State& state) {
    UITreeFixture f(kRows);
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    state.counters["nodes"] = CountNodes(f.canvas);
}
BENCHMARK(BM_Layout500)->Unit(benchmark::kMicrosecond);

void BM_Layout500Full(benchmark::State& state) {
    UITreeFixture f(kRows);
    for (auto _ : state) LayoutRebuilder::Rebuild(f.canvas);
    state.counters["nodes"] = CountNodes(f.canvas);
}
BENCHMARK(BM_Layout500Full)->Unit(benchmark::kMicrosecond);

// One row's label takes turns between two texts: its row, and the list that places the rows,
// are laid out again.
void BM_Layout500OneLabel(benchmark::State& state) {
    UITreeFixture f(kRows);
    std::vector<Text*> labels = f.canvas->GetComponentsInChildren<Text>();
    Text* label = labels.at(labels.size() / 2);
    int turn = 0;
    for (auto _ : state) {
        label->SetText(++turn % 2 ? "Friend number twenty" : "Friend number 20");
        Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_Layout500OneLabel)->Unit(benchmark::kMicrosecond);

// A raycast lays its canvas out first, so this is the layout plus the raycast: the cost of
// one pointer event.
void BM_LayoutAndRaycast500(benchmark::State& state) {
    UITreeFixture f(kRows);
    Vector2 onAButton = Screen::CanvasToScreen({900, 1300});
    size_t hits = 0;
    for (auto _ : state) {
        auto results = EventSystem::RaycastAllAt(onAButton);
        hits = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["nodes"] = CountNodes(f.canvas);
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_LayoutAndRaycast500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
