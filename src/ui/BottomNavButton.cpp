#include "ui/BottomNavButton.h"

#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/gui/EventSystem.h"
#include "platform/system/ISettingsStore.h"
#include "platform/tween/Tweens.h"
#include "ui/BottomNavControl.h"

namespace {
Engine::System::ISettingsStore& Store() { return Engine::Service<Engine::System::ISettingsStore>::Get(); }

BottomNavControl& Control() {
    BottomNavControl* control = BottomNavControl::Instance();
    if (!control) throw Engine::MissingReferenceError("The bottom bar has no BottomNavControl");
    return *control;
}

void SetAlpha(UI::Image& image, float alpha) {
    Engine::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}
}  // namespace

void BottomNavButton::SetParts(const Parts& parts) {
    sceneId = parts.sceneId;
    imgIcon = parts.imgIcon;
    imgNoti = parts.imgNoti;
    imgButton = parts.imgButton;
    iconAnimation = parts.iconAnimation;
    imageDecor = parts.imageDecor;
    // Listening from the start: a tap in the very first frames, before Start, counts too.
    if (button && !listening_) {
        listening_ = true;
        button->onClick.AddListener(this, [this] { PressButton(); });
    }
}

Tween::TweenAnimation* BottomNavButton::AddIconBounce(Engine::GameObject* icon, float scale) {
    auto* animation = icon->AddComponent<Tween::TweenAnimation>();
    animation->animationType = Tween::TweenAnimation::Kind::Scale;
    animation->endValueV3 = {scale, scale, 1};
    animation->duration = 0.5f;
    animation->loops = -1;
    animation->loopType = Tween::LoopType::Yoyo;
    animation->playOnEnable = false;
    return animation;
}

void BottomNavButton::Start() {
    if (!lit_) SetAlpha(*imageDecor, 0);
    if (sceneId == Control().currentBottomNav) {
        PressButton();
        button->Select();
    } else if (!lit_) {
        clicked = false;
    }
    if (!listening_) {
        listening_ = true;
        button->onClick.AddListener(this, [this] { PressButton(); });
    }
}

void BottomNavButton::PlayAnimation() {
    if (sceneId == 0) return;
    Engine::System::ISettingsStore& store = Store();
    Tween::Fade(imgNoti.As<UI::Graphic>(), store.HasKey(sceneName + "noti") ? 0.0f : 1.0f, kFadeTime);
    if (!store.HasKey(sceneName) && !clicked && iconAnimation) iconAnimation->Play();
}

void BottomNavButton::PressButton() {
    Control().currentBottomNav = sceneId;
    Store().SetInt(sceneName + "noti", 1);
    Highlight();
    imgButton->SetColor(kSelectedColor);
}

void BottomNavButton::OnSelect(UI::BaseEventData&) {
    Highlight();
    imgButton->SetColor(kSelectedColor);
}

void BottomNavButton::Highlight() {
    lit_ = true;
    Tween::Fade(imageDecor.As<UI::Graphic>(), 1, kFadeTime);
    clicked = true;
    // The dot's fade and the icon's animation stop where they are.
    Tween::Kill(imgNoti);
    if (iconAnimation) iconAnimation->Pause();
    imgIcon->SetColor(Engine::Color::white());
    Tween::Fade(imgNoti.As<UI::Graphic>(), 0, kFadeTime);
    EventDispatcher::Instance()->PostEvent(EventID::ChangeGameMode, sceneId);
}

void BottomNavButton::OnDeselect(UI::BaseEventData&) {
    // The tab of the panel on show stays lit while the finger works elsewhere (the header's
    // switches, the tiles); it goes dark when another tab becomes the current one.
    if (IsCurrent()) return;
    Darken();
}

bool BottomNavButton::IsCurrent() const { return sceneId == Control().currentBottomNav; }

void BottomNavButton::LateUpdate() {
    // A tab lit by a finger that went elsewhere, or left for another tab, goes dark.
    UI::EventSystem* events = UI::EventSystem::current();
    bool selected = events && events->currentSelectedGameObject() == gameObject();
    if (lit_ && !IsCurrent() && !selected) Darken();
}

void BottomNavButton::Darken() {
    lit_ = false;
    Tween::Fade(imageDecor.As<UI::Graphic>(), 0, kFadeTime);
    imgButton->SetColor(kNormalColor);
    clicked = false;
    PlayAnimation();
    imgIcon->SetSprite(normalIcon);
    imgIcon->SetColor(Engine::Color::white());
}
