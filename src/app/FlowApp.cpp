/*
 * Turns the steps of a flow into calls on the app and on a UI driver that makes the app run
 * frames. A method given a selector first resolves it through Find, which yields null while no app
 * is running, and then hands the object to the driver. Steps that can fail return false and put
 * the reason in why, either from Find or from the driver's last error. Screen positions arrive as
 * fractions with y down and are converted to canvas units with y up before the driver sees them.
 */
#include "app/FlowApp.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/App.h"
#include "boot/Init.h"
#include "platform/engine/Scene.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Text.h"
#include "platform/gui/TextLayout.h"
#include "platform/system/Json.h"

namespace Nocturo::App {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// Canvas units from fractions of the screen with y down.
Vector2 FromFraction(Vector2 f) {
    // Only y is flipped: (0.25, 0.1) becomes a quarter of the reference width and 0.9 of the
    // reference height, near the top. This fits positions, not distances; SwipeFrom scales its
    // delta itself.
    return {f.x * UI::Screen::kReferenceWidth, (1 - f.y) * UI::Screen::kReferenceHeight};
}

}  // namespace

// Every frame the driver asks for is one frame of the app at its own fixed step.
FlowApp::FlowApp(App& app) : app_(app), driver_([this](double) { app_.Frame(); }, app.frameStep()) {}

// The driver's callback ignores the seconds it is given and calls app_.Frame() too, so driver
// waits and direct calls advance the app in the same way.
void FlowApp::Frame() { app_.Frame(); }
double FlowApp::Now() const { return app_.Now(); }
bool FlowApp::HasQuit() const { return app_.quitting(); }

bool FlowApp::Launch(bool clearState, bool consentStored, std::string& why) {
    return app_.Launch(clearState, why, consentStored);
}
void FlowApp::Stop() { app_.Stop(); }

// False while the app is stopped or has no active scene, so the scene name is read only when there
// is one.
bool FlowApp::InStartScenes() {
    if (!app_.running()) return false;
    Engine::Scene* scene = app_.runtime().activeScene();
    return scene && (scene->name() == Init::kTypeName || scene->name() == Init::kNextScene);
}

// True only in a start scene with neither question showing. A question object that exists but is
// not visible does not end the starting phase.
bool FlowApp::Starting() {
    if (!InStartScenes()) return false;
    // What the system asks before the hub (the consent form, the cold-start ad) is for the flow
    // to answer.
    for (const char* question : {"ConsentAccept", "AdClose"})
        if (GameObject* go = driver_.FindByName(question); go && driver_.IsVisible(go)) return false;
    return true;
}
bool FlowApp::IsRunning() const { return app_.running(); }

// why is written only on failure, and a stopped app gives the same message as a selector without a
// match. The running check comes first, so the finder is not asked about a stopped app.
GameObject* FlowApp::Find(const Automation::Selector& selector, std::string& why) {
    GameObject* go = app_.running() ? finder_.Find(selector) : nullptr;
    if (!go) why = "nothing matches " + selector.Describe();
    return go;
}

bool FlowApp::IsVisible(const Automation::Selector& selector) {
    std::string why;
    GameObject* go = Find(selector, why);
    return go && driver_.IsVisible(go);
}

// The share of the object's area that is on show, 0 when nothing matches. A 100 by 50 object with
// 100 by 25 showing gives 2500 / 5000 = 0.5. The cap at 1 keeps a visible rectangle larger than
// the bounds from exceeding the whole.
double FlowApp::VisibleFraction(const Automation::Selector& selector) {
    std::string why;
    GameObject* go = Find(selector, why);
    if (!go) return 0;
    Engine::Rect whole = driver_.Bounds(go), shown = driver_.VisibleRect(go);
    double area = static_cast<double>(whole.width) * whole.height;
    // A line or a point is shown whole once any of it is.
    if (area <= 0) return driver_.IsVisible(go) ? 1 : 0;
    return std::min(1.0, static_cast<double>(shown.width) * shown.height / area);
}

// The object's own text wins; otherwise the first visible label below it that shows text is used,
// so a selector for a button can yield its caption. text is left untouched when the result is
// false.
bool FlowApp::TextOf(const Automation::Selector& selector, std::string& text) {
    std::string why;
    GameObject* go = Find(selector, why);
    if (!go) return false;
    if (auto shown = driver_.ShownText(go)) {
        text = *shown;
        return true;
    }
    for (auto* label : go->GetComponentsInChildren<UI::Text>()) {
        if (auto shown = driver_.ShownText(label->gameObject()); shown && driver_.IsVisible(label->gameObject())) {
            text = *shown;
            return true;
        }
    }
    return false;
}

// The first tap goes to the object and can fail; the repeats go to a fixed point and are not
// checked. With times 3 and interval 0.1 the order is tap, wait, tap, wait, tap. A times below 1
// still taps once.
bool FlowApp::Tap(const Automation::Selector& selector, int times, double interval, std::string& why) {
    GameObject* go = Find(selector, why);
    if (!go) return false;
    // The later taps of a double or repeated tap land where the first did.
    Vector2 at = driver_.VisibleRect(go).center();
    // The point is taken before this tap because the tap may move, hide or destroy the object,
    // after which go must not be used.
    if (!driver_.Tap(go)) {
        why = driver_.lastError();
        return false;
    }
    for (int i = 1; i < times; ++i) {
        if (interval > 0) driver_.Wait(interval);
        driver_.TapAt(at);
    }
    return true;
}

bool FlowApp::LongPress(const Automation::Selector& selector, std::string& why) {
    GameObject* go = Find(selector, why);
    if (!go) return false;
    if (driver_.LongPress(go, kLongPressSeconds)) return true;
    why = driver_.lastError();
    return false;
}

bool FlowApp::InputText(const std::string& text, std::string& why) {
    if (driver_.TypeText(text)) return true;
    why = driver_.lastError();
    return false;
}

bool FlowApp::EraseText(int count, std::string& why) {
    if (driver_.EraseText(count)) return true;
    why = driver_.lastError();
    return false;
}

bool FlowApp::PressEnter(std::string& why) {
    if (driver_.PressEnter()) return true;
    why = driver_.lastError();
    return false;
}

void FlowApp::HideKeyboard() { driver_.HideKeyboard(); }

void FlowApp::Back() { driver_.PressBack(); }

// Taps even when nothing is hit, and returns the path of what lay under the point, or "nothing".
std::string FlowApp::TapPoint(Vector2 point) {
    Vector2 at = FromFraction(point);
    GameObject* hit = driver_.HitAt(at);
    // The path is copied before the tap, since the tap may destroy the object that was hit.
    std::string reached = hit ? hit->Path() : "nothing";
    driver_.TapAt(at);
    return reached;
}

void FlowApp::Swipe(Vector2 from, Vector2 to, double seconds) {
    driver_.Swipe(FromFraction(from), FromFraction(to), seconds);
}

bool FlowApp::SwipeFrom(const Automation::Selector& target, Vector2 delta, double seconds, std::string& why) {
    GameObject* go = Find(target, why);
    if (!go) return false;
    // A delta has no origin, so y is negated rather than subtracted from 1: (0, 0.5) becomes half
    // the reference height downwards, where FromFraction would give half a height upwards.
    Vector2 canvasDelta{delta.x * UI::Screen::kReferenceWidth, -delta.y * UI::Screen::kReferenceHeight};
    if (driver_.Drag(go, canvasDelta, seconds)) return true;
    why = driver_.lastError();
    return false;
}

bool FlowApp::IsAnimating() { return driver_.IsAnimating(); }
std::string FlowApp::ScreenState() { return driver_.DumpTree(); }

bool FlowApp::SaveScreenshot(const std::string& path, std::string& why) { return app_.SaveScreenshot(path, why); }
void FlowApp::SetPaused(bool paused) { app_.OnPause(paused); }
void FlowApp::SetNetwork(bool on) { app_.SetNetworkReachable(on); }
void FlowApp::GrantPermission(const std::string& permission) { app_.GrantPermission(permission); }

// A one-line summary of the driver's tree dump, such as "texts 'Play'; controls StartButton". It
// reads the dump as JSON, so it depends on the keys text, interactable, name and children.
std::string FlowApp::DescribeScreen() {
    // The visible tree's texts and controls, in draw order.
    std::vector<std::string> texts, controls;
    // A std::function because the lambda calls itself for the children. A node counts as a control
    // when the key interactable is present, whatever its value, and it must then also have a name.
    std::function<void(const Engine::System::Json&)> visit = [&](const Engine::System::Json& node) {
        if (auto text = node.find("text"); text != node.end() && !text->get<std::string>().empty())
            texts.push_back("'" + UI::StripRichText(text->get<std::string>()) + "'");
        if (node.contains("interactable")) controls.push_back(node["name"].get<std::string>());
        if (auto children = node.find("children"); children != node.end())
            for (const auto& child : *children) visit(child);
    };
    // Parsing with exceptions off gives a discarded value for a malformed dump. That is not an
    // array, so both lists stay empty and read "none".
    Engine::System::Json tree = Engine::System::Json::parse(driver_.DumpTree(), nullptr, false);
    if (tree.is_array())
        for (const auto& root : tree) visit(root);
    auto join = [](const std::vector<std::string>& items) {
        std::string out;
        // Lists at most 20 items: 25 texts give the first 20 followed by ", ...".
        for (size_t i = 0; i < items.size() && i < 20; ++i) out += (i ? ", " : "") + items[i];
        if (items.size() > 20) out += ", ...";
        return out.empty() ? std::string("none") : out;
    };
    return "texts " + join(texts) + "; controls " + join(controls);
}

}  // namespace Nocturo::App
