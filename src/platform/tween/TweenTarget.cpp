#include "platform/tween/TweenTarget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tween::detail {

using Engine::Vector2;
using Engine::Vector3;

Link MakeLink(const Engine::Object* object) {
    if (!object) return {};
    Link link{object->handle(), LinkKind::Other};
    if (dynamic_cast<const Engine::Component*>(object)) link.kind = LinkKind::Component;
    else if (dynamic_cast<const Engine::GameObject*>(object)) link.kind = LinkKind::GameObject;
    return link;
}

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

Vector3 Merge(Vector3 current, Vector3 value, uint8_t axes) {
    if (axes & kAxisX) current.x = value.x;
    if (axes & kAxisY) current.y = value.y;
    if (axes & kAxisZ) current.z = value.z;
    return current;
}

Vector3 Merge2(Vector2 current, Vector3 value, uint8_t axes) {
    return Merge(Vector3(current), value, axes);
}

}  // namespace

Vector3 Read(TweenCore& t) {
    switch (t.property) {
    case Property::CanvasGroupAlpha:
        return {As<UI::CanvasGroup>(t).alpha(), 0, 0};
    case Property::GraphicAlpha:
        return {As<UI::Graphic>(t).color().a, 0, 0};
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
        float value = 0;
        if (t.getter) Engine::Guard("tween getter", [&] { value = t.getter(); });
        return {value, 0, 0};
    }
    case Property::Callback:
    case Property::None:
        break;
    }
    return t.from;
}

void Write(TweenCore& t, Vector3 value) {
    switch (t.property) {
    case Property::CanvasGroupAlpha:
        As<UI::CanvasGroup>(t).SetAlpha(value.x);
        return;
    case Property::GraphicAlpha: {
        auto& graphic = As<UI::Graphic>(t);
        graphic.SetColor(graphic.color().WithAlpha(value.x));
        return;
    }
    case Property::Position: {
        auto& rt = As<UI::RectTransform>(t);
        Vector3 v = t.axes == kAllAxes ? value : Merge2(rt.position(), value, t.axes);
        rt.SetPosition(Vector2(v));
        return;
    }
    case Property::LocalPosition: {
        auto& rt = As<UI::RectTransform>(t);
        Vector3 v = t.axes == kAllAxes ? value : Merge2(rt.localPosition(), value, t.axes);
        rt.SetLocalPosition(Vector2(v));
        return;
    }
    case Property::AnchoredPosition: {
        auto& rt = As<UI::RectTransform>(t);
        Vector3 v = t.axes == kAllAxes ? value : Merge2(rt.anchoredPosition(), value, t.axes);
        rt.SetAnchoredPosition(Vector2(v));
        return;
    }
    case Property::LocalScale: {
        auto& rt = As<UI::RectTransform>(t);
        rt.SetLocalScale(t.axes == kAllAxes ? value : Merge(rt.localScale(), value, t.axes));
        return;
    }
    case Property::Rotation: {
        // The world angle is the parent chain's angle plus the local one.
        auto& rt = As<UI::RectTransform>(t);
        float parentAngle = rt.rotation() - rt.localRotation();
        rt.SetLocalRotation(value.z - parentAngle);
        return;
    }
    case Property::LocalRotation:
        As<UI::RectTransform>(t).SetLocalRotation(value.z);
        return;
    case Property::SizeDelta: {
        auto& rt = As<UI::RectTransform>(t);
        Vector3 v = t.axes == kAllAxes ? value : Merge2(rt.sizeDelta(), value, t.axes);
        rt.SetSizeDelta(Vector2(v));
        return;
    }
    case Property::FillAmount:
        As<UI::Image>(t).SetFillAmount(value.x);
        return;
    case Property::Setter:
        if (t.setter) Engine::Guard("tween setter", [&] { t.setter(value.x); });
        return;
    case Property::Callback:
        if (t.setter) Engine::Guard("tween update callback", [&] { t.setter(value.x); });
        return;
    case Property::None:
        return;
    }
}

}  // namespace Tween::detail
