#pragma once
// Turns a sideways swipe over the letter's pages into a page change on the scene's bus
// (SwitchPage: +1 for a swipe to the left, -1 to the right). A swipe shorter than the
// threshold or more upright than sideways turns nothing; a swipe that starts or ends on a
// pick list scrolls the list; a swipe that starts on something over the pages (an ad) is not
// the pages'; and one drag turns one page at the most.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

class SwipeDetector : public Engine::Component {
    ENGINE_TYPE("SwipeDetector")
public:
    // Screen pixels.
    Engine::Vector2 fingerDown;
    Engine::Vector2 fingerUp;
    bool detectSwipeOnlyAfterRelease = false;
    float SWIPE_THRESHOLD = 20;
    // The object the pages are drawn under: a touch must start on it.
    Engine::Ref<Engine::GameObject> pagesRoot;

protected:
    void Update() override;

private:
    void CheckSwipe(bool released);
    bool StartsOnPages(Engine::Vector2 screenPosition) const;

    bool armed_ = false;
};
