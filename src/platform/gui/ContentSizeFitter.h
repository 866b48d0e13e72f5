#pragma once
// Sizes its own rectangle to what its content asks for (a layout group's or a text's
// preferred size), per axis. Chat bubbles and scroll contents use it.

#include "platform/engine/Component.h"

namespace UI {

class ContentSizeFitter : public Engine::Component {
    ENGINE_TYPE("ContentSizeFitter")
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace UI
