#pragma once
// Finds the graphics of its canvas under a screen point: raycast targets that are active,
// enabled, inside their (rotated) rectangle and every clip above them, and not under a canvas
// group that stops blocking raycasts. A canvas takes pointer input only with one of these.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/gui/EventData.h"

namespace UI {

class GraphicRaycaster : public Engine::Component {
    ENGINE_TYPE("GraphicRaycaster")
public:
    // Appends hits, topmost first.
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);
    void Raycast(Engine::Vector2 screenPosition, std::vector<RaycastResult>& results);
};

}  // namespace UI
