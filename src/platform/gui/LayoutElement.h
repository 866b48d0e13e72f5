#pragma once
// Overrides the sizes a layout group reads for this object (-1 = not set), or takes the object
// out of its parent's layout altogether.

#include "platform/engine/Component.h"

namespace UI {

class LayoutElement : public Engine::Component {
    ENGINE_TYPE("LayoutElement")
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace UI
