#include "app/FlowApp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UITree.h"

namespace Nocturo::App {
namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr Engine::Rect kCanvas{0, 0, UI::Screen::kReferenceWidth, UI::Screen::kReferenceHeight};

void ForEachObject(Engine::Runtime& runtime, const std::function<void(GameObject*)>& visit) {
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        if (go->IsMarkedForDestroy()) return;
        visit(go);
        for (int i = 0; i < go->childCount(); ++i) walk(go->GetChild(i));
    };
    for (Engine::Scene* scene : {runtime.activeScene(), &runtime.keepAliveScene()}) {
        if (!scene) continue;
        for (int i = 0; i < scene->rootCount(); ++i) walk(scene->GetRoot(i));
    }
}

std::string PlainText(const UI::Text& text) { return UI::StripRichText(text.text()); }

bool Matches(GameObject* go, const Automation::Selector& s) {
    if (!s.id.empty()) {
        if (s.id.find('/') != std::string::npos) {
            // A path matches the whole path from the root or its tail ("Home/btnPlay").
            std::string path = go->Path();
            if (path != s.id && !(path.size() > s.id.size() && path.compare(path.size() - s.id.size(), s.id.size(), s.id) == 0 &&
                                  path[path.size() - s.id.size() - 1] == '/'))
                return false;
        } else if (go->name() != s.id) {
            return false;
        }
    }
    if (!s.text.empty()) {
        auto* text = go->GetComponent<UI::Text>();
        if (!text || PlainText(*text) != s.text) return false;
    }
    return true;
}

// On screen: active, some alpha through every canvas group and its own graphic, inside the canvas.
bool Visible(GameObject* go) {
    if (!go->activeInHierarchy() || !go->GetComponent<UI::RectTransform>()) return false;
    UI::UINode node = UI::UITree::NodeOf(go);
    if (node.alpha <= 0) return false;
    if (auto* graphic = go->GetComponent<UI::Graphic>(); graphic && graphic->color().a <= 0) return false;
    Engine::Rect bounds = UI::UITree::Bounds(node.Corners());
    if (node.clipped) bounds = UI::UITree::Intersect(bounds, node.clipRect);
    return bounds.width > 0 && bounds.height > 0 && bounds.Overlaps(kCanvas);
}

Vector2 Centre(GameObject* go) {
    auto corners = UI::UITree::NodeOf(go).Corners();
    Vector2 sum;
    for (auto& c : corners) sum += c;
    return sum / 4.0f;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = go->parent())
        if (go == ancestor) return true;
    return false;
}

// Canvas units from fractions of the screen with y down.
Vector2 FromFraction(Vector2 f) { return {f.x * kCanvas.width, (1 - f.y) * kCanvas.height}; }

}  // namespace

void FlowApp::Frame() { app_.Frame(); }
double FlowApp::Now() const { return app_.Now(); }
bool FlowApp::HasQuit() const { return app_.quitting(); }

void FlowApp::Launch(bool clearState) {
    std::string why;
    if (!app_.Launch(clearState, why)) Engine::Log::Error("launchApp failed: {0}", why);
}

GameObject* FlowApp::FindVisible(const Automation::Selector& selector) {
    GameObject* found = nullptr;
    ForEachObject(app_.runtime(), [&](GameObject* go) {
        if (!found && Matches(go, selector) && Visible(go)) found = go;
    });
    return found;
}

bool FlowApp::IsVisible(const Automation::Selector& selector) { return FindVisible(selector) != nullptr; }

bool FlowApp::Tap(const Automation::Selector& selector, std::string& why) {
    GameObject* target = FindVisible(selector);
    if (!target) {
        why = "nothing visible matches " + selector.Describe();
        return false;
    }
    Vector2 centre = Centre(target);
    auto hits = UI::EventSystem::RaycastAllAt(UI::Screen::CanvasToScreen(centre));
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    if (!top) {
        why = target->Path() + " is visible but nothing there takes a tap";
        return false;
    }
    if (!IsAncestorOrSelf(top, target) && !IsAncestorOrSelf(target, top)) {
        why = target->Path() + " is covered by " + top->Path();
        return false;
    }
    // A finger goes down and comes up again a frame later, through the event system.
    UI::InputQueue::PointerDownCanvas(centre);
    app_.Frame();
    UI::InputQueue::PointerUpCanvas(centre);
    return true;
}

void FlowApp::InputText(const std::string& text) { UI::InputQueue::TextInput(text); }
void FlowApp::Back() { UI::InputQueue::Back(); }

void FlowApp::Swipe(Vector2 from, Vector2 to, double seconds) {
    Vector2 a = FromFraction(from), b = FromFraction(to);
    UI::InputQueue::PointerDownCanvas(a);
    app_.Frame();
    double start = app_.Now();
    double t = 0;
    while (t < 1 && !app_.quitting()) {
        t = seconds > 0 ? std::min(1.0, (app_.Now() - start) / seconds) : 1.0;
        UI::InputQueue::PointerMoveCanvas(Vector2::Lerp(a, b, static_cast<float>(t)));
        app_.Frame();
    }
    UI::InputQueue::PointerUpCanvas(b);
    app_.Frame();
}

bool FlowApp::IsAnimating() {
    // Something moves when this frame's geometry differs from the last one's.
    UI::DrawList list;
    list.Build();
    std::vector<float> shape;
    shape.reserve(list.vertices.size() * 6);
    for (auto& v : list.vertices) {
        shape.insert(shape.end(), {v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a});
    }
    bool moving = shape != lastShape_;
    lastShape_ = std::move(shape);
    return moving;
}

bool FlowApp::SaveScreenshot(const std::string& path, std::string& why) { return app_.SaveScreenshot(path, why); }
void FlowApp::SetPaused(bool paused) { app_.OnPause(paused); }
void FlowApp::SetNetwork(bool on) { app_.SetNetworkReachable(on); }
void FlowApp::GrantPermission(const std::string& permission) { app_.GrantPermission(permission); }

std::string FlowApp::DescribeScreen() {
    std::vector<std::string> texts, buttons;
    ForEachObject(app_.runtime(), [&](GameObject* go) {
        if (!Visible(go)) return;
        if (auto* text = go->GetComponent<UI::Text>(); text && !PlainText(*text).empty()) texts.push_back("'" + PlainText(*text) + "'");
        if (go->GetComponent<UI::Selectable>()) buttons.push_back(go->name());
    });
    auto join = [](const std::vector<std::string>& items) {
        std::string out;
        for (size_t i = 0; i < items.size() && i < 20; ++i) out += (i ? ", " : "") + items[i];
        if (items.size() > 20) out += ", ...";
        return out.empty() ? std::string("none") : out;
    };
    return "texts " + join(texts) + "; controls " + join(buttons);
}

std::string FlowApp::DumpTree() {
    using Json = nlohmann::ordered_json;
    std::function<Json(GameObject*)> dump = [&](GameObject* go) {
        Json node;
        node["name"] = go->name();
        node["path"] = go->Path();
        if (go->GetComponent<UI::RectTransform>()) {
            UI::UINode ui = UI::UITree::NodeOf(go);
            Engine::Rect r = UI::UITree::Bounds(ui.Corners());
            node["rect"] = {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)};
            node["alpha"] = std::round(ui.alpha * 1000) / 1000;
            if (auto* text = go->GetComponent<UI::Text>()) node["text"] = PlainText(*text);
            if (auto* selectable = go->GetComponent<UI::Selectable>())
                node["interactable"] = selectable->interactable() && ui.interactable;
        }
        Json children = Json::array();
        for (int i = 0; i < go->childCount(); ++i) {
            GameObject* child = go->GetChild(i);
            if (child->activeInHierarchy() && !child->IsMarkedForDestroy() &&
                (!child->GetComponent<UI::RectTransform>() || Visible(child) || child->childCount() > 0))
                children.push_back(dump(child));
        }
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    };
    Json roots = Json::array();
    for (Engine::Scene* scene : {app_.runtime().activeScene(), &app_.runtime().keepAliveScene()}) {
        if (!scene) continue;
        for (int i = 0; i < scene->rootCount(); ++i)
            if (GameObject* go = scene->GetRoot(i); go->activeInHierarchy() && !go->IsMarkedForDestroy()) roots.push_back(dump(go));
    }
    return roots.dump(2);
}

}  // namespace Nocturo::App
