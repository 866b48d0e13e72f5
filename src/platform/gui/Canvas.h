#pragma once
// The root of a UI tree. Its rectangle is the 1080 x 1920 reference space; Screen maps that
// space onto the window. Canvases draw in ascending sortingOrder (then creation order), so a
// higher order is drawn on top and raycast first. A canvas below another canvas is just part
// of that tree.

#include <vector>

#include "platform/engine/Component.h"

namespace UI {

class RectTransform;

class Canvas : public Engine::Component {
    ENGINE_TYPE("Canvas")
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Active, enabled root canvases, bottom-most first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Brings the layout of every canvas up to date (layout groups, fitters), rows out of view
    // included.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace UI
