/*
 * Places entries along a row by a running left edge, which ends up as the content's width.
 */
#include "letter/ChoiceList.h"

namespace ChoiceList {

void Arrange(UI::RectTransform* content, const std::vector<Engine::GameObject*>& entries) {
    float x = kSpacing;
    for (Engine::GameObject* go : entries) {
        UI::RectTransform* rect = UI::RectTransform::Of(go);
        if (!rect) continue;
        const float width = rect->sizeDelta().x;
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        // The pivot is central, hence the half width. Two entries 100 wide get their centres at 86
        // and 222, and the content becomes 308 wide, with a gap of 36 at both ends.
        rect->SetAnchoredPosition({x + width / 2, 0});
        x += width + kSpacing;
    }
    Engine::Vector2 size = content->sizeDelta();
    content->SetSizeDelta({x, size.y});
}

}  // namespace ChoiceList
