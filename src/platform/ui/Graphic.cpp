#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace UI {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace UI
