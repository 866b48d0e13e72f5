#pragma once
// Overrides the sizes a layout group reads for this object (-1 = not set), or takes the object
// out of its parent's layout altogether.

#include <tuple>

#include "platform/engine/Component.h"

namespace UI {

class LayoutElement : public Engine::Component {
    ENGINE_TYPE("LayoutElement")
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    using Settings = std::tuple<bool, float, float, float, float, float, float>;
    Settings CurrentSettings() const {
        return {ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight};
    }
    Settings laidOutSettings_;
};

}  // namespace UI
