/*
 * Sizes and places UI objects from the top of a tree down, entering just the parts that carry
 * marks. Setters and layout components leave marks on the RectTransforms; a pass first turns
 * changed settings fields into such marks, then Visit follows them and hands each dirty object to
 * LayOutSubtree. For one object, LayOutNode applies the fitters and the group, whose arithmetic
 * rests on the min, preferred and flexible sizes asked of the children. In Seen mode the walk also
 * carries a clip and a world matrix, and rows outside the clip stay stale until something moves
 * them into view. A parent must have its final size before its children are placed, since
 * placement reads the parent's rect.
 */
#include "platform/gui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UITree.h"

namespace UI {

using Engine::GameObject;

namespace {

// A disabled component counts as absent here, so the size queries fall through to their next
// source and the layout steps pass it over.
template <class T>
T* Enabled(const GameObject* go) {
    T* t = ComponentLookup::Get<T>(go);
    return t && t->enabled() ? t : nullptr;
}

// The children a layout group arranges.
std::vector<RectTransform*> LayoutChildren(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        if (!c->activeSelf() || c->IsMarkedForDestroy()) continue;
        auto* rt = ComponentLookup::Get<RectTransform>(c);
        if (!rt) continue;
        // A child with ignoreLayout takes no slot and adds no spacing. A disabled LayoutElement
        // loses this effect, and the child is arranged again.
        if (auto* le = Enabled<LayoutElement>(c); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float Axis(Engine::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float LayoutRebuilder::GetMinSize(GameObject* go, int axis) {
    if (auto* le = Enabled<LayoutElement>(go)) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        // Zero is a real setting and stops the search; a negative value means unset and lets the
        // group on the same object answer. Text and pictures have no minimum of their own, so they
        // end at 0.
        if (v >= 0) return v;
    }
    if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(go)) return g->MinSize(axis);
    return 0;
}

// The first source that answers wins: the element's setting, then the group, then the text, then
// the sprite. The minimum is a floor under each of them, so minWidth 50 with preferredWidth 30
// gives 50.
float LayoutRebuilder::GetPreferredSize(GameObject* go, int axis) {
    float minimum = GetMinSize(go, axis);
    if (auto* le = Enabled<LayoutElement>(go)) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return std::max(minimum, v);
    }
    if (auto* g = Enabled<HorizontalOrVerticalLayoutGroup>(go)) return std::max(minimum, g->PreferredSize(axis));
    if (auto* t = Enabled<Text>(go)) return std::max(minimum, axis == 0 ? t->preferredWidth() : t->preferredHeight());
    if (auto* img = Enabled<Image>(go); img && img->sprite())
        return std::max(minimum, Axis(img->sprite().size(), axis));
    return minimum;
}

// Flexibility comes from a LayoutElement alone: a nested group does not pass on that of its
// children.
float LayoutRebuilder::GetFlexibleSize(GameObject* go, int axis) {
    if (auto* le = Enabled<LayoutElement>(go)) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

float HorizontalOrVerticalLayoutGroup::ContentSize(int axis, float (*measure)(GameObject*, int)) const {
    // True when the axis is the direction of the layout: axis 1 in a vertical group, axis 0 in a
    // horizontal one. Along it sizes add up, across it the largest counts.
    bool along = (axis == 1) == isVertical();
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    auto children = LayoutChildren(gameObject());
    float total = 0;
    for (auto* c : children) {
        // An uncontrolled child counts with the size it has now, so whatever resizes that child
        // must run before this is asked.
        float v = control ? measure(c->gameObject(), axis) : Axis(c->rect().size(), axis);
        total = along ? total + v : std::max(total, v);
    }
    // The empty check matters because size() - 1 is unsigned and would wrap. Three heights of 20,
    // 30 and 40 with spacing 5 and vertical padding 10 give 90 + 10 + 10 = 110.
    if (along && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    return ContentSize(axis, &LayoutRebuilder::GetMinSize);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    return ContentSize(axis, &LayoutRebuilder::GetPreferredSize);
}

// Each child gets a slot from its sizes and the space inside the padding. A controlled child is
// resized to fill its slot; an uncontrolled one keeps its size and is aligned within the slot. The
// group's own size on this axis is only read, so it must be settled before the call.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    auto* self = ComponentLookup::Get<RectTransform>(gameObject());
    if (!self) return;
    auto children = LayoutChildren(gameObject());
    // Positions are dealt out in list order, so after the reversal the last child stands at the
    // left or top.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    bool along = (axis == 1) == isVertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float size = Axis(self->rect().size(), axis);
    float padStart = axis == 0 ? padding.left : padding.top;
    float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    float alignment = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;

    struct Sizes {
        float min, pref, flex;
    };
    auto sizesOf = [&](RectTransform* c) {
        Sizes s;
        if (control) {
            s.min = LayoutRebuilder::GetMinSize(c->gameObject(), axis);
            // std::clamp below needs its lower bound not to exceed the upper one, so preferred is
            // never let under min.
            s.pref = std::max(s.min, LayoutRebuilder::GetPreferredSize(c->gameObject(), axis));
            s.flex = LayoutRebuilder::GetFlexibleSize(c->gameObject(), axis);
        } else {
            s.min = s.pref = Axis(c->rect().size(), axis);
            s.flex = 0;
        }
        // Expanding gives each child at least one share of the spare space. An uncontrolled child
        // then gets a larger slot, not a larger size.
        if (expand) s.flex = std::max(s.flex, 1.0f);
        return s;
    };

    if (!along) {
        for (auto* c : children) {
            Sizes s = sizesOf(c);
            // With inner 200, min 50 and preferred 80, a child takes 80, or the full 200 if it is
            // flexible. With inner 30 it still takes 50 and overflows, and centre alignment then
            // starts it 10 before the padding edge.
            float required = std::clamp(inner, s.min, s.flex > 0 ? std::max(inner, s.min) : s.pref);
            float start = padStart + (inner - required) * alignment;
            if (control) {
                c->SetInsetAndSizeFromParentEdge(edge, start, required);
            } else {
                float current = Axis(c->rect().size(), axis);
                c->SetInsetAndSizeFromParentEdge(edge, start + (required - current) * alignment, current);
            }
        }
        return;
    }

    std::vector<Sizes> sizes;
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (auto* c : children) {
        sizes.push_back(sizesOf(c));
        totalMin += sizes.back().min;
        totalPref += sizes.back().pref;
        totalFlex += sizes.back().flex;
    }
    float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    // The gaps count in both totals, so they cancel in the difference between them and only the
    // children's sizes shrink when space is short.
    totalMin += gaps;
    totalPref += gaps;

    float pos = padStart;
    float minToPref = 0;  // how far between min and preferred each slot is
    float surplus = 0;
    if (inner < totalPref) {
        // With inner 150 between totals of 100 and 200 this is 0.5, and each slot lies halfway
        // from its min to its preferred size. Below the total minimum it stays 0 and the row
        // overflows. Equal totals give 0 without dividing by zero.
        minToPref = totalPref > totalMin ? std::clamp((inner - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 0;
    } else {
        minToPref = 1;
        surplus = inner - totalPref;
        if (totalFlex <= 0) pos += surplus * alignment;  // nothing grows: align the block
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const Sizes& s = sizes[i];
        float slot = s.min + (s.pref - s.min) * minToPref;
        // The surplus is split in proportion to flex: 60 spare with flex 1 and 2 adds 20 and 40. A
        // child with flex 0 stays at its preferred size while others grow.
        if (totalFlex > 0 && surplus > 0) slot += surplus * s.flex / totalFlex;
        if (control) {
            children[i]->SetInsetAndSizeFromParentEdge(edge, pos, slot);
        } else {
            float current = Axis(children[i]->rect().size(), axis);
            children[i]->SetInsetAndSizeFromParentEdge(edge, pos + (slot - current) * alignment, current);
        }
        pos += slot + spacing;
    }
}

// The ratio is width divided by height. A ratio of zero or less leaves the object as it is, which
// also keeps the divisions below valid.
void AspectRatioFitter::Apply() {
    auto* rt = ComponentLookup::Get<RectTransform>(gameObject());
    if (!rt || aspectRatio <= 0) return;
    using Axis = RectTransform::Axis;
    Engine::Rect r = rt->rect();
    switch (aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(Axis::Vertical, r.width / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(Axis::Horizontal, r.height * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Engine::Vector2 parent = rt->ParentRect().size();
            // An empty parent gives nothing to fit to, so the present size and anchors stay.
            if (parent.x <= 0 || parent.y <= 0) break;
            float w = parent.x, h = parent.x / aspectRatio;
            bool fit = aspectMode == AspectMode::FitInParent;
            // The first guess takes the parent's full width, and this swaps to its full height
            // when the guess is wrong for the mode. In a 200 by 100 parent with ratio 1 the guess
            // is 200 by 200: fitting changes it to 100 by 100, enveloping keeps it.
            if ((h > parent.y) == fit) {
                h = parent.y;
                w = parent.y * aspectRatio;
            }
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            // With the anchors on the parent's corners, the size delta is the difference from the
            // parent: 100 by 100 inside 200 by 100 gives -100 and 0.
            rt->SetSizeDelta({w - parent.x, h - parent.y});
            break;
        }
    }
}

namespace {

// The fitters and the layout group of one object (its children are placed, not entered).
void LayOutNode(GameObject* go, RectTransform* rt) {
    if (rt) {
        // The aspect fitter goes first, so a content fitter on the same object has the last word
        // on an axis it constrains.
        if (auto* a = Enabled<AspectRatioFitter>(go)) a->Apply();
        auto* fitter = Enabled<ContentSizeFitter>(go);
        auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(go);
        auto fit = [&](int axis) {
            if (!fitter) return;
            auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
            if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
            float v = mode == ContentSizeFitter::FitMode::MinSize ? LayoutRebuilder::GetMinSize(go, axis)
                                                                  : LayoutRebuilder::GetPreferredSize(go, axis);
            rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                          v);
        };
        // Widths first, so that heights (wrapped text) are measured at their final width.
        fit(0);
        if (group) group->SetChildrenAlongAxis(0);
        if (group) {
            // Children that fit their own width do so before the heights are asked for.
            for (int i = 0; i < go->childCount(); ++i) {
                GameObject* c = go->GetChild(i);
                if (!c->activeSelf()) continue;
                auto* cf = Enabled<ContentSizeFitter>(c);
                auto* crt = ComponentLookup::Get<RectTransform>(c);
                if (!cf || !crt) continue;
                if (cf->horizontalFit != ContentSizeFitter::FitMode::Unconstrained)
                    crt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                                   LayoutRebuilder::GetPreferredSize(c, 0));
                // The width set just above comes first because a text's height depends on it. Both
                // must precede fit(1), where a group that does not control heights adds up the
                // heights its children have at that moment.
                if (cf->verticalFit != ContentSizeFitter::FitMode::Unconstrained)
                    crt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                                   LayoutRebuilder::GetPreferredSize(c, 1));
            }
        }
        fit(1);
        // Runs after fit(1) because the alignment and the spare space come from the object's final
        // height.
        if (group) group->SetChildrenAlongAxis(1);
    }
}

// All four corners are transformed, since in a turned rectangle any of them may be the outermost.
// The result is an upright box, so it can be larger than the shape itself.
Engine::Rect WorldBounds(const Matrix2D& world, const Engine::Rect& r) {
    return UITree::Bounds({world.Apply({r.xMin(), r.yMin()}), world.Apply({r.xMin(), r.yMax()}),
                           world.Apply({r.xMax(), r.yMax()}), world.Apply({r.xMax(), r.yMin()})});
}

// Rectangles that merely touch are not apart: a row ending at 100 against a clip starting at 100
// is still laid out.
bool Apart(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin();
}

struct Clip {
    bool on = false;
    Engine::Rect world;
};

using Marks = RectTransform::LayoutMarks;

uint64_t& LaidOut() {
    static uint64_t count = 0;
    return count;
}

// The function pointer remembers the component's concrete type, which the base class reference
// alone does not tell.
struct Watched {
    Engine::Ref<Engine::Component> component;
    LayoutRebuilder::SettingsCheck changed;
};

// Every layout component alive, in creation order: the passes look for changed settings here
// rather than in every object of the trees.
std::vector<Watched>& WatchList() {
    static std::vector<Watched> list;
    return list;
}

// Must run before a walk, which sees marks and not fields. The list spans every tree, so a pass
// over one root also marks changes elsewhere; those marks wait on their objects until a pass
// reaches them.
void CheckSettings() {
    auto& list = WatchList();
    bool gone = false;
    for (auto& w : list) {
        Engine::Component* c = w.component.Get();
        if (!c) {
            gone = true;
            continue;
        }
        // The check also stores the new values, so one change marks the layout once.
        if (w.changed(c)) LayoutRebuilder::MarkLayoutForRebuild(c->gameObject());
    }
    // Dead entries are erased after the loop, as erasing inside it would invalidate the iteration.
    if (gone) std::erase_if(list, [](const Watched& w) { return !w.component; });
}

enum class Mode { All, Seen };

// What a pass knows on its way down: parentWorld is known (non-null) only inside a clip, as
// outside every view nothing is left out and no world matrix is needed.
struct Place {
    const Matrix2D* parentWorld = nullptr;
    Clip clip;
};

// The world matrix and clip the children of go are placed in.
struct ChildPlace {
    Matrix2D world;
    Place place;
    bool rows = false;  // go is a layout group inside a clip: rows out of it may be left out
};

void PlaceChildren(GameObject* go, RectTransform* rt, const Place& at, Mode mode, ChildPlace& out) {
    out.place = at;
    if (mode != Mode::Seen || !rt) return;
    // The matrix copied from above belongs to the parent's space, so it is dropped until one for
    // this object's own children is known.
    out.place.parentWorld = nullptr;
    if (Enabled<Mask>(go)) {
        out.world = at.parentWorld ? *at.parentWorld * rt->LocalMatrix() : rt->LocalToWorld();
        Engine::Rect bounds = WorldBounds(out.world, rt->rect());
        out.place.clip.world = at.clip.on ? UITree::Intersect(at.clip.world, bounds) : bounds;
        out.place.clip.on = true;
        out.place.parentWorld = &out.world;
    } else if (at.clip.on && at.parentWorld) {
        out.world = *at.parentWorld * rt->LocalMatrix();
        out.place.parentWorld = &out.world;
    }
    out.rows = out.place.clip.on && out.place.parentWorld && Enabled<HorizontalOrVerticalLayoutGroup>(go);
}

// Only direct children of a layout group can be left out, and only once they have been placed, as
// their current rect and matrix are what is tested.
bool OutOfView(const ChildPlace& cp, RectTransform* crt) {
    return cp.rows && crt &&
           Apart(WorldBounds(*cp.place.parentWorld * crt->LocalMatrix(), crt->rect()), cp.place.clip.world);
}

bool Stale(RectTransform* rt) { return rt && (rt->layoutMarks().stale || rt->layoutMarks().staleBelow); }

// Lays out go (whose transform is rt, or null) and everything below it (in Seen mode, rows out
// of their view are placed but not entered: they are left stale until they come into view).
void LayOutSubtree(GameObject* go, RectTransform* rt, const Place& at, Mode mode) {
    if (!go || !go->activeSelf() || go->IsMarkedForDestroy()) return;
    // All marks go at once, since the whole subtree is about to be handled; staleBelow is worked
    // out again from the children afterwards.
    if (rt) rt->layoutMarks() = {};
    LayOutNode(go, rt);
    ++LaidOut();
    if (mode == Mode::All) {
        // Nothing is left out: no places or clips to work out.
        bool staleBelow = false;
        for (int i = 0; i < go->childCount(); ++i) {
            GameObject* c = go->GetChild(i);
            auto* crt = ComponentLookup::Get<RectTransform>(c);
            LayOutSubtree(c, crt, at, mode);
            // Even here something can stay stale: an inactive child is returned from at once and
            // keeps the marks it had.
            staleBelow = staleBelow || Stale(crt);
        }
        if (rt) rt->layoutMarks().staleBelow = staleBelow;
        return;
    }
    ChildPlace cp;
    PlaceChildren(go, rt, at, mode, cp);
    bool staleBelow = false;
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        auto* crt = ComponentLookup::Get<RectTransform>(c);
        if (OutOfView(cp, crt)) {
            crt->layoutMarks().stale = true;
            staleBelow = true;
            continue;
        }
        LayOutSubtree(c, crt, cp.place, mode);
        staleBelow = staleBelow || Stale(crt);
    }
    if (rt) rt->layoutMarks().staleBelow = staleBelow;
}

void LayOutSubtree(GameObject* go, const Place& at, Mode mode) {
    if (go) LayOutSubtree(go, ComponentLookup::Get<RectTransform>(go), at, mode);
}

// Follows the marks down from go: lays out what changed, and (in Seen mode, below something
// that moved) stale rows that came into view. lookForStale: an object above moved.
void Visit(GameObject* go, const Place& at, Mode mode, bool lookForStale) {
    // An inactive object keeps its marks, and so does everything below it.
    if (!go || !go->activeSelf() || go->IsMarkedForDestroy()) return;
    auto* rt = ComponentLookup::Get<RectTransform>(go);
    if (rt) {
        Marks& m = rt->layoutMarks();
        // A dirty object takes its whole subtree along, so the marks inside it need no visit of
        // their own. Staleness alone is enough only in All mode; in Seen mode the parent decides
        // by the clip.
        if (m.dirty || (m.stale && mode == Mode::All)) {
            LayOutSubtree(go, rt, at, mode);
            return;
        }
        if (m.moved) {
            lookForStale = true;
            m.moved = false;
        }
        // Stale rows can come into view only when something at or above this object moved, so
        // otherwise a Seen pass stops here and an unchanged list costs nothing per row.
        bool staleWanted = m.staleBelow && (mode == Mode::All || lookForStale);
        if (!m.below && !staleWanted) return;
        m.below = false;
    }
    ChildPlace cp;
    PlaceChildren(go, rt, at, mode, cp);
    bool staleBelow = false;
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        auto* crt = ComponentLookup::Get<RectTransform>(c);
        if (cp.rows && crt) {
            Marks& cm = crt->layoutMarks();
            // A row with nothing to do, or stale in a view that did not move, needs no look.
            bool changed = cm.dirty || cm.below || cm.moved;
            if (!changed && !(lookForStale && (cm.stale || cm.staleBelow))) {
                // A skipped row still reports its staleness, or the parent's mark would be lost
                // and a later move would not look for it.
                staleBelow = staleBelow || Stale(crt);
                continue;
            }
            if (OutOfView(cp, crt)) {
                // The parent's below mark is already cleared, so stale is what keeps the row's
                // change on record until it scrolls into view or an All pass comes.
                if (changed) cm.stale = true;
                staleBelow = staleBelow || Stale(crt);
                continue;
            }
            // Visit does not act on staleness in Seen mode, so a stale row now in view is made
            // dirty to have its whole inside laid out.
            if (cm.stale) cm.dirty = true;
        }
        Visit(c, cp.place, mode, lookForStale);
        staleBelow = staleBelow || Stale(crt);
    }
    if (rt) rt->layoutMarks().staleBelow = staleBelow;
}

void Pass(GameObject* root, Mode mode) {
    if (!root) return;
    CheckSettings();
    // The walk starts without a clip, so only Masks at root or below it can leave rows out.
    Visit(root, {}, mode, false);
}

}  // namespace

template <class T>
bool LayoutRebuilder::SettingsChanged(Engine::Component* component) {
    // The cast holds because WatchSettings registers this function with a component of the same T.
    auto* t = static_cast<T*>(component);
    auto now = t->CurrentSettings();
    if (now == t->laidOutSettings_) return false;
    t->laidOutSettings_ = now;
    return true;
}

// The snapshot is taken at registration, so fields assigned after it show up as a change in the
// next pass. The template is defined in this source file, which is why the Awake methods that use
// it stand here too.
template <class T>
void LayoutRebuilder::WatchSettings(T* component) {
    component->laidOutSettings_ = component->CurrentSettings();
    AddWatch(component, &SettingsChanged<T>);
}

// There is no matching removal: CheckSettings drops the entry once the component is gone.
void LayoutRebuilder::AddWatch(Engine::Component* component, SettingsCheck changed) {
    WatchList().push_back({Engine::Ref<Engine::Component>(component), changed});
}

void LayoutRebuilder::MarkLayoutForRebuild(GameObject* go) {
    if (!go) return;
    // Up through the groups that measure it: each places its rows again.
    GameObject* top = go;
    // The climb ends at the first parent without an enabled group. For a text in a row group in a
    // list group on a plain panel, the list is marked, and laying it out covers the row and the
    // text.
    for (GameObject* p = go->parent(); p && Enabled<HorizontalOrVerticalLayoutGroup>(p); p = p->parent()) top = p;
    if (auto* rt = ComponentLookup::Get<RectTransform>(top)) rt->layoutMarks().dirty = true;
    for (GameObject* p = top->parent(); p; p = p->parent()) {
        auto* prt = ComponentLookup::Get<RectTransform>(p);
        if (!prt) continue;
        // A set below mark means the ancestors were marked by an earlier climb, so this one can
        // stop.
        if (prt->layoutMarks().below) break;
        prt->layoutMarks().below = true;
    }
}

// Moving changes no sizes, so nothing becomes dirty and no group places its rows again; the
// ancestors are marked only so that a pass finds its way here.
void LayoutRebuilder::MarkMoved(GameObject* go) {
    if (!go) return;
    if (auto* rt = ComponentLookup::Get<RectTransform>(go)) rt->layoutMarks().moved = true;
    for (GameObject* p = go->parent(); p; p = p->parent()) {
        auto* prt = ComponentLookup::Get<RectTransform>(p);
        if (!prt) continue;
        if (prt->layoutMarks().below) break;
        prt->layoutMarks().below = true;
    }
}

uint64_t LayoutRebuilder::laidOutCount() { return LaidOut(); }

void LayoutRebuilder::Rebuild(GameObject* go) {
    // Settings changes are taken in first, so those marked inside the subtree are cleared by this
    // layout and not laid out again in the next pass.
    CheckSettings();
    LayOutSubtree(go, {}, Mode::All);
}

void LayoutRebuilder::RebuildChanged(GameObject* root) { Pass(root, Mode::All); }

void LayoutRebuilder::RebuildSeen(GameObject* root) { Pass(root, Mode::Seen); }

void LayoutRebuilder::RebuildSeen(GameObject* root, const Engine::Rect& clip) {
    if (!root) return;
    CheckSettings();
    auto* rt = ComponentLookup::Get<RectTransform>(root);
    const Matrix2D parent = rt ? rt->ParentToWorld() : Matrix2D::Identity();
    // The clip is on from the start, so rows are left out even with no Mask in the subtree, and a
    // Mask further down narrows it. The walk holds a pointer to the local matrix, which lives
    // until the call returns.
    LayOutSubtree(root, {&parent, {true, clip}}, Mode::Seen);
}

// Layout components watch their settings from their creation on; turning one on or off changes
// the layout it takes part in.
void HorizontalOrVerticalLayoutGroup::Awake() { LayoutRebuilder::WatchSettings(this); }
void HorizontalOrVerticalLayoutGroup::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }
void HorizontalOrVerticalLayoutGroup::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

// ignoreLayout is among the watched settings, so toggling it marks the parent group, which then
// closes or opens the slot.
void LayoutElement::Awake() { LayoutRebuilder::WatchSettings(this); }
void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

void ContentSizeFitter::Awake() { LayoutRebuilder::WatchSettings(this); }
void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }
// Nothing here restores an earlier size: with the fitter off, the object keeps the size it was
// last given unless a group controls it.
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

void AspectRatioFitter::Awake() { LayoutRebuilder::WatchSettings(this); }
void AspectRatioFitter::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }
void AspectRatioFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

}  // namespace UI
