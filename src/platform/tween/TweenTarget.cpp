/*
 * Connects a tween record to the thing it animates: a stored handle tells whether the object is
 * still there, and the record's property picks the accessor that is read or written. Values travel
 * in one four-part Value whatever the property: single numbers use x, rotations use z and full
 * colours use all four parts. Both Read and Write cast the resolved handle unchecked, so the
 * target has to be found alive before either is called.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Mathf.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

namespace Tween::detail {

using Engine::Vector2;
using Engine::Vector3;

// Keeps a handle instead of a pointer, so an object that has gone shows up as a handle that no
// longer resolves. The costlier dynamic_cast is done once here; the kind it settles lets IsAlive
// use a plain static_cast.
Link MakeLink(const Engine::Object* object) {
    if (!object) return {};
    Link link{object->handle(), LinkKind::Other};
    if (dynamic_cast<const Engine::Component*>(object)) link.kind = LinkKind::Component;
    else if (dynamic_cast<const Engine::GameObject*>(object)) link.kind = LinkKind::GameObject;
    return link;
}

// A link of kind None counts as alive, so a tween bound to no object is not taken for one that
// lost its target. Components and game objects already marked for destruction count as gone even
// while their handle still resolves; for kind Other, resolving is enough.
bool IsAlive(const Link& link) {
    if (link.kind == LinkKind::None) return true;
    Engine::Object* object = Engine::HandleTable::Resolve(link.id);
    if (!object) return false;
    switch (link.kind) {
        case LinkKind::Component:
            // Destroying an object marks its components too.
            return !static_cast<Engine::Component*>(object)->IsMarkedForDestroy();
        case LinkKind::GameObject:
            return !static_cast<Engine::GameObject*>(object)->IsMarkedForDestroy();
        default:
            return true;
    }
}

namespace {

template <class T>
T& As(const TweenCore& t) {
    // Only called after IsAlive(t.target): the handle resolves to the type the tween was made on.
    return *static_cast<T*>(Engine::HandleTable::Resolve(t.target.id));
}

// Replaces only the axes in the mask. With kAxisY, a current (10, 20, 0) and a value (99, 50, 7)
// give (10, 50, 0).
Vector3 Merge(Vector3 current, Value value, uint8_t axes) {
    if (axes & kAxisX) current.x = value.x;
    if (axes & kAxisY) current.y = value.y;
    if (axes & kAxisZ) current.z = value.z;
    return current;
}

// A 2D property of a rect transform; a tween of one axis reads the other first.
template <Vector2 (UI::RectTransform::*Get)() const, void (UI::RectTransform::*Set)(Vector2)>
void Write2(const TweenCore& t, Value value) {
    auto& rt = As<UI::RectTransform>(t);
    // The axes left out are read again at every write, so a tween of x keeps whatever another
    // tween or a layout has since done to y. With all axes set, the read is skipped.
    Vector3 v = t.axes == kAllAxes ? value.xyz() : Merge(Vector3((rt.*Get)()), value, t.axes);
    (rt.*Set)(Vector2(v));
}

}  // namespace

// Gives the property's present value in the layout Write takes back. The axis mask plays no part
// here: positions, scales and sizes come back whole.
Value Read(TweenCore& t) {
    switch (t.property) {
        case Property::CanvasGroupAlpha:
            return {As<UI::CanvasGroup>(t).alpha(), 0, 0};
        case Property::GraphicAlpha:
            return {As<UI::Graphic>(t).color().a, 0, 0};
        case Property::GraphicColor:
            return As<UI::Graphic>(t).color();
        case Property::Position:
            return As<UI::RectTransform>(t).position();
        case Property::LocalPosition:
            return As<UI::RectTransform>(t).localPosition();
        case Property::AnchoredPosition:
            return As<UI::RectTransform>(t).anchoredPosition();
        case Property::LocalScale:
            return As<UI::RectTransform>(t).localScale();
        case Property::Rotation:
            return {0, 0, As<UI::RectTransform>(t).rotation()};
        case Property::LocalRotation:
            return {0, 0, As<UI::RectTransform>(t).localRotation()};
        case Property::SizeDelta:
            return As<UI::RectTransform>(t).sizeDelta();
        case Property::FillAmount:
            return {As<UI::Image>(t).fillAmount(), 0, 0};
        case Property::Setter: {
            // Stays 0 when the tween has no getter.
            float value = 0;
            if (t.getter) Engine::Guard("tween getter", [&] { value = t.getter(); });
            return {value, 0, 0};
        }
        case Property::Callback:
        case Property::None:
            break;
    }
    // These kinds have nothing to read, so the stored start value comes back unchanged.
    return t.from;
}

// The axis mask matters only for positions, scale and size; the other properties ignore it.
void Write(TweenCore& t, Value value) {
    switch (t.property) {
        case Property::CanvasGroupAlpha:
            As<UI::CanvasGroup>(t).SetAlpha(value.x);
            return;
        case Property::GraphicAlpha: {
            auto& graphic = As<UI::Graphic>(t);
            // Overshooting eases would push a colour past opaque or below clear.
            graphic.SetColor(graphic.color().WithAlpha(Engine::Mathf::Clamp01(value.x)));
            return;
        }
        case Property::GraphicColor:
            As<UI::Graphic>(t).SetColor({Engine::Mathf::Clamp01(value.x), Engine::Mathf::Clamp01(value.y),
                                         Engine::Mathf::Clamp01(value.z), Engine::Mathf::Clamp01(value.w)});
            return;
        case Property::Position:
            Write2<&UI::RectTransform::position, &UI::RectTransform::SetPosition>(t, value);
            return;
        case Property::LocalPosition:
            Write2<&UI::RectTransform::localPosition, &UI::RectTransform::SetLocalPosition>(t, value);
            return;
        case Property::AnchoredPosition:
            Write2<&UI::RectTransform::anchoredPosition, &UI::RectTransform::SetAnchoredPosition>(t, value);
            return;
        case Property::LocalScale: {
            auto& rt = As<UI::RectTransform>(t);
            // Scale has three axes, so it merges here: Write2 passes its result through a Vector2
            // and would lose z.
            rt.SetLocalScale(t.axes == kAllAxes ? value.xyz() : Merge(rt.localScale(), value, t.axes));
            return;
        }
        case Property::Rotation: {
            // The world angle is the parent chain's angle plus the local one.
            auto& rt = As<UI::RectTransform>(t);
            // With a world angle of 50 and a local one of 20, the parents add 30; a target of 90
            // then writes a local 60. Working this out at each write keeps the world angle on
            // course while a parent turns.
            float parentAngle = rt.rotation() - rt.localRotation();
            rt.SetLocalRotation(value.z - parentAngle);
            return;
        }
        case Property::LocalRotation:
            As<UI::RectTransform>(t).SetLocalRotation(value.z);
            return;
        case Property::SizeDelta:
            Write2<&UI::RectTransform::sizeDelta, &UI::RectTransform::SetSizeDelta>(t, value);
            return;
        case Property::FillAmount:
            As<UI::Image>(t).SetFillAmount(value.x);
            return;
        case Property::Setter:
            if (t.setter) Engine::Guard("tween setter", [&] { t.setter(value.x); });
            return;
        case Property::Callback:
            // Shares the setter field with Setter tweens, but Read never calls a getter for this
            // kind.
            if (t.setter) Engine::Guard("tween update callback", [&] { t.setter(value.x); });
            return;
        case Property::None:
            return;
    }
}

}  // namespace Tween::detail
