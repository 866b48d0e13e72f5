#pragma once
// Keeps its rectangle at an aspect ratio (width / height): one side follows the other, or
// the rectangle fits inside or envelops its parent.

#include <tuple>

#include "platform/engine/Component.h"

namespace UI {

class AspectRatioFitter : public Engine::Component {
    ENGINE_TYPE("AspectRatioFitter")
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    // Applies the mode to the rectangle now.
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    using Settings = std::tuple<AspectMode, float>;
    Settings CurrentSettings() const { return {aspectMode, aspectRatio}; }
    Settings laidOutSettings_;
};

}  // namespace UI
