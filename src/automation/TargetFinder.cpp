// GCC 12 takes parts of std::regex's own automaton for maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "automation/TargetFinder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <regex>

#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Selectable.h"
#include "platform/gui/Toggle.h"

namespace Nocturo::Automation {

using Engine::GameObject;
using Engine::Rect;

namespace {

// Without these characters a pattern read as a regular expression could match only its own text,
// so callers settle it by comparing strings and skip the regex.
bool IsPlain(const std::string& pattern) { return pattern.find_first_of("\\^$.|?*+()[]{}") == std::string::npos; }

// An object counts as within itself; a null go is within nothing.
bool IsWithin(const GameObject* go, const GameObject* ancestor) {
    for (const GameObject* o = go; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The component of the object or, for a part of a control (a label, an icon), of the
// nearest object above it that has one.
template <class T>
T* OwnOrAbove(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent())
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
}

bool IsPlaceRelation(Selector::Relation r) {
    return r == Selector::Relation::Below || r == Selector::Relation::Above || r == Selector::Relation::LeftOf ||
           r == Selector::Relation::RightOf;
}

// Canvas y runs up: "below" is a smaller y. Touching edges count; a little overlap of
// rounding does too.
bool InPlace(Selector::Relation r, const Rect& c, const Rect& a) {
    // In canvas units. With an anchor whose yMin is 100, a candidate with yMax 100.6 still counts
    // as below it, one with yMax 102 does not.
    constexpr float kSlack = 1;
    switch (r) {
        case Selector::Relation::Below:
            return c.yMax() <= a.yMin() + kSlack;
        case Selector::Relation::Above:
            return c.yMin() >= a.yMax() - kSlack;
        case Selector::Relation::LeftOf:
            return c.xMax() <= a.xMin() + kSlack;
        case Selector::Relation::RightOf:
            return c.xMin() >= a.xMax() - kSlack;
        default:
            return true;
    }
}

float Distance(const Rect& a, const Rect& b) { return (a.center() - b.center()).magnitude(); }

}  // namespace

// An empty optional records a pattern that failed to compile, so it is not compiled again on the
// next call.
struct TargetFinder::Expressions {
    std::map<std::string, std::optional<std::regex>> compiled;
};

TargetFinder::TargetFinder(const UIDriver& driver) : driver_(driver), expressions_(std::make_unique<Expressions>()) {}
// Defined here, where Expressions is complete, because the unique_ptr needs the full type to
// delete it.
TargetFinder::~TargetFinder() = default;

bool TargetFinder::Matches(const std::string& pattern, const std::string& value) {
    // Equality comes first so that text with special characters finds itself: "Buy (2)" read as an
    // expression would match "Buy 2" instead.
    if (pattern == value) return true;
    if (IsPlain(pattern)) return false;
    auto& cache = expressions_->compiled;
    auto it = cache.find(pattern);
    if (it == cache.end()) {
        std::optional<std::regex> compiled;
        try {
            compiled.emplace(pattern, std::regex::ECMAScript);
        } catch (const std::regex_error&) {}
        it = cache.emplace(pattern, std::move(compiled)).first;
    }
    // regex_match must consume the whole value: "Level .*" matches "Level 12" but not "My Level
    // 12".
    return it->second && std::regex_match(value, *it->second);
}

std::vector<GameObject*> TargetFinder::ById(const std::string& id) {
    // Leading slashes are dropped, so "/Root/Panel" and "Root/Panel" ask for the same object.
    std::string wanted = id;
    while (!wanted.empty() && wanted.front() == '/') wanted.erase(wanted.begin());
    std::vector<GameObject*> fromRoot, fromAnywhere;
    for (GameObject* go : driver_.Objects()) {
        std::string path = go->Path();
        if (IsPlain(wanted)) {
            // The tail must start right after a '/'. For "Panel/Ok" the path "Root/Panel/Ok" has
            // '/' at index 13 - 8 - 1 = 4 and passes, while "Root/MyPanel/Ok" has 'y' at index 6
            // and does not.
            if (path == wanted) {
                fromRoot.push_back(go);
            } else if (path.size() > wanted.size() &&
                       path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0 &&
                       path[path.size() - wanted.size() - 1] == '/') {
                fromAnywhere.push_back(go);
            }
            continue;
        }
        // An expression of names is matched against the whole path or its end from any '/' on;
        // one without a '/' against the name alone, so that "btn.*" names no label inside.
        bool match = Matches(wanted, go->name());
        if (wanted.find('/') != std::string::npos) {
            match = Matches(wanted, path);
            // For the path "A/B/C" this tries "B/C" and then "C", stopping at the first match.
            for (size_t slash = path.find('/'); !match && slash != std::string::npos; slash = path.find('/', slash + 1))
                match = Matches(wanted, path.substr(slash + 1));
        }
        // Expression matches land here even when they cover the whole path, so the preference for
        // paths from a root applies to plain ids alone.
        if (match) fromAnywhere.push_back(go);
    }
    // A path from a root names its object better than the same names deeper down.
    return fromRoot.empty() ? fromAnywhere : fromRoot;
}

// An unset state is skipped. The control is sought upwards, so a label inside a disabled button is
// judged by that button.
bool TargetFinder::HasState(const Selector& s, GameObject* go) const {
    if (s.enabled) {
        auto* control = OwnOrAbove<UI::Selectable>(go);
        // An object with no control on or above it counts as enabled.
        if ((!control || control->IsInteractable()) != *s.enabled) return false;
    }
    if (s.checked) {
        auto* toggle = OwnOrAbove<UI::Toggle>(go);
        // Without a toggle the object counts as unchecked, so asking for checked = false keeps it
        // too.
        if ((toggle && toggle->isOn()) != *s.checked) return false;
    }
    if (s.selected) {
        UI::EventSystem* es = UI::EventSystem::current();
        GameObject* chosen = es ? es->currentSelectedGameObject() : nullptr;
        // The selected object and whatever lies below it count as selected. With no event system
        // nothing is selected.
        if ((chosen && IsWithin(go, chosen)) != *s.selected) return false;
    }
    if (s.focused) {
        auto* field = OwnOrAbove<UI::InputField>(go);
        if ((field && field->isFocused()) != *s.focused) return false;
    }
    return true;
}

std::vector<GameObject*> TargetFinder::FindAll(const Selector& s) {
    UI::Canvas::ForceUpdateCanvases();
    std::vector<GameObject*> matches;
    if (!s.id.empty()) {
        for (GameObject* go : ById(s.id)) {
            // With both id and text given, the text narrows the id matches. Hidden objects stay in
            // this branch, whereas a search by text alone drops them.
            auto shown = s.text.empty() ? std::optional<std::string>() : driver_.ShownText(go);
            if (s.text.empty() || (shown && Matches(s.text, *shown))) matches.push_back(go);
        }
    } else if (!s.text.empty()) {
        for (GameObject* go : driver_.Objects()) {
            auto shown = driver_.ShownText(go);
            if (shown && Matches(s.text, *shown) && driver_.IsVisible(go)) matches.push_back(go);
        }
    } else {
        // With neither id nor text, the state and the relations do the whole choosing.
        matches = driver_.Objects();
    }
    std::erase_if(matches, [&](GameObject* go) { return !HasState(s, go); });

    const Rect* nearTo = nullptr;
    Rect anchorRect;
    for (const Selector::Related& r : s.related) {
        if (IsPlaceRelation(r.relation)) {
            // A place relation measures from one picked object, so the anchor goes through Find
            // with its own index and relations. If it is not found, nothing can be placed against
            // it and the result is empty.
            GameObject* anchor = Find(*r.anchor);
            if (!anchor) return {};
            Rect a = driver_.Bounds(anchor);
            std::erase_if(matches,
                          [&](GameObject* go) { return go == anchor || !InPlace(r.relation, driver_.Bounds(go), a); });
            // The first place relation alone sets the nearness order; later ones only filter. The
            // rectangle is copied out because a ends with this pass of the loop.
            if (!nearTo) {
                anchorRect = a;
                nearTo = &anchorRect;
            }
            continue;
        }
        // Containment accepts any match of the anchor selector, at any depth, and one suffices. An
        // object is not its own container or content, and with no anchors nothing remains.
        std::vector<GameObject*> anchors = FindAll(*r.anchor);
        std::erase_if(matches, [&](GameObject* go) {
            for (GameObject* a : anchors) {
                if (a == go) continue;
                if (r.relation == Selector::Relation::ContainsChild ? IsWithin(a, go) : IsWithin(go, a)) return false;
            }
            return true;
        });
    }

    // Stable, so hierarchy order survives within the visible and the hidden group. The search for
    // visibleEnd below relies on this split.
    std::stable_partition(matches.begin(), matches.end(), [&](GameObject* go) { return driver_.IsVisible(go); });
    if (nearTo) {
        auto visibleEnd =
            std::find_if(matches.begin(), matches.end(), [&](GameObject* go) { return !driver_.IsVisible(go); });
        // Sorts by distance between centres; equally distant objects keep hierarchy order, and
        // hidden ones stay at the end.
        std::stable_sort(matches.begin(), visibleEnd, [&](GameObject* a, GameObject* b) {
            return Distance(driver_.Bounds(a), *nearTo) < Distance(driver_.Bounds(b), *nearTo);
        });
    }
    return matches;
}

GameObject* TargetFinder::Find(const Selector& s) {
    std::vector<GameObject*> matches = FindAll(s);
    if (matches.empty()) return nullptr;
    std::vector<GameObject*> visible;
    for (GameObject* go : matches)
        if (driver_.IsVisible(go)) visible.push_back(go);
    // A negative index means none was asked for. Otherwise it counts visible matches from 0, and
    // one past the end gives null rather than a hidden match.
    if (s.index >= 0)
        return s.index < static_cast<int>(visible.size()) ? visible[static_cast<size_t>(s.index)] : nullptr;
    if (visible.empty()) return matches.front();
    bool near = std::any_of(s.related.begin(), s.related.end(),
                            [](const Selector::Related& r) { return IsPlaceRelation(r.relation); });
    // FindAll has already put the nearest first, and filtering for visibility kept that order.
    return near ? visible.front() : driver_.Topmost(visible);
}

}  // namespace Nocturo::Automation
