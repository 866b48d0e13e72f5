/*
 * Builds the objects of the first scene and of the loading screen in code and wires their
 * components together. Both scenes share Backdrop, which lets the picture float only on the
 * loading screen. There the bar is made hidden and empty and handed to LoadingControl, which shows
 * and fills it, while BarSpark reads the fill each frame and moves the star to its end. The
 * twinkle and the float are endless tweens that run beside the loading steps.
 */
#include "boot/LoadingPrefab.h"

#include "boot/Init.h"
#include "boot/LoadingControl.h"
#include "boot/Master.h"
#include "boot/SceenOrientation.h"
#include "boot/StatusCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"

namespace LoadingPrefab {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

constexpr Vector2 kBarCentre{540, 300};
constexpr Vector2 kBarSize{820, 60};
constexpr float kTwinkleSeconds = 0.7f;
constexpr float kBobSeconds = 1.8f;
constexpr float kBob = 24;

// A star that rides the end of the fill and twinkles, so the bar moves even while it waits at
// its end.
class BarSpark : public Engine::Component {
    ENGINE_TYPE("BarSpark")
public:
    Engine::Ref<UI::Image> fill;
    Engine::Ref<UI::RectTransform> spark;

protected:
    // A filled image draws less but keeps its full rectangle, so the end of the fill has to be
    // worked out from the amount: 0.5 of 820 puts the star at x = 410, and the bar's last value of
    // 0.95 at x = 779. LateUpdate reads the amount after the frame's Update calls.
    void LateUpdate() override {
        UI::Image* image = fill.Get();
        UI::RectTransform* rt = spark.Get();
        if (!image || !rt) return;
        rt->SetAnchoredPosition({image->fillAmount() * kBarSize.x, kBarSize.y / 2});
    }
};

void Spark(UI::Image* fill) {
    UI::Image* star = UI::Factory::CreateImage("Spark", fill->gameObject());
    // The star is a child of the fill, anchored at its bottom left corner, so BarSpark can use the
    // filled width as x directly.
    UI::Factory::Place(star->gameObject(), {0, 0}, {0, 0}, {0, kBarSize.y / 2}, {96, 96});
    star->SetSprite(PrefabKit::Disc(64));
    star->SetColor(Color(1, 0.97f, 0.8f, 0.9f));
    star->SetRaycastTarget(false);
    auto* rt = star->GetComponent<UI::RectTransform>();
    Tween::Scale(rt, 0.6f, kTwinkleSeconds)
        .SetEase(Tween::Ease::InOutQuad)
        .SetLoops(-1, Tween::LoopType::Yoyo)
        .SetUpdate(true);
    auto* rider = fill->gameObject()->AddComponent<BarSpark>();
    rider->fill = fill;
    rider->spark = rt;
}

// The night picture with the ghost and the app's name, on a new canvas; the first scene shows
// it too, so the app never starts on a black screen.
GameObject* Backdrop(bool floating) {
    UI::Canvas* canvas = UI::Factory::CreateCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    // The night colour lies under the picture in case it is missing.
    UI::Image* night = UI::Factory::CreateImage("Background", root);
    UI::Factory::Stretch(night->gameObject());
    night->SetColor(PrefabKit::Palette::kNight);
    night->SetRaycastTarget(false);
    UI::Image* picture = UI::Factory::CreateImage("Picture", night->gameObject());
    // A little taller than the screen, so its edges stay out of sight while the ghost floats.
    auto* rt = UI::Factory::Stretch(picture->gameObject());
    // On a stretched rectangle the size delta is added to the parent's size: 48 more in height and
    // 27 in width, which keeps 9:16. That leaves 24 spare units above and below, just what the
    // float of 24 uses up. A larger kBob widens the margin with it.
    rt->SetSizeDelta({kBob * 2 * 9 / 16, kBob * 2});
    picture->SetSprite(ContentSprite::Load("pictures/characters/ghost_image.png"));
    picture->SetRaycastTarget(false);
    if (floating)
        Tween::AnchorPosY(rt, kBob, kBobSeconds)
            .SetEase(Tween::Ease::InOutQuad)
            .SetLoops(-1, Tween::LoopType::Yoyo)
            .SetUpdate(true);
    PrefabKit::Label("Title", root, "Nocturo", {540, 1420}, {1000, 180}, 150, PrefabKit::Palette::kTitle);
    PrefabKit::Label("Subtitle", root, "Spooky calls for brave kids", {540, 1290}, {1000, 80}, 50,
                     PrefabKit::Palette::kSubtitle, false);
    return root;
}

}  // namespace

void BuildInitScene(std::function<void()> createManagers) {
    Backdrop(false);
    GameObject* init = GameObject::Create("Init");
    // The step is assigned after AddComponent returns, so Init must not have woken by then: its
    // Awake makes no managers when createManagers is empty.
    init->AddComponent<Init>()->createManagers = std::move(createManagers);
    GameObject::Create("Master")->AddComponent<Master>();
}

LoadingControl* BuildLoadingScene() {
    UI::Factory::CreateEventSystem();
    GameObject* root = Backdrop(true);
    root->AddComponent<SceenOrientation>();

    // The frame is 16 larger than the fill each way, 836 x 76. The fill's centre at half of that,
    // (418, 38), leaves an even rim of 8 units.
    UI::Image* bar =
        PrefabKit::Block("goLoad", root, kBarCentre, kBarSize + Vector2{16, 16}, Color(0.06f, 0.04f, 0.16f, 0.8f));
    GameObject* barObject = bar->gameObject();
    UI::Image* fill = PrefabKit::Block("slider", barObject, (kBarSize + Vector2{16, 16}) * 0.5f, kBarSize,
                                       PrefabKit::Palette::kTitle);
    // The type, method and origin make the fill amount cut the picture from one side;
    // LoadingControl only tweens that amount, so it has to start at 0 here.
    fill->SetType(UI::Image::Type::Filled);
    fill->SetFillMethod(UI::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    Spark(fill);
    // The bar stays hidden until LoadingControl::LoadScene activates goLoad, after its start
    // delay. The star is below it and appears with it.
    barObject->SetActive(false);

    UI::Text* status = PrefabKit::Label("tmpStatus", root, "Loading...", {540, 190}, {1000, 70}, 44,
                                        PrefabKit::Palette::kSubtitle, false);
    auto* check = root->AddComponent<StatusCheck>();
    check->tmpStatus = status;

    auto* control = GameObject::Create("LoadingControl")->AddComponent<LoadingControl>();
    // These references must be set before LoadScene runs: it skips a missing bar or fill without a
    // message, and the loading would go on with nothing to see.
    control->slider = fill;
    control->goLoad = barObject;
    return control;
}

}  // namespace LoadingPrefab
