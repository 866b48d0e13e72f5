/*
 * Drives the event system with taps, drags, a back key and raycasts against small hierarchies
 * built under the fixture's root, then checks which objects are hit, in what order, and which
 * callbacks run. Input is either queued through InputQueue and delivered by the following Frame,
 * or sent in one go by TapCanvas. Results are read from counters that button listeners increment,
 * from string logs filled by the recorder components, and from direct RaycastAllAt calls. Creation
 * order is part of the setup, because a later sibling lies above an earlier one and takes the tap
 * first.
 */
#include "UIFixture.h"

using namespace Engine;
using namespace UI;

namespace {

// Records which pointer events reach an object.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // One shared list for all seven callbacks, so a test can compare the order across event kinds
    // and not just how often each came.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Position is the button's centre, measured from the parent's bottom-left corner: at {500, 500}
// the button covers x 400..600 and y 450..550. The listener keeps the raw clicks pointer, so the
// counter must live as long as the button can still be clicked.
Button* MakeButton(GameObject* parent, const char* name, Vector2 pos, int* clicks) {
    Button* b = Factory::CreateButton(name, parent);
    Factory::Place(b->gameObject(), {0, 0}, {0, 0}, pos, {200, 100});
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

TEST_F(UIFixture, TapClicksTheTopmostButton) {
    int back = 0, front = 0;
    MakeButton(root, "Back", {500, 500}, &back);
    MakeButton(root, "Front", {500, 500}, &front);  // later sibling: drawn on top
    TapCanvas({500, 500});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // RaycastAllAt takes screen coordinates while TapCanvas takes canvas ones, hence the
    // conversion. Exactly two hits also shows that each button adds one entry to the list and that
    // root adds none.
    auto hits = EventSystem::RaycastAllAt(Screen::CanvasToScreen({500, 500}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Front");
    EXPECT_EQ(hits[1].gameObject->name(), "Back");
}

// Both buttons share one spot and the overlay is the later sibling, so only the group's blocking
// flag decides which of them gets the tap.
TEST_F(UIFixture, NonBlockingCanvasGroupLetsTheTapThrough) {
    int below = 0, overlay = 0;
    MakeButton(root, "Below", {500, 500}, &below);
    GameObject* group = Factory::CreateUIObject("Overlay", root);
    Factory::Stretch(group);
    auto* cg = group->AddComponent<CanvasGroup>();
    MakeButton(group, "OverlayButton", {500, 500}, &overlay);

    cg->SetBlocksRaycasts(false);
    TapCanvas({500, 500});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(overlay, 0);

    cg->SetBlocksRaycasts(true);
    cg->SetAlpha(0);  // invisible but blocking still catches the tap
    TapCanvas({500, 500});
    // The counters run on across both taps: below staying at 1 means the second tap did not reach
    // it.
    EXPECT_EQ(below, 1);
    EXPECT_EQ(overlay, 1);
}

TEST_F(UIFixture, RaycastAllListsEveryHitTopmostFirstAndSkipsNonBlockingGroups) {
    auto names = [](Vector2 p) {
        std::vector<std::string> out;
        for (auto& hit : EventSystem::RaycastAllAt(Screen::CanvasToScreen(p))) out.push_back(hit.gameObject->name());
        return out;
    };
    // The popup is a separate canvas with order 5. Its sheet comes first in the list although it
    // is created before everything added to root here, so canvas order outranks creation order.
    Canvas* popup = Factory::CreateCanvas("Popup", 5);
    Image* sheet = Factory::CreateImage("Sheet", popup->gameObject());
    Factory::Place(sheet->gameObject(), {0, 0}, {0, 0}, {500, 500}, {400, 400});
    Image* background = Factory::CreateImage("Background", root);
    Factory::Stretch(background->gameObject());
    GameObject* hud = Factory::CreateUIObject("Hud", root);
    Factory::Stretch(hud);
    auto* group = hud->AddComponent<CanvasGroup>();
    Image* icon = Factory::CreateImage("Icon", hud);
    Factory::Place(icon->gameObject(), {0, 0}, {0, 0}, {500, 500}, {100, 100});
    GameObject* badgeHolder = Factory::CreateUIObject("BadgeHolder", hud);
    Factory::Stretch(badgeHolder);
    // This second group is nested inside the Hud group, which lets the test switch off the outer
    // one and then exempt only the badge from it.
    auto* badgeGroup = badgeHolder->AddComponent<CanvasGroup>();
    Image* badge = Factory::CreateImage("Badge", badgeHolder);
    // Sheet, icon and badge are all centred on {500, 500} with sizes 400, 100 and 50, and the
    // background is stretched, so one probe point lies inside all four.
    Factory::Place(badge->gameObject(), {0, 0}, {0, 0}, {500, 500}, {50, 50});

    // The higher canvas first, then later siblings before earlier ones.
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Sheet", "Badge", "Icon", "Background"}));
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Sheet", "Background"}));
    // A group that ignores its parents takes raycasts again below a non-blocking one.
    badgeGroup->SetIgnoreParentGroups(true);
    // Icon stays out because it hangs directly under Hud, whose group still does not block. Only
    // the badge has a nearer group that cuts the link to it.
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Sheet", "Badge", "Background"}));
    // Alpha 0 does not stop raycasts; an inactive canvas or object does.
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0);
    popup->gameObject()->SetActive(false);
    icon->gameObject()->SetActive(false);
    // Sheet drops out with its canvas and Icon by its own flag. Badge remains because it sits
    // under BadgeHolder, not under Icon.
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Badge", "Background"}));
}

TEST_F(UIFixture, NonInteractableButtonTakesTheTapWithoutClicking) {
    int parentClicks = 0, clicks = 0;
    Button* parent = MakeButton(root, "Panel", {500, 500}, &parentClicks);
    // Stretches the panel button over its whole parent: anchors {0, 0} to {1, 1} with no extra
    // size. It therefore lies under the child at the tapped point and would count a click if the
    // tap were passed on to it.
    Factory::Place(parent->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Button* b = MakeButton(parent->gameObject(), "Disabled", {500, 500}, &clicks);
    b->SetInteractable(false);
    // The disabled button must still be the topmost hit. If it dropped out of the raycast, the
    // panel behind it would receive the tap.
    auto hits = EventSystem::RaycastAllAt(Screen::CanvasToScreen({500, 500}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.Get(), b->gameObject());
    TapCanvas({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(parentClicks, 0);
    // A canvas group that forbids interaction does the same to an interactable button.
    b->SetInteractable(true);
    // The group sits on the parent, so it reaches the child through the hierarchy: IsInteractable
    // is false below although the button's own flag was just set to true.
    parent->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    TapCanvas({500, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->IsInteractable());
}

TEST_F(UIFixture, InactiveObjectsAndNonTargetsAreNotHit) {
    int clicks = 0;
    Button* b = MakeButton(root, "Hidden", {500, 500}, &clicks);
    b->gameObject()->SetActive(false);
    Image* decoration = Factory::CreateImage("Decoration", root);
    Factory::Place(decoration->gameObject(), {0, 0}, {0, 0}, {500, 500}, {100, 100});
    decoration->SetRaycastTarget(false);
    // An empty list needs both exclusions to work: the button is inactive, and the decoration is
    // active and visible but is no raycast target.
    EXPECT_TRUE(EventSystem::RaycastAllAt(Screen::CanvasToScreen({500, 500})).empty());
    TapCanvas({500, 500});
    EXPECT_EQ(clicks, 0);
}

// The leaf is what the raycast finds, but it has no handlers. The recorder sits on the panel,
// which has no graphic of its own, so each logged event must have climbed from leaf to panel.
TEST_F(UIFixture, EventsGoToTheFirstHandlerUpTheHierarchy) {
    GameObject* panel = Factory::CreateUIObject("Panel", root);
    Factory::Stretch(panel);
    auto* rec = panel->AddComponent<Recorder>();
    Image* leaf = Factory::CreateImage("Leaf", panel);
    Factory::Place(leaf->gameObject(), {0, 0}, {0, 0}, {300, 300}, {200, 200});
    InputQueue::PointerDownCanvas({300, 300});
    Frame();
    // Both moves are queued before a single Frame, yet the expected log has one begin and two
    // drags, so moves within a frame are not merged. The end point y 360 is still inside the leaf,
    // which spans 200..400.
    InputQueue::PointerMoveCanvas({300, 330});
    InputQueue::PointerMoveCanvas({300, 360});
    Frame();
    InputQueue::PointerUpCanvas({300, 360});
    Frame();
    // The press and the drag went to the same object, so the release still clicks it.
    std::vector<std::string> expected{"enter", "down", "begin", "drag", "drag", "click", "end", "exit"};
    // The order on release matters too: click comes before end, and exit comes last, once the
    // pointer is lifted.
    EXPECT_EQ(rec->log, expected);
}

// A tab that hears when it is selected and deselected, beside its button.
class SelectionRecorder : public Component, public ISelectHandler, public IDeselectHandler, public IPointerUpHandler {
public:
    explicit SelectionRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnSelect(BaseEventData&) override { log_->push_back(gameObject()->name() + " select"); }
    void OnDeselect(BaseEventData&) override { log_->push_back(gameObject()->name() + " deselect"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back(gameObject()->name() + " up"); }

private:
    // Not owned. Both recorders write to the same vector, so entries from the two tabs appear in
    // the order the events were sent.
    std::vector<std::string>* log_;
};

TEST_F(UIFixture, PressingAControlSelectsItAndPressingElsewhereDeselects) {
    std::vector<std::string> log;
    int clicks = 0;
    Button* home = MakeButton(root, "TabHome", {200, 100}, &clicks);
    home->gameObject()->AddComponent<SelectionRecorder>(&log);
    Button* sounds = MakeButton(root, "TabSounds", {500, 100}, &clicks);
    sounds->gameObject()->AddComponent<SelectionRecorder>(&log);
    Image* background = Factory::CreateImage("Background", root);
    // Created last and so on top, but it covers only y 900..1500 and leaves the tabs at y 50..150
    // free to be tapped.
    Factory::Place(background->gameObject(), {0, 0}, {0, 0}, {540, 1200}, {1080, 600});

    TapCanvas({200, 100});
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), home->gameObject());
    TapCanvas({500, 100});
    TapCanvas({540, 1200});  // on a picture that is no control
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    // Selection changes on the press, so select precedes up, and the old tab hears its deselect
    // before the new one hears its select.
    EXPECT_EQ(log, (std::vector<std::string>{"TabHome select", "TabHome up", "TabHome deselect", "TabSounds select",
                                             "TabSounds up", "TabSounds deselect"}));
    EXPECT_EQ(clicks, 2);
    // Selecting from code (a bar selecting its first tab) sends the same events.
    log.clear();
    // Nothing is selected at this point, so the log gets a select with no deselect before it.
    home->Select();
    EXPECT_EQ(log, std::vector<std::string>{"TabHome select"});
}

// A covers x 100..300 and B covers 600..800, so the release lands on another button. Neither the
// pressed button nor the one under the release may click.
TEST_F(UIFixture, ClickNeedsTheReleaseOnTheSameObject) {
    int a = 0, b = 0;
    MakeButton(root, "A", {200, 200}, &a);
    MakeButton(root, "B", {700, 200}, &b);
    InputQueue::PointerDownCanvas({200, 200});
    Frame();
    InputQueue::PointerUpCanvas({700, 200});
    Frame();
    EXPECT_EQ(a + b, 0);
}

TEST_F(UIFixture, ButtonThatDestroysItsScreenOnClickIsSafe) {
    GameObject* screen = Factory::CreateUIObject("Screen", root);
    Factory::Stretch(screen);
    Button* b = Factory::CreateButton("Close", screen);
    Factory::Place(b->gameObject(), {0, 0}, {0, 0}, {400, 400}, {100, 100});
    int clicks = 0;
    // The button is a child of screen, so the listener destroys the object whose onClick is still
    // being invoked. The count of 1 and the failed Find show that the click ran once and the
    // removal took effect.
    b->onClick.AddListener([&] {
        ++clicks;
        Destroy(screen);
    });
    TapCanvas({400, 400});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(root->Find("Screen"), nullptr);
}

// The press is visible after the Frame that takes it from the queue and is cleared by the next
// one, so code that polls it must look every frame.
TEST_F(UIFixture, BackKeyIsPolledForOneFrame) {
    InputQueue::Back();
    Frame();
    EXPECT_TRUE(Input::backPressed());
    Frame();
    EXPECT_FALSE(Input::backPressed());
}

}  // namespace
