/*
 * Finds a graphic's rectangle through ComponentLookup on its own game object at each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ComponentLookup.h"
#include "platform/ui/RectTransform.h"

namespace UI {

RectTransform* Graphic::rectTransform() const { return ComponentLookup::Get<RectTransform>(gameObject()); }

}  // namespace UI
