#include "automation/UIDriver.h"

#include "platform/gui/Animator.h"
#include "platform/gui/InputField.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/UIFixture.h"
#include "platform/system/Json.h"
#include "platform/tween/Tweens.h"

using namespace Engine;
using namespace Engine::System;
using namespace UI;
using Nocturo::Automation::UIDriver;

namespace {

// Notes when the finger goes down and up on it, on unscaled time.
class PressTimer : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    float downAt = -1, upAt = -1;
    void OnPointerDown(PointerEventData&) override { downAt = Time::unscaledTime(); }
    void OnPointerUp(PointerEventData&) override { upAt = Time::unscaledTime(); }
};

// Notes the drag events it gets and where the finger was.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> log;
    std::vector<Vector2> positions;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        positions.push_back(e.canvasPosition);
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Moves its object the given distance to the right every frame, as a panel sliding away does.
class Slider : public Component {
public:
    float step = 0;

protected:
    void Update() override {
        RectTransform* rect = RectTransform::Of(gameObject());
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2{step, 0});
    }
};

class DriverTest : public UIFixture {
protected:
    // HUD/Home/btnVideoCall with a label, as app screens are built.
    Button* MakeHome() {
        GameObject* hud = Factory::CreateUIObject("HUD", root);
        Factory::Stretch(hud);
        GameObject* home = Factory::CreateUIObject("Home", hud);
        Factory::Stretch(home);
        Button* b = Factory::CreateButton("btnVideoCall", home, "Video call");
        Factory::Place(b->gameObject(), {0, 0}, {0, 0}, {300, 400}, {400, 150});
        b->onClick.AddListener([this] { ++clicks; });
        return b;
    }

    int clicks = 0;
    UIDriver driver{UIDriver::ManualStepper(clock, runtime)};
};

TEST_F(DriverTest, FindsByPathNameAndShownText) {
    Button* b = MakeHome();
    GameObject* go = b->gameObject();
    EXPECT_EQ(driver.FindByPath("Canvas/HUD/Home/btnVideoCall"), go);
    // A path that does not start at a root matches the end of an object's path, whole names only.
    EXPECT_EQ(driver.FindByPath("HUD/Home/btnVideoCall"), go);
    EXPECT_EQ(driver.FindByPath("ome/btnVideoCall"), nullptr);
    EXPECT_EQ(driver.FindByName("btnVideoCall"), go);
    EXPECT_EQ(driver.FindByText("Video call"), go->Find("Text"));
    EXPECT_EQ(driver.FindByText("  Video \n call "), go->Find("Text"));
    EXPECT_EQ(driver.FindByText("Video"), nullptr);
    EXPECT_EQ(driver.Find("Home/btnVideoCall"), go);
    EXPECT_EQ(driver.Find("btnVideoCall"), go);
    EXPECT_EQ(driver.Find("Video call"), go->Find("Text"));
    EXPECT_EQ(driver.Find("nothing"), nullptr);

    // A label that is hidden is not found by its text; its object is still found by name.
    go->SetActive(false);
    EXPECT_EQ(driver.FindByText("Video call"), nullptr);
    EXPECT_EQ(driver.FindByName("btnVideoCall"), go);
}

TEST_F(DriverTest, AmongSeveralMatchesTheVisibleTopmostWins) {
    Canvas* popup = Factory::CreateCanvas("Popup", 10);
    Button* below = Factory::CreateButton("OK", root, "OK");
    Factory::Place(below->gameObject(), {0, 0}, {0, 0}, {500, 500}, {200, 100});
    Button* above = Factory::CreateButton("OK", popup->gameObject(), "OK");
    Factory::Place(above->gameObject(), {0, 0}, {0, 0}, {500, 900}, {200, 100});
    Button* hidden = Factory::CreateButton("OK", popup->gameObject(), "OK");
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(driver.FindByName("OK"), above->gameObject());
    EXPECT_EQ(driver.FindByText("OK"), above->gameObject()->Find("Text"));
    popup->SetEnabled(false);
    EXPECT_EQ(driver.FindByName("OK"), below->gameObject());
}

TEST_F(DriverTest, VisibilityFollowsActivityAlphaScreenAndMasks) {
    Button* b = MakeHome();
    GameObject* go = b->gameObject();
    EXPECT_TRUE(driver.IsVisible(go));
    EXPECT_TRUE(driver.IsInteractable(go));

    auto* group = go->parent()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    EXPECT_FALSE(driver.IsVisible(go));
    EXPECT_FALSE(driver.IsVisible(go->Find("Text")));
    EXPECT_FALSE(driver.IsInteractable(go));
    group->SetAlpha(0.5f);
    EXPECT_NEAR(driver.EffectiveAlpha(go), 0.5f, 1e-6);
    group->SetInteractable(false);
    EXPECT_TRUE(driver.IsVisible(go));
    EXPECT_FALSE(driver.IsInteractable(go));
    group->SetInteractable(true);
    b->SetInteractable(false);
    EXPECT_FALSE(driver.IsInteractable(go));
    b->SetInteractable(true);

    // Its own colour faded out.
    Color c = b->GetComponent<Image>()->color();
    b->GetComponent<Image>()->SetColor({c.r, c.g, c.b, 0});
    EXPECT_FALSE(driver.IsVisible(go));
    b->GetComponent<Image>()->SetColor(c);

    // Off the screen, and half on it.
    RectTransform* rt = go->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({-500, 400});
    EXPECT_FALSE(driver.IsVisible(go));
    rt->SetAnchoredPosition({0, 400});
    EXPECT_TRUE(driver.IsVisible(go));
    EXPECT_NEAR(driver.VisibleRect(go).width, 200, 1e-3);

    // Scrolled out of a masked viewport.
    GameObject* viewport = Factory::CreateUIObject("Viewport", root);
    Factory::Place(viewport, {0, 0}, {0, 0}, {540, 1500}, {400, 200});
    viewport->AddComponent<Mask>();
    Image* row = Factory::CreateImage("Row", viewport);
    Factory::Place(row->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    EXPECT_TRUE(driver.IsVisible(row->gameObject()));
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    EXPECT_FALSE(driver.IsVisible(row->gameObject()));
    EXPECT_FALSE(driver.Tap(row->gameObject()));
}

TEST_F(DriverTest, TapGoesThroughTheRaycastNotTheHandler) {
    Button* b = MakeHome();
    EXPECT_TRUE(driver.Tap(driver.Find("HUD/Home/btnVideoCall")));
    EXPECT_EQ(clicks, 1);
    // Tapping the label reaches the button behind it (the label takes no raycasts).
    EXPECT_TRUE(driver.Tap(driver.FindByText("Video call")));
    EXPECT_EQ(clicks, 2);

    // A transparent cover over the button would take a finger's tap: the driver refuses to
    // tap, names the cover and sends nothing; a tap at the point is swallowed by the cover.
    Image* cover = Factory::CreateImage("Cover", root);
    Factory::Stretch(cover->gameObject());
    cover->SetColor({0, 0, 0, 0});
    EXPECT_EQ(driver.HitAt({300, 400}), cover->gameObject());
    EXPECT_FALSE(driver.CanTap(b->gameObject()));
    EXPECT_FALSE(driver.Tap(b->gameObject()));
    EXPECT_EQ(driver.lastError(), "btnVideoCall is covered by Canvas/Cover");
    EXPECT_EQ(InputQueue::Pending(), 0u);
    driver.TapAt({300, 400});
    EXPECT_EQ(clicks, 2);
    Destroy(cover->gameObject());
    Frame();

    // A hidden button gets nothing and the driver says why.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(driver.Tap(b->gameObject()));
    EXPECT_NE(driver.lastError().find("btnVideoCall"), std::string::npos);
    EXPECT_EQ(InputQueue::Pending(), 0u);
    EXPECT_FALSE(driver.Tap(nullptr));
    EXPECT_EQ(clicks, 2);

    // Without an event system nothing would take the tap.
    b->gameObject()->SetActive(true);
    EventSystem::current()->SetEnabled(false);
    EXPECT_FALSE(driver.Tap(b->gameObject()));
    EXPECT_EQ(driver.lastError(), "no event system takes input");
}

// The screen can move between the look and the finger: a tap passes only when the press
// reached the button aimed at and the lift made it a click.
TEST_F(DriverTest, ATapOnAButtonThatSlidesAwayUnderTheFingerFails) {
    Button* b = MakeHome();
    auto* slider = b->gameObject()->AddComponent<Slider>();
    EXPECT_TRUE(driver.Tap(b->gameObject()));
    EXPECT_EQ(clicks, 1);

    slider->step = 500;  // a whole button's width a frame
    EXPECT_FALSE(driver.Tap(b->gameObject()));
    EXPECT_EQ(clicks, 1);
    const std::string& error = driver.lastError();
    EXPECT_TRUE(error.find("moved before the tap landed") != std::string::npos ||
                error.find("was no click") != std::string::npos)
        << error;
}

// The press must reach the object through the event system's own raycast, and what it
// reaches must take it: each refusal names why, and nothing is sent.
struct ReachCase {
    const char* name;
    void (*arrange)(Button* target, GameObject* screen, GameObject* root);
    const char* error;  // empty: the tap goes through
};

void AdStrip(float height) {
    Canvas* overlay = Factory::CreateCanvas("SdkOverlay", 30000);
    Button* ad = Factory::CreateButton("BottomAd", overlay->gameObject(), "Play now");
    Factory::Place(ad->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, height}, {0.5f, 0});
}

GameObject* NextScreen(GameObject* root) {
    GameObject* next = Factory::CreateUIObject("Request", root);
    Factory::Stretch(next);
    Factory::Stretch(Factory::CreateImage("Background", next)->gameObject());
    return next;
}

class TapReachTest : public DriverTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TapReachTest, TapsOnlyWhatAPressAtTheCentreReaches) {
    const ReachCase& c = GetParam();
    Button* b = MakeHome();
    c.arrange(b, b->gameObject()->parent(), root);
    bool tapped = driver.Tap(b->gameObject());
    EXPECT_EQ(tapped, std::string(c.error).empty()) << driver.lastError();
    EXPECT_EQ(driver.lastError(), c.error);
    EXPECT_EQ(clicks, tapped ? 1 : 0);
    if (!tapped) {
        EXPECT_EQ(InputQueue::Pending(), 0u);
    }
    // The label inside the button is tapped on its button, under the same rule.
    EXPECT_EQ(driver.CanTap(driver.FindByPath("HUD/Home/btnVideoCall/Text")), tapped) << driver.lastError();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapReachTest,
    ::testing::Values(ReachCase{"BareButton", [](Button*, GameObject*, GameObject*) {}, ""},
                      ReachCase{"AdStripOverItsCentre", [](Button*, GameObject*, GameObject*) { AdStrip(750); },
                                "btnVideoCall is covered by SdkOverlay/BottomAd"},
                      ReachCase{"AdStripBelowIt", [](Button*, GameObject*, GameObject*) { AdStrip(150); }, ""},
                      ReachCase{"NextScreenFadingInWithoutRaycasts",
                                [](Button*, GameObject*, GameObject* root) {
                                    auto* group = NextScreen(root)->AddComponent<CanvasGroup>();
                                    group->SetAlpha(0.5f);
                                    group->SetBlocksRaycasts(false);
                                },
                                ""},
                      ReachCase{"NextScreenTakingRaycasts",
                                [](Button*, GameObject*, GameObject* root) { NextScreen(root); },
                                "btnVideoCall is covered by Canvas/Request/Background"},
                      ReachCase{"ScreenNotInteractable",
                                [](Button*, GameObject* screen, GameObject*) {
                                    screen->AddComponent<CanvasGroup>()->SetInteractable(false);
                                },
                                "btnVideoCall is not interactable"},
                      ReachCase{"ButtonWithoutRaycastGraphic",
                                [](Button* target, GameObject* screen, GameObject*) {
                                    screen->AddComponent<Image>();
                                    target->GetComponent<Image>()->SetRaycastTarget(false);
                                },
                                "btnVideoCall takes no raycasts at its centre; a tap there reaches Canvas/HUD/Home"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name drawn on a card whose dimming lock is the card's button: the press on the name
// reaches the lock beneath it, as a finger's would.
TEST_F(DriverTest, ALabelIsTappedOnTheButtonBeneathIt) {
    GameObject* card = Factory::CreateUIObject("Card", root);
    Factory::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    Button* lock = Factory::CreateButton("btnLock", card);
    Factory::Stretch(lock->gameObject());
    lock->onClick.AddListener([this] { ++clicks; });
    Text* name = Factory::CreateText("Name", card, "Woolly Wolf", 40);
    Factory::Stretch(name->gameObject());
    name->SetRaycastTarget(false);
    EXPECT_TRUE(driver.Tap(driver.FindByText("Woolly Wolf"))) << driver.lastError();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, TransparentHitAreaCanBeTappedButIsNotVisible) {
    Button* area = Factory::CreateButton("TapHolder", root);
    Factory::Stretch(area->gameObject());
    area->GetComponent<Image>()->SetColor({1, 1, 1, 0});
    area->onClick.AddListener([this] { ++clicks; });
    EXPECT_FALSE(driver.IsVisible(area->gameObject()));
    EXPECT_TRUE(driver.IsInteractable(area->gameObject()));
    EXPECT_TRUE(driver.Tap(area->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, LongPressHoldsTheFingerDownForTheTime) {
    Image* pad = Factory::CreateImage("Pad", root);
    Factory::Place(pad->gameObject(), {0, 0}, {0, 0}, {540, 960}, {300, 300});
    auto* timer = pad->gameObject()->AddComponent<PressTimer>();
    ASSERT_TRUE(driver.LongPress(pad->gameObject(), 2.0));
    ASSERT_GE(timer->downAt, 0);
    EXPECT_NEAR(timer->upAt - timer->downAt, 2.0, 0.02);
}

TEST_F(DriverTest, DragMovesTheFingerStepByStepToTheEnd) {
    Image* pad = Factory::CreateImage("Pad", root);
    Factory::Place(pad->gameObject(), {0, 0}, {0, 0}, {540, 960}, {300, 300});
    auto* rec = pad->gameObject()->AddComponent<DragRecorder>();
    ASSERT_TRUE(driver.Drag(pad->gameObject(), {0, 600}, 0.5));
    ASSERT_GE(rec->positions.size(), 10u);  // one move a frame, not a jump
    EXPECT_EQ(rec->log.front(), "begin");
    EXPECT_EQ(rec->log.back(), "end");
    EXPECT_NEAR(rec->positions.back().x, 540, 0.5f);
    EXPECT_NEAR(rec->positions.back().y, 1560, 0.5f);
    for (size_t i = 1; i < rec->positions.size(); ++i) EXPECT_GT(rec->positions[i].y, rec->positions[i - 1].y);
}

TEST_F(DriverTest, SwipeScrollsAList) {
    ScrollRect* scroll = Factory::CreateScrollView("List", root);
    Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 800});
    scroll->inertia = false;
    scroll->content()->SetSizeDelta({0, 3000});
    Frame();
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
    // Up by 600 of the 2200 hidden units, less the part of the first step that only starts
    // the drag.
    driver.Swipe({540, 700}, {540, 1300}, 0.3);
    float moved = (1 - scroll->verticalNormalizedPosition()) * 2200;
    EXPECT_GT(moved, 500);
    EXPECT_LE(moved, 600.5f);
}

// What a flow waits for before it looks again: motion that ends, never the endless loops.
TEST_F(DriverTest, AnimatingWhileMotionThatEndsRuns) {
    Button* b = MakeHome();
    auto* rt = b->GetComponent<RectTransform>();
    Tween::Scale(rt, 1.15f, 0.5f).SetLoops(-1, Tween::LoopType::Yoyo);
    EXPECT_FALSE(driver.IsAnimating());

    auto* group = root->AddComponent<CanvasGroup>();
    Tween::Fade(group, 0.5f, 0.3f);
    EXPECT_TRUE(driver.IsAnimating());
    driver.Wait(0.35);
    EXPECT_FALSE(driver.IsAnimating());

    auto* animator = b->gameObject()->AddComponent<Animator>();
    animator->AddState({"Idle", 1, true, "", nullptr});
    animator->AddState({"Reward", 0.5f, false, "", nullptr});
    Frame();
    EXPECT_FALSE(driver.IsAnimating());
    animator->Play("Reward");
    EXPECT_TRUE(driver.IsAnimating());
    driver.Wait(0.55);
    EXPECT_FALSE(driver.IsAnimating());

    // A fling glides on after the finger has gone, slowing until it stands.
    ScrollRect* scroll = Factory::CreateScrollView("List", root);
    Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 800});
    scroll->content()->SetSizeDelta({0, 20000});
    Frame();
    driver.Swipe({540, 700}, {540, 1300}, 0.1);
    EXPECT_TRUE(driver.IsAnimating());
    int frames = 0;
    while (driver.IsAnimating() && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    float at = scroll->verticalNormalizedPosition();
    driver.Wait(0.5);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), at, 20.0f / 19200);
}

TEST_F(DriverTest, TypesIntoTheFocusedFieldAndPressesBack) {
    InputField* field = Factory::CreateInputField("NameField", root);
    GameObject* go = field->gameObject();
    Factory::Place(go, {0, 0}, {0, 0}, {540, 960}, {600, 100});
    Text* label = field->textComponent();
    field->SetCharacterLimit(6);

    EXPECT_FALSE(driver.TypeText("lost"));
    ASSERT_TRUE(driver.Tap(go));
    EXPECT_TRUE(driver.TypeText("Tobrin the cat"));
    EXPECT_EQ(field->text(), "Tobrin");
    EXPECT_EQ(driver.FindByText("Tobrin"), label->gameObject());

    // The first back closes the keyboard; the second reaches the app.
    driver.PressBack();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::backPressed());
    driver.PressBack();
    EXPECT_TRUE(Input::backPressed());
}

TEST_F(DriverTest, TreeDumpListsWhatIsVisible) {
    Button* b = MakeHome();
    b->SetInteractable(false);
    Image* hidden = Factory::CreateImage("Hidden", root);
    hidden->gameObject()->SetActive(false);
    Image* faded = Factory::CreateImage("Faded", root);
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    Image* offscreen = Factory::CreateImage("Away", root);
    Factory::Place(offscreen->gameObject(), {0, 0}, {0, 0}, {-900, 100}, {100, 100});

    Result<Json> parsed = JsonText::Parse(driver.DumpTree());
    ASSERT_TRUE(parsed);
    const Json& tree = parsed.value();
    ASSERT_TRUE(tree.is_array());
    ASSERT_EQ(tree.size(), 1u);
    const Json& canvasNode = tree[0];
    EXPECT_EQ(canvasNode["name"], "Canvas");
    EXPECT_EQ(canvasNode["rect"]["width"], 1080.0);
    ASSERT_EQ(canvasNode["children"].size(), 1u) << canvasNode.dump();  // only HUD
    const Json& button = canvasNode["children"][0]["children"][0]["children"][0];
    EXPECT_EQ(button["path"], "Canvas/HUD/Home/btnVideoCall");
    EXPECT_EQ(button["rect"]["x"], 100.0);
    EXPECT_EQ(button["rect"]["y"], 325.0);
    EXPECT_EQ(button["rect"]["height"], 150.0);
    EXPECT_EQ(button["interactable"], false);
    EXPECT_FALSE(button.contains("text"));
    const Json& label = button["children"][0];
    EXPECT_EQ(label["text"], "Video call");
    EXPECT_FALSE(label.contains("interactable"));
    EXPECT_GT(label["alpha"].get<double>(), 0.0);

    // Member order is fixed, so dumps compare as text.
    EXPECT_EQ(button.begin().key(), "name");
    EXPECT_EQ(driver.DumpTree(), driver.DumpTree());
}

}  // namespace
