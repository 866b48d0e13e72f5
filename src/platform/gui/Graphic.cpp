/*
 * Finds the rectangle by a component lookup on the graphic's own object, each call.
 */
#include "platform/gui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/RectTransform.h"

namespace UI {

RectTransform* Graphic::rectTransform() const { return ComponentLookup::Get<RectTransform>(gameObject()); }

}  // namespace UI
