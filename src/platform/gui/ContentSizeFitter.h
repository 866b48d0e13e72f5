#pragma once
// Sizes its own rectangle to what its content asks for (a layout group's or a text's
// preferred size), per axis. Chat bubbles and scroll contents use it.

#include <tuple>

#include "platform/engine/Component.h"

namespace UI {

class ContentSizeFitter : public Engine::Component {
    ENGINE_TYPE("ContentSizeFitter")
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    using Settings = std::tuple<FitMode, FitMode>;
    Settings CurrentSettings() const { return {horizontalFit, verticalFit}; }
    Settings laidOutSettings_;
};

}  // namespace UI
