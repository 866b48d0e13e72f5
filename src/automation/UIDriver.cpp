/*
 * Drives the running UI as a finger and a keyboard would: it looks objects up in the live
 * hierarchy, judges whether they can be seen and pressed, queues input and steps frames so that
 * the input takes effect. Tap, LongPress and Drag first go through CanReach, which picks the
 * point, checks what a racast hits there and leaves the expected receiver in expectedPress_; Tap
 * then compares that with the event system's report. Checks that fail leave their reason in
 * lastError_. Time passes here only through step_, in frames of frameSeconds_, so durations become
 * frame counts.
 */
#include "automation/UIDriver.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/gui/Animator.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventData.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/InputField.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Selectable.h"
#include "platform/gui/Text.h"
#include "platform/gui/UITree.h"
#include "platform/system/Json.h"
#include "platform/tween/Tweens.h"

namespace Nocturo::Automation {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

namespace {

// Pointer id of the driver's finger (a touch, not the mouse).
constexpr int kFinger = 0;

// Runs of white space become one space and the ends are trimmed: "  Buy \n now " gives "Buy now".
std::string CollapseWhiteSpace(std::string_view s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // The space is only noted here and written before the next visible character, so a
            // trailing one never appears. While out is empty none is noted, which drops leading
            // ones.
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The null test comes first, so callers may pass null.
bool Usable(const GameObject* go) { return go && go->IsAlive() && !go->IsMarkedForDestroy(); }

// Every object of the loaded scene and of the surviving one, in hierarchy order.
void ForEachObject(const std::function<void(GameObject*)>& fn) {
    if (!Engine::Runtime::HasCurrent()) return;
    Engine::Runtime& rt = Engine::Runtime::Current();
    std::function<void(GameObject*)> visit = [&](GameObject* go) {
        // Skips the whole subtree of an object about to be destroyed. Inactive objects are still
        // visited, so callers must test visibility themselves.
        if (go->IsMarkedForDestroy()) return;
        fn(go);
        for (int i = 0; i < go->childCount(); ++i) visit(go->GetChild(i));
    };
    // The active scene comes first, so its objects precede the surviving ones wherever the first
    // match decides.
    for (Engine::Scene* scene : {rt.activeScene(), &rt.keepAliveScene()}) {
        if (!scene) continue;
        for (int i = 0; i < scene->rootCount(); ++i) visit(scene->GetRoot(i));
    }
}

// The outermost canvas above an object, if it is enabled (a disabled root canvas draws
// nothing and takes no input).
bool UnderEnabledCanvas(const GameObject* go) {
    // Overwritten at each canvas on the way up, so the last one kept is the outermost.
    const UI::Canvas* root = nullptr;
    for (const GameObject* o = go; o; o = o->parent())
        if (auto* c = o->GetComponent<UI::Canvas>()) root = c;
    return root && root->enabled();
}

UI::Graphic* OwnGraphic(const GameObject* go) {
    for (auto* g : go->GetComponents<UI::Graphic>())
        if (g->enabled()) return g;
    return nullptr;
}

// An object without an enabled graphic yields 1, so a pure container is judged by the alpha of its
// groups alone.
float GraphicAlpha(const GameObject* go) {
    UI::Graphic* g = OwnGraphic(go);
    return g ? (g->color() * g->tint()).a : 1.0f;
}

template <class H>
bool HasOwnHandler(const GameObject* go) {
    // Looks at this object's components only, not at its parents; disabled ones do not count.
    for (auto& c : go->components())
        if (!c->IsMarkedForDestroy() && c->enabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

bool HasPointerHandler(const GameObject* go) {
    return HasOwnHandler<UI::IPointerClickHandler>(go) || HasOwnHandler<UI::IPointerDownHandler>(go) ||
           HasOwnHandler<UI::IDragHandler>(go);
}

Rect ScreenInCanvas() {
    // Screen y runs down and canvas y runs up, so the screen's origin gives the upper edge. With
    // corners mapped to (0, 600) and (800, 0) the result is x 0, y 0, width 800, height 600.
    Vector2 topLeft = UI::Screen::ScreenToCanvas({0, 0});
    Vector2 bottomRight =
        UI::Screen::ScreenToCanvas({static_cast<float>(UI::Screen::width()), static_cast<float>(UI::Screen::height())});
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

// Intersection that keeps touching and zero-size rectangles (a point inside the screen is on
// the screen); false when they do not meet at all.
bool ClosedIntersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Strict comparison keeps touching edges: spans 0..10 and 10..20 meet at 10 with width 0 and
    // still return true.
    if (x0 > x1 || y0 > y1) return false;
    // Written only after both inputs have been read, so out may be the same object as a or b, as
    // VisiblePart does with its bounds.
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool VisiblePart(const UI::UINode& node, Rect& out) {
    // Cuts the node's bounds first by its clip rectangle, if it has one, and then by the screen.
    // out is meaningful only when this returns true.
    Rect bounds = UI::UITree::Bounds(node.Corners());
    if (node.clipped && !ClosedIntersect(bounds, node.clipRect, bounds)) return false;
    return ClosedIntersect(bounds, ScreenInCanvas(), out);
}

bool NodeVisible(const UI::UINode& node) {
    Rect part;
    // Being covered by something else plays no part here; CanReach tests for that.
    return node.alpha * GraphicAlpha(node.gameObject) > 0 && VisiblePart(node, part);
}

bool NodeInteractable(const UI::UINode& node, bool reachable) {
    if (!reachable || !node.interactable || !node.blocksRaycasts) return false;
    // A Selectable decides alone, even if the object has pointer handlers besides; objects without
    // one need a handler of their own.
    if (auto* s = node.gameObject->GetComponent<UI::Selectable>()) return s->enabled() && s->IsInteractable();
    return HasPointerHandler(node.gameObject);
}

// A finger can reach an object that is on the screen and not faded out by its groups, and
// that either shows something or catches raycasts (a transparent hit area).
bool NodeReachable(const UI::UINode& node) {
    Rect part;
    // Group alpha of zero rules the object out at once, while its own transparent graphic may
    // still serve as a hit area below.
    if (node.alpha <= 0 || !VisiblePart(node, part)) return false;
    if (GraphicAlpha(node.gameObject) > 0) return true;
    UI::Graphic* g = OwnGraphic(node.gameObject);
    return g && g->raycastTarget() && node.blocksRaycasts;
}

// Usable must come first, since the other two tests dereference the object.
bool Placed(const GameObject* go) { return Usable(go) && go->activeInHierarchy() && UnderEnabledCanvas(go); }

UI::UINode NodeOf(const GameObject* go) {
    // The node walk only reads the object.
    return UI::UITree::NodeOf(const_cast<GameObject*>(go));
}

// Draw position of every object under the enabled root canvases: a larger index is on top.
std::unordered_map<const GameObject*, int> DrawOrder() {
    std::unordered_map<const GameObject*, int> order;
    // The count runs on from one root canvas to the next, so anything in a later canvas ranks
    // above everything in an earlier one.
    int index = 0;
    for (UI::Canvas* c : UI::Canvas::RootCanvasesInDrawOrder())
        UI::UITree::Walk(c->gameObject(), [&](const UI::UINode& node) {
            order[node.gameObject] = index++;
            return true;
        });
    return order;
}

bool EndsWithPath(const std::string& path, std::string_view tail) {
    if (path.size() < tail.size()) return false;
    if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    // The tail must be the whole path or follow a '/': "List/Row" ends with "Row", "List/BigRow"
    // does not.
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// Rounds to the nearest multiple of step: 12.34 with step 0.1 gives about 12.3.
double Round(double v, double step) { return std::round(v / step) * step; }

}  // namespace

// frameSeconds must be above zero, because FramesFor divides by it.
UIDriver::UIDriver(FrameStepper step, double frameSeconds) : step_(std::move(step)), frameSeconds_(frameSeconds) {}

UIDriver::FrameStepper UIDriver::ManualStepper(Engine::ManualClock& clock, Engine::Runtime& runtime) {
    // Both are captured by reference, so the clock and the runtime must outlive the returned
    // stepper.
    return [&clock, &runtime](double seconds) {
        // The clock moves first, so that the tick already sees the new time.
        clock.Advance(seconds);
        runtime.Tick();
    };
}

// --- Finding

namespace {
GameObject* PickBest(const std::vector<GameObject*>& matches, const UIDriver& driver) {
    if (matches.empty()) return nullptr;
    std::vector<GameObject*> visible;
    for (GameObject* go : matches)
        if (driver.IsVisible(go)) visible.push_back(go);
    // With nothing visible the first hidden match is returned, so a caller gets an object and can
    // go on to ask why it is not shown.
    if (visible.empty()) return matches.front();
    if (visible.size() == 1) return visible.front();
    auto order = DrawOrder();
    // An object missing from the draw order is given 0 by operator[]. On a tie the earlier match
    // wins.
    return *std::max_element(visible.begin(), visible.end(),
                             [&](GameObject* a, GameObject* b) { return order[a] < order[b]; });
}
}  // namespace

GameObject* UIDriver::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    UI::Canvas::ForceUpdateCanvases();
    std::vector<GameObject*> fromRoot, fromAnywhere;
    ForEachObject([&](GameObject* go) {
        std::string p = go->Path();
        if (p == path) fromRoot.push_back(go);
        else if (EndsWithPath(p, path)) fromAnywhere.push_back(go);
    });
    // An exact path from a root beats a match on the path's end, even if the exact one is hidden.
    return PickBest(fromRoot.empty() ? fromAnywhere : fromRoot, *this);
}

GameObject* UIDriver::FindByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    UI::Canvas::ForceUpdateCanvases();
    std::vector<GameObject*> matches;
    ForEachObject([&](GameObject* go) {
        if (go->name() == name) matches.push_back(go);
    });
    return PickBest(matches, *this);
}

GameObject* UIDriver::FindByText(std::string_view text) const {
    std::string wanted = CollapseWhiteSpace(text);
    if (wanted.empty()) return nullptr;
    UI::Canvas::ForceUpdateCanvases();
    std::vector<GameObject*> matches;
    ForEachObject([&](GameObject* go) {
        auto* label = go->GetComponent<UI::Text>();
        // Both sides are collapsed, so a line break in the label does not matter. Hidden labels
        // are left out here, unlike in the searches by path and name.
        if (label && label->enabled() && CollapseWhiteSpace(label->displayedText()) == wanted && IsVisible(go))
            matches.push_back(go);
    });
    return PickBest(matches, *this);
}

std::vector<GameObject*> UIDriver::Objects() const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* go) { out.push_back(go); });
    return out;
}

GameObject* UIDriver::Topmost(const std::vector<GameObject*>& objects) const {
    std::vector<GameObject*> visible;
    for (GameObject* go : objects)
        if (IsVisible(go)) visible.push_back(go);
    // Returns null when nothing is visible, where PickBest falls back to a hidden match. The draw
    // order takes a walk over the canvases, so it is built only when there is a choice to make.
    if (visible.size() <= 1) return visible.empty() ? nullptr : visible.front();
    auto order = DrawOrder();
    return *std::max_element(visible.begin(), visible.end(),
                             [&](GameObject* a, GameObject* b) { return order[a] < order[b]; });
}

std::optional<std::string> UIDriver::ShownText(const GameObject* go) const {
    auto* label = Usable(go) ? go->GetComponent<UI::Text>() : nullptr;
    // No value means there is no enabled label; an empty string means there is one that shows
    // nothing.
    if (!label || !label->enabled()) return std::nullopt;
    return CollapseWhiteSpace(label->displayedText());
}

GameObject* UIDriver::Find(std::string_view query) const {
    // A query with '/' that names no path falls through, so a shown text such as "3/5" can still
    // be found.
    if (query.find('/') != std::string_view::npos)
        if (GameObject* go = FindByPath(query)) return go;
    if (GameObject* go = FindByName(query)) return go;
    return FindByText(query);
}

// --- State

bool UIDriver::IsVisible(const GameObject* go) const {
    if (!Placed(go)) return false;
    return NodeVisible(NodeOf(go));
}

float UIDriver::EffectiveAlpha(const GameObject* go) const {
    if (!Usable(go)) return 0;
    // Considers fading only: an inactive or off-screen object can still have an alpha above zero.
    return UI::CanvasGroup::Evaluate(go).alpha * GraphicAlpha(go);
}

bool UIDriver::IsInteractable(const GameObject* go) const {
    if (!Placed(go)) return false;
    UI::UINode node = NodeOf(go);
    return NodeInteractable(node, NodeReachable(node));
}

Rect UIDriver::VisibleRect(const GameObject* go) const {
    Rect part;
    // An empty rectangle stands for not visible at all, though a visible object of zero size also
    // has no area.
    if (!Placed(go) || !VisiblePart(NodeOf(go), part)) return {};
    return part;
}

Rect UIDriver::Bounds(const GameObject* go) const {
    if (!Usable(go)) return {};
    // The full bounds, not cut by clipping or the screen, and also given for inactive objects;
    // VisibleRect gives the cut ones.
    return UI::UITree::Bounds(NodeOf(go).Corners());
}

GameObject* UIDriver::HitAt(Vector2 canvasPoint) const {
    // The raycast wants screen coordinates while the driver works in canvas units. The first hit
    // is taken as the one on top.
    auto hits = UI::EventSystem::RaycastAllAt(UI::Screen::CanvasToScreen(canvasPoint));
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool UIDriver::CanTap(const GameObject* go) {
    // The point is thrown away, but the check still sets lastError_ and, on success,
    // expectedPress_.
    Vector2 p;
    return CanReach(go, p, Gesture::Press);
}

bool UIDriver::IsAnimating() const {
    // Only finite tweens count; waiting for an endless one would never finish.
    if (Tween::RunningFiniteCount() > 0) return true;
    bool ending = false;
    ForEachObject([&](GameObject* go) {
        // ForEachObject cannot be stopped early, so once the answer is known the remaining visits
        // return at once.
        if (ending || !go->activeInHierarchy()) return;
        for (auto* animator : go->GetComponents<UI::Animator>()) {
            if (!animator->enabled()) continue;
            UI::Animator::StateInfo state = animator->GetCurrentAnimatorStateInfo();
            // Looping states are ignored because they never end. A one-shot state at
            // normalizedTime 0.6 is still running; at 1 it has played through.
            if (!state.name.empty() && !state.loop && state.length > 0 && state.normalizedTime < 1) ending = true;
        }
        // A list still gliding after a fling; below this speed it moves less than half a unit
        // a frame and a finger would take it as standing.
        constexpr float kGlidingSpeed = 30;
        for (auto* scroll : go->GetComponents<UI::ScrollRect>())
            if (scroll->enabled() && scroll->velocity().magnitude() > kGlidingSpeed) ending = true;
    });
    return ending;
}

// --- Actions

namespace {

bool IsSelfOrBelow(const GameObject* go, const GameObject* ancestor) {
    for (const GameObject* o = go; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The object a press at the hit would go to, as the event system picks it.
GameObject* PressHandler(GameObject* hit) {
    // A handler for the press itself takes precedence; the click handler is asked for only if
    // there is none.
    if (GameObject* h = UI::ExecuteEvents::GetEventHandler<UI::IPointerDownHandler>(hit)) return h;
    return UI::ExecuteEvents::GetEventHandler<UI::IPointerClickHandler>(hit);
}

GameObject* DragHandler(GameObject* hit) {
    if (GameObject* h = UI::ExecuteEvents::GetEventHandler<UI::IBeginDragHandler>(hit)) return h;
    if (GameObject* h = UI::ExecuteEvents::GetEventHandler<UI::IDragHandler>(hit)) return h;
    // With no drag handler the press handler is returned, so a drag that starts on a plain button
    // still counts as received.
    return PressHandler(hit);
}

}  // namespace

// Runs from plain preconditions to the raycast and stops at the first failure with its reason in
// lastError_. The point may already be set when a later check fails, so it is valid only on true;
// expectedPress_ changes only on success.
bool UIDriver::CanReach(const GameObject* go, Vector2& point, Gesture gesture) {
    lastError_.clear();
    if (!Usable(go)) {
        lastError_ = "no such object";
        return false;
    }
    if (!UI::EventSystem::current()) {
        lastError_ = "no event system takes input";
        return false;
    }
    // Canvases are brought up to date before the bounds and the raycast are used, otherwise the
    // point could come from an old layout.
    UI::Canvas::ForceUpdateCanvases();
    if (!Placed(go)) {
        lastError_ = go->name() + " is not shown (inactive or not under an enabled canvas)";
        return false;
    }
    UI::UINode node = NodeOf(go);
    Rect part;
    if (!NodeReachable(node) || !VisiblePart(node, part)) {
        lastError_ = go->name() + " is faded out or off the screen";
        return false;
    }
    // The centre of the part that shows, not of the whole object: a row 100 high with its lower
    // half clipped away is pressed 25 below its top edge.
    point = part.center();

    // What the event system's raycast finds there is what the finger will press. Something
    // drawn over the object (another screen, an ad, a dialog) swallows the press. A press on
    // an object that takes no raycasts itself (a label) goes to what lies beneath it: its
    // button, or the card it is drawn on.
    auto hits = UI::EventSystem::RaycastAllAt(UI::Screen::CanvasToScreen(point));
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    const char* what = gesture == Gesture::Drag ? "a drag" : "a tap";
    if (!hit) {
        lastError_ = std::string("nothing takes ") + what + " at the centre of " + go->name();
        return false;
    }
    // A hit on a child, such as a button's icon, counts as a hit on the object.
    bool inside = IsSelfOrBelow(hit, go);
    if (!inside) {
        auto order = DrawOrder();
        auto at = [&](const GameObject* o) {
            auto it = order.find(o);
            // A hit outside the walked canvases ranks -1 and so is not reported as covering the
            // object.
            return it == order.end() ? -1 : it->second;
        };
        // Only a hit drawn later covers the object. One drawn earlier lies beneath it, which is
        // fine for a label on a button.
        if (at(hit) > at(go)) {
            lastError_ = go->name() + " is covered by " + hit->Path();
            return false;
        }
    }
    // An object with handlers of its own must be hit itself; otherwise the press would set off
    // whatever lies beneath and look like a success.
    if (!inside && HasPointerHandler(go)) {
        lastError_ = go->name() + " takes no raycasts at its centre; " + what + " there reaches " + hit->Path();
        return false;
    }
    GameObject* handler = gesture == Gesture::Drag ? DragHandler(hit) : PressHandler(hit);
    if (!handler) {
        lastError_ = std::string("nothing takes ") + what + " at the centre of " + go->name() + " (it reaches " +
                     hit->Path() + ")";
        return false;
    }
    // Tests the receiver rather than go, so aiming at the label of a greyed-out button fails here
    // as well.
    if (auto* s = handler->GetComponent<UI::Selectable>(); s && s->enabled() && !s->IsInteractable()) {
        lastError_ = handler->name() + " is not interactable";
        return false;
    }
    expectedPress_ = handler;
    return true;
}

void UIDriver::StepFrames(int count) {
    // Each call advances one fixed frame; a count of zero or less does nothing.
    for (int i = 0; i < count; ++i) step_(frameSeconds_);
}

int UIDriver::FramesFor(double seconds) const {
    // Rounds up, with at least one frame: 0.05 s at 0.02 s a frame is 2.5 and becomes 3. The small
    // subtraction absorbs division error, so that 3.0000000000000004 gives 3 frames and not 4.
    return std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

bool UIDriver::Tap(const GameObject* go) {
    Vector2 p;
    if (!CanReach(go, p, Gesture::Press)) return false;
    const GameObject* expected = expectedPress_;
    // True when the expected receiver is itself the click handler. One that only takes the press
    // down never reports a click, so none is demanded of it.
    const bool wantsClick =
        UI::ExecuteEvents::GetEventHandler<UI::IPointerClickHandler>(const_cast<GameObject*>(expected)) == expected;
    // Copied before the frames run, because the tap may destroy the object and the messages below
    // still need its name.
    const std::string name = go->name();
    TapAt(p);
    // The screen may move between the look and the finger (a panel sliding, a list settling):
    // the tap passes only when the press reached what was aimed at and, where that takes
    // clicks, the lift made it one.
    const UI::EventSystem::PressReport& report = UI::EventSystem::LastPress(kFinger);
    // Compares addresses only and takes the path from the report, so neither object is
    // dereferenced after the tap.
    if (report.pressed != expected) {
        lastError_ = name + " moved before the tap landed; it reached " +
                     (report.pressed ? report.pressedPath : std::string("nothing"));
        return false;
    }
    if (wantsClick && !report.clicked) {
        lastError_ = "the tap on " + name + " was no click: the finger lifted off it";
        return false;
    }
    return true;
}

void UIDriver::TapAt(Vector2 p) {
    // Press and lift are handled in separate frames, and the last frame lets the lift take effect
    // before the caller looks at the result.
    UI::InputQueue::PointerDownCanvas(p, kFinger);
    StepFrames(1);
    UI::InputQueue::PointerUpCanvas(p, kFinger);
    StepFrames(1);
}

bool UIDriver::LongPress(const GameObject* go, double seconds) {
    Vector2 p;
    if (!CanReach(go, p, Gesture::Press)) return false;
    UI::InputQueue::PointerDownCanvas(p, kFinger);
    // Holds the finger still for the whole time: 0.5 s at 0.02 s a frame is 25 frames. Unlike Tap,
    // true here says only that the object could be reached beforehand, not that the press landed
    // on it.
    StepFrames(FramesFor(seconds));
    UI::InputQueue::PointerUpCanvas(p, kFinger);
    StepFrames(1);
    return true;
}

bool UIDriver::Drag(const GameObject* go, Vector2 delta, double seconds) {
    Vector2 p;
    if (!CanReach(go, p, Gesture::Drag)) return false;
    // delta is in canvas units, counted from the centre of the visible part. True does not promise
    // that anything moved.
    Swipe(p, p + delta, seconds);
    return true;
}

void UIDriver::Swipe(Vector2 from, Vector2 to, double seconds) {
    UI::InputQueue::PointerDownCanvas(from, kFinger);
    StepFrames(1);
    // At least two moves, so even the shortest swipe passes through a midpoint instead of jumping
    // to the end.
    int steps = std::max(2, FramesFor(seconds));
    // Starts at 1 because the press already sits at from. With 5 steps t runs 0.2, 0.4 up to 1, so
    // the last move lands on to; each point is computed from the start, so errors do not add up.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        UI::InputQueue::PointerMoveCanvas(from + (to - from) * t, kFinger);
        StepFrames(1);
    }
    UI::InputQueue::PointerUpCanvas(to, kFinger);
    StepFrames(1);
}

bool UIDriver::TypeText(const std::string& utf8) {
    lastError_.clear();
    UI::EventSystem* es = UI::EventSystem::current();
    UI::InputField* field = es ? es->focusedInput() : nullptr;
    // Without a focused field the text would have no receiver, so nothing is queued and no frame
    // passes.
    if (!field || !field->isFocused()) {
        lastError_ = "no input field has focus";
        return false;
    }
    UI::InputQueue::TextInput(utf8);
    StepFrames(1);
    return true;
}

UI::InputField* UIDriver::FocusedField() {
    UI::EventSystem* es = UI::EventSystem::current();
    UI::InputField* field = es ? es->focusedInput() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

bool UIDriver::EraseText(int count) {
    lastError_.clear();
    if (!FocusedField()) {
        lastError_ = "no input field has focus";
        return false;
    }
    // The key presses are queued together and handed over in a single frame. A count of zero or
    // less erases nothing but still steps the frame and returns true.
    for (int i = 0; i < count; ++i) UI::InputQueue::KeyDown(UI::Key::Backspace);
    StepFrames(1);
    return true;
}

bool UIDriver::PressEnter() {
    lastError_.clear();
    if (!FocusedField()) {
        lastError_ = "no input field has focus";
        return false;
    }
    // Return goes to the focused field; what it does there, submit or new line, is up to the
    // field.
    UI::InputQueue::KeyDown(UI::Key::Return);
    StepFrames(1);
    return true;
}

void UIDriver::HideKeyboard() {
    if (UI::InputField* field = FocusedField()) field->DeactivateInputField();
    // A frame passes even when no field had focus, so the call takes the same time either way.
    StepFrames(1);
}

void UIDriver::PressBack() {
    // Needs no target and reports nothing; lastError_ keeps its previous value.
    UI::InputQueue::Back();
    StepFrames(1);
}

// Even a wait of zero seconds steps one frame.
void UIDriver::Wait(double seconds) { StepFrames(FramesFor(seconds)); }

// --- Tree dump

std::string UIDriver::DumpTree() const {
    UI::Canvas::ForceUpdateCanvases();
    // parent and children are indices into entries, with -1 for no parent. Indices stay valid
    // while the vector grows, where pointers would not.
    struct Entry {
        UI::UINode node;
        int parent;
        bool visible;
        bool listed = false;
        std::vector<int> children;
    };
    Engine::System::Json out = Engine::System::Json::array();
    for (UI::Canvas* canvas : UI::Canvas::RootCanvasesInDrawOrder()) {
        std::vector<Entry> entries;
        std::unordered_map<const GameObject*, int> index;
        UI::UITree::Walk(canvas->gameObject(), [&](const UI::UINode& node) {
            // Parents are walked before their children, so a parent within this canvas is already
            // indexed. The canvas object's own parent is not, which makes it the root with -1.
            auto it = index.find(node.gameObject->parent());
            int parent = it == index.end() ? -1 : it->second;
            index[node.gameObject] = static_cast<int>(entries.size());
            entries.push_back({node, parent, NodeVisible(node), false, {}});
            return true;
        });
        // Children come after their parent in the walk, so one backward pass settles which
        // nodes are listed and links them to their parents in order.
        for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
            Entry& e = entries[static_cast<size_t>(i)];
            // A hidden node is listed if something below it is visible, so the path down to each
            // visible object stays whole.
            e.listed = e.listed || e.visible;
            if (e.listed && e.parent >= 0) {
                entries[static_cast<size_t>(e.parent)].listed = true;
                entries[static_cast<size_t>(e.parent)].children.push_back(i);
            }
        }
        // The backward pass collected children last to first, for example 5 then 3; reversing
        // restores hierarchy order.
        for (Entry& e : entries) std::reverse(e.children.begin(), e.children.end());
        std::function<Engine::System::Json(int)> build = [&](int i) {
            const Entry& e = entries[static_cast<size_t>(i)];
            const GameObject* go = e.node.gameObject;
            // The rectangle is the full bounds, before clipping, so it can reach beyond the
            // screen.
            Rect r = UI::UITree::Bounds(e.node.Corners());
            Engine::System::Json j;
            j["name"] = go->name();
            j["path"] = go->Path();
            j["rect"] = {{"x", Round(r.x, 0.1)},
                         {"y", Round(r.y, 0.1)},
                         {"width", Round(r.width, 0.1)},
                         {"height", Round(r.height, 0.1)}};
            j["alpha"] = Round(e.node.alpha * GraphicAlpha(go), 0.001);
            if (auto* label = go->GetComponent<UI::Text>(); label && label->enabled())
                j["text"] = label->displayedText();
            // Written only for controls and objects with pointer handlers, so a missing key means
            // the object takes no part in input, while false means it does but cannot be used now.
            if (go->GetComponent<UI::Selectable>() || HasPointerHandler(go))
                j["interactable"] = NodeInteractable(e.node, NodeReachable(e.node));
            Engine::System::Json children = Engine::System::Json::array();
            for (int c : e.children) children.push_back(build(c));
            j["children"] = std::move(children);
            return j;
        };
        // Entry 0 is the canvas itself. It is listed only if it or something below it is visible,
        // so a canvas showing nothing is left out entirely.
        if (!entries.empty() && entries.front().listed) out.push_back(build(0));
    }
    return Engine::System::JsonText::Dump(out);
}

}  // namespace Nocturo::Automation
