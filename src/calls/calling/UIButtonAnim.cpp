/*
 * Lays out the row of buttons on the call screen, wires their taps and animates the change between
 * camera on and camera off. Start attaches the listeners; SetupPosition runs a coroutine that
 * resets the toggles, reads the current skin and puts the buttons at its slots. After that,
 * OnBtnCamOff slides them between the skin's own slots and the three-button row. turnOff and
 * muteMic hold the toggles, while sequence holds the pending delayed step so that the next camera
 * tap can cancel it. The pill plate's two sizes are measured from slot positions once and then
 * reused by the slides.
 */
#include "calls/calling/UIButtonAnim.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/SoundManager.h"
#include "calls/calling/CameraPreview.h"
#include "calls/calling/PressTint.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/calling/SetUpVoiceCall.h"
#include "calls/calling/VideoManager.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/ContentCatalogues.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Log.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/tween/Tweens.h"
#include "ui/HUD.h"

namespace {

constexpr Engine::Color kEndCallPressed = Engine::Color::FromBytes(0xA2, 0xA2, 0xA2);
constexpr Engine::Color kEndCallReleased = Engine::Color::FromBytes(0xFF, 0xFF, 0xFF);

// Falls back to 0 when there is no HUD; that 0 is then looked up like any other id.
int CurrentAppId() {
    HUD* hud = HUD::Instance();
    return hud ? hud->currentAppId : 0;
}

// The row of the skin appId; null when the content has none (the bar then keeps its layout).
const CallSkin* SkinOf(int appId) {
    const CallSkinAsset* skins = ContentCatalogues::CallSkins();
    return skins ? skins->Get(appId) : nullptr;
}

// Also false when the skin is missing, so callers then leave the plate's size alone.
bool HasPill(int appId) {
    const CallSkin* skin = SkinOf(appId);
    return skin && skin->bar == "pill";
}

UI::RectTransform* RectOf(const Engine::Ref<ButtonBase>& button) {
    return button ? UI::RectTransform::Of(button->gameObject()) : nullptr;
}

// The label of an icon: its first child.
Engine::GameObject* LabelOf(Engine::GameObject* icon) {
    return icon && icon->childCount() > 0 ? icon->GetChild(0) : nullptr;
}

}  // namespace

void UIButtonAnim::Start() {
    // The handlers that call back into this component capture it as a Ref and test it before use,
    // rather than capturing a bare this.
    Engine::Ref<UIButtonAnim> self(this);
    auto click = [] { AudioManager::Instance()->PlayOnceShot(SoundType::Click); };
    if (btnVideoCall)
        btnVideoCall->AddListener(
            [self, click] {
                click();
                if (self) self->OnBtnCamOff();
            },
            true);
    if (btnCamSwipe)
        btnCamSwipe->AddListener(
            [click] {
                click();
                if (ScreenCallingUI* screen = ScreenCallingUI::OfHub()) screen->FlipCamera();
            },
            true);
    if (btnMicro)
        btnMicro->AddListener(
            [self, click] {
                click();
                if (self) self->OnBtnMicClick();
            },
            true);
    if (btnEndCall) {
        btnEndCall->AddListener(
            [self, click] {
                click();
                if (self) self->OnBtnEndCall();
            },
            true);
        // The tint component sits on the button, but what it colours is the icon, the button's
        // first child. IconOf gives null for a button without children, and target is then null.
        auto* tint = btnEndCall->gameObject()->AddComponent<PressTint>();
        tint->target = IconOf(btnEndCall.Get());
        tint->pressed = kEndCallPressed;
        tint->released = kEndCallReleased;
    }
}

void UIButtonAnim::OnBtnEndCall() {
    // The callback captures nothing and looks the screen up when it runs, because the call may
    // have ended since the tap. With no screen at all, the sound and the video stop still go
    // ahead.
    AdsManager::instance->ShowAdUnit(
        [] {
            ScreenCallingUI* screen = ScreenCallingUI::OfHub();
            // Ended meanwhile (the clip ran out, or an earlier tap): nothing more to end.
            if (screen && screen->isEndCall) return;
            SoundManager::Instance()->PlaySound(ButtonType::longEndCall);
            if (screen && screen->m_cameraPreview) screen->m_cameraPreview->Stop();
            if (screen) screen->EndCallActive();
            if (VideoManager::instance) VideoManager::instance->ForceStop();
        },
        "end_call", nullptr, false);
}

UI::Image* UIButtonAnim::IconOf(ButtonBase* button) const {
    if (!button || button->gameObject()->childCount() == 0) return nullptr;
    return button->gameObject()->GetChild(0)->GetComponent<UI::Image>();
}

// A missing button counts as size zero, so a plate measured from it is only the slot distance plus
// 80 wide and 40 high.
Engine::Vector2 UIButtonAnim::EndCallSize() const {
    UI::RectTransform* end = RectOf(btnEndCall);
    return end ? end->rect().size() : Engine::Vector2{0, 0};
}

// The layout waits for the end of the frame halfway through, so an earlier run may still be
// pending; it is stopped first, or both would place the buttons.
void UIButtonAnim::SetupPosition() {
    if (layout_) StopCoroutine(layout_);
    layout_ = StartCoroutine(IESetupPosition());
}

Engine::IEnumerator UIButtonAnim::IESetupPosition() {
    const int appId = CurrentAppId();
    Engine::Log::Info("Set up position = {0}", appId);
    // Both toggles go back to camera on and unmuted before anything is placed, since the slots
    // used below are those of the camera-on row.
    turnOff = false;
    muteMic = false;
    ShowMicIcon();
    ShowFlipButton();
    ActiveText(false);
    ActiveBackGround(false);
    // The default spacing is restored first, so that the tighter pill value does not linger from
    // an earlier skin.
    for (auto* group : {horizontalLayoutGroupCamShow.Get(), horizontalLayoutGroupCamOff.Get()})
        if (group) group->spacing = kSpacing;
    const CallSkin* skin = SkinOf(appId);
    if (!skin) {
        addEvent = true;
        co_return;
    }
    // The pill plate holds the buttons closer together.
    const std::string bar = skin->bar;
    // The bar and the slots are copied before the wait below; nothing after it in this coroutine
    // reads through the skin pointer.
    const CallSkinSlots slots = skin->slots;
    if (bar == "pill")
        for (auto* group : {horizontalLayoutGroupCamShow.Get(), horizontalLayoutGroupCamOff.Get()})
            if (group) group->spacing = kSpacingPill;
    co_await Engine::WaitForEndOfFrame();
    // The slots must stand where the layout groups put them even when no frame was drawn.
    UI::Canvas::ForceUpdateCanvases();
    PlaceInSlots(slots);
    if (bar == "pill") {
        if (bgFacebook) bgFacebook->SetActive(true);
        if (bgWhatApps) bgWhatApps->SetActive(false);
        // Measured only while the size is still zero. The width is the distance from slot 0 to
        // slot 3, plus one hang-up button and a margin of 80. With slots at x 200 and 880 and a
        // button of 160 by 160, that gives 680 + 160 + 80 = 920 wide and 160 + 40 = 200 high.
        if (fbSizeBG == Engine::Vector2{0, 0} && listButtonPosition &&
            listButtonPosition->gameObject()->childCount() > 3) {
            Engine::GameObject* slots = listButtonPosition->gameObject();
            float first = UI::RectTransform::Of(slots->GetChild(0))->position().x;
            float last = UI::RectTransform::Of(slots->GetChild(3))->position().x;
            Engine::Vector2 end = EndCallSize();
            fbSizeBG = {std::fabs(first - last) + end.x + 80, end.y + 40};
        }
        // This is the four-slot size; without a camera to flip to, PlaceWithoutFlip at the end
        // replaces it with the three-slot one.
        if (background) background->SetSizeDelta(fbSizeBG);
    } else if (bar == "plate") {
        if (background && rect) background->SetSizeDelta(rect->rect().size());
        if (bgWhatApps) bgWhatApps->SetActive(true);
        if (bgFacebook) bgFacebook->SetActive(false);
    } else {
        // Round buttons with their labels, on no plate.
        if (bgWhatApps) bgWhatApps->SetActive(false);
        if (bgFacebook) bgFacebook->SetActive(false);
        ActiveBackGround(true);
        ActiveText(true);
    }
    // Without a camera to flip to, the other three stand in the three-button row rather than
    // beside an empty slot.
    if (!CameraPreview::CanFlip()) PlaceWithoutFlip(appId, false);
    addEvent = true;
}

// Assigns camera, microphone and hang up to camera-off slots 0, 1 and 2 in that order. A button or
// slot that is missing is skipped without shifting the others.
void UIButtonAnim::PlaceWithoutFlip(int appId, bool animate) {
    const ButtonBase* order[] = {btnVideoCall.Get(), btnMicro.Get(), btnEndCall.Get()};
    for (size_t i = 0; i < 3 && i < listbtnPosCamOff.size(); ++i) {
        UI::RectTransform* rt = order[i] ? UI::RectTransform::Of(order[i]->gameObject()) : nullptr;
        if (!rt || !listbtnPosCamOff[i]) continue;
        if (animate) Tween::Move(Engine::Ref<UI::RectTransform>(rt), listbtnPosCamOff[i]->position(), kMoveTime);
        else rt->SetPosition(listbtnPosCamOff[i]->position());
    }
    // Only the pill plate follows the width of the row; with other bars the plate is left as it
    // is.
    if (!HasPill(appId) || !background) return;
    // The same sum as for the four-slot plate, over slots 0 and 2: at x 300 and 780 with a
    // 160-wide button, 480 + 160 + 80 = 720.
    if (fbSizeBGCamOff == Engine::Vector2{0, 0} && listbtnPosCamOff.size() > 2 && listbtnPosCamOff[0] &&
        listbtnPosCamOff[2]) {
        Engine::Vector2 end = EndCallSize();
        fbSizeBGCamOff = {std::fabs(listbtnPosCamOff[0]->position().x - listbtnPosCamOff[2]->position().x) + end.x + 80,
                          end.y + 40};
    }
    // Uses the same duration as the button moves, so the plate and the buttons arrive together.
    if (animate) Tween::Size(background, fbSizeBGCamOff, kMoveTime);
    else background->SetSizeDelta(fbSizeBGCamOff);
}

void UIButtonAnim::PlaceInSlots(const CallSkinSlots& slots) {
    PlaceAt(btnVideoCall.Get(), slots.camera);
    PlaceAt(btnMicro.Get(), slots.micro);
    PlaceAt(btnCamSwipe.Get(), slots.flip);
    PlaceAt(btnEndCall.Get(), slots.end);
}

// Copies the slot's position without reparenting the button. A slot number past the last child
// leaves the button where it stands.
void UIButtonAnim::PlaceAt(ButtonBase* button, int slot) {
    if (!button || !listButtonPosition || slot >= listButtonPosition->gameObject()->childCount()) return;
    UI::RectTransform* target = UI::RectTransform::Of(listButtonPosition->gameObject()->GetChild(slot));
    UI::RectTransform* rt = UI::RectTransform::Of(button->gameObject());
    if (target && rt) rt->SetPosition(target->position());
}

// A voice call starts by going through the camera-off toggle, so turnOff must still be false here;
// otherwise the call would switch the camera on instead.
void UIButtonAnim::FirstSetup() {
    HUD* hud = HUD::Instance();
    if (hud && hud->callType == CallType::voiceCall) {
        OnBtnCamOff();
        if (X) X->gameObject()->SetActive(true);
    } else if (X) {
        X->gameObject()->SetActive(false);
    }
}

void UIButtonAnim::OnBtnCamOff() {
    // Cancels a slide still waiting from the previous tap, which would otherwise send the buttons
    // to the row of the state just left.
    sequence.Kill();
    const int appId = CurrentAppId();
    ScreenCallingUI* screen = ScreenCallingUI::OfHub();
    CameraPreview* preview = screen ? screen->m_cameraPreview.Get() : nullptr;
    // Without a skin the overlay, the preview and turnOff still change; only the button animation
    // is left out.
    const bool animate = SkinOf(appId) != nullptr;
    if (!turnOff) {
        if (X) X->gameObject()->SetActive(true);
        SetUpVoiceCall::Instance()->OpenVoiceCallScene(true);
        if (preview) preview->TurnOnOffCamera(true);
        if (animate) {
            if (UI::Image* icon = IconOf(btnCamSwipe.Get())) {
                Engine::Ref<ButtonBase> flip = btnCamSwipe;
                // The button is deactivated only when the fade ends, since hiding it at once would
                // cut the fade off.
                Tween::Fade(Engine::Ref<UI::Graphic>(icon), 0, kMoveTime).OnComplete([flip] {
                    if (flip) flip->gameObject()->SetActive(false);
                });
            }
            // Counted from the tap, the fade ends at 0.5 s while the slide runs from 0.1 s to 0.6
            // s. SetLink ties the delayed call to this component, whose raw pointer the lambda
            // captures.
            sequence = Tween::DelayedCall(kSlideDelay, [this, appId] { SlideCamOff(appId); }).SetLink(this);
        }
        turnOff = true;
    } else {
        if (X) X->gameObject()->SetActive(false);
        SetUpVoiceCall::Instance()->OpenVoiceCallScene(false);
        if (preview) preview->TurnOnOffCamera(false);
        if (animate) {
            // Activated before the fade in, as an inactive button would show none of it; it stays
            // hidden when there is no camera to flip to.
            if (btnCamSwipe) btnCamSwipe->gameObject()->SetActive(CameraPreview::CanFlip());
            if (UI::Image* icon = IconOf(btnCamSwipe.Get())) Tween::Fade(Engine::Ref<UI::Graphic>(icon), 1, kMoveTime);
            sequence = Tween::DelayedCall(kSlideDelay, [this, appId] { SlideCamOn(appId); }).SetLink(this);
        }
        turnOff = false;
    }
}

void UIButtonAnim::SlideCamOff(int appId) { PlaceWithoutFlip(appId, true); }

void UIButtonAnim::SlideCamOn(int appId) {
    // Nothing to flip to: the row stays the three-button one.
    if (!CameraPreview::CanFlip()) return;
    // Back into the skin's own slots; the flip button's slot shows again after the slide.
    const CallSkin* skin = SkinOf(appId);
    // Falls back to the default slots if the skin can no longer be found.
    const CallSkinSlots slots = skin ? skin->slots : CallSkinSlots{};
    const std::pair<ButtonBase*, int> moves[] = {
        {btnVideoCall.Get(), slots.camera}, {btnMicro.Get(), slots.micro}, {btnEndCall.Get(), slots.end}};
    for (const auto& [button, slot] : moves) {
        UI::RectTransform* rt = button ? UI::RectTransform::Of(button->gameObject()) : nullptr;
        // A slot number beyond listbtnPos, or an empty entry in it, leaves that button unmoved.
        if (rt && slot < static_cast<int>(listbtnPos.size()) && listbtnPos[slot])
            Tween::Move(Engine::Ref<UI::RectTransform>(rt), listbtnPos[slot]->position(), kMoveTime);
    }
    // Returns the plate to the size that IESetupPosition measured for four slots.
    if (HasPill(appId) && background) Tween::Size(background, fbSizeBG, kMoveTime);
    const int flipSlot = slots.flip;
    // Stored in sequence again, so a further tap cancels this step too. It fires about 0.2 s after
    // the tap: 0.1 s before the slide and 0.1 s more. The slot number is captured by value because
    // slots is local.
    sequence = Tween::DelayedCall(kSlideDelay, [this, flipSlot] {
                   if (!listButtonPosition || flipSlot >= listButtonPosition->gameObject()->childCount()) return;
                   Engine::GameObject* slot = listButtonPosition->gameObject()->GetChild(flipSlot);
                   if (!slot->activeSelf()) slot->SetActive(true);
               }).SetLink(this);
}

void UIButtonAnim::OnBtnMicClick() {
    muteMic = !muteMic;
    ShowMicIcon();
}

// Child 0 is the unmuted icon and child 1 the muted one; exactly one is active afterwards. With
// fewer than two children nothing changes.
void UIButtonAnim::ShowMicIcon() {
    if (!btnMicro || btnMicro->gameObject()->childCount() < 2) return;
    btnMicro->gameObject()->GetChild(0)->SetActive(!muteMic);
    btnMicro->gameObject()->GetChild(1)->SetActive(muteMic);
}

// Labels hang two levels down, button to icon to label, so each icon is visited to reach its own.
void UIButtonAnim::ActiveText(bool isActive) {
    for (ButtonBase* button : {btnEndCall.Get(), btnMicro.Get(), btnCamSwipe.Get(), btnVideoCall.Get()}) {
        if (!button) continue;
        Engine::GameObject* go = button->gameObject();
        // The microphone carries both of its icons; every other button one.
        const int icons = button == btnMicro.Get() ? std::min(2, go->childCount()) : std::min(1, go->childCount());
        for (int i = 0; i < icons; ++i)
            if (Engine::GameObject* label = LabelOf(go->GetChild(i))) label->SetActive(isActive);
    }
}

// Changes only the alpha of the button's own image, so the icons below it stay visible. The
// hang-up button is left out and keeps its background.
void UIButtonAnim::ActiveBackGround(bool isActive) {
    for (ButtonBase* button : {btnVideoCall.Get(), btnCamSwipe.Get(), btnMicro.Get()})
        if (button)
            if (auto* image = button->GetComponent<UI::Image>())
                image->SetColor(Engine::Color(1, 1, 1, isActive ? 1.0f : 0.0f));
}

// Places the buttons at the default slots, whatever the skin.
void UIButtonAnim::setup() { PlaceInSlots(CallSkinSlots{}); }

// Takes the app id from the saved user data instead of the HUD, and moves the buttons only:
// spacing, plate and labels are untouched.
void UIButtonAnim::InitUI() {
    auto* manager = Nocturo::DataManager::Instance();
    auto* user = manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
    if (!user || !user->DataSave()) return;
    if (const CallSkin* skin = SkinOf(user->DataSave()->currentAppId)) PlaceInSlots(skin->slots);
}

void UIButtonAnim::ShowFlipButton() {
    if (!btnCamSwipe) return;
    // Flipping needs a second camera (and the camera allowed at all).
    btnCamSwipe->gameObject()->SetActive(CameraPreview::CanFlip());
    // The camera-off fade takes this icon's alpha to 0, so it is put back to 1 here or the button
    // would return invisible.
    if (UI::Image* icon = IconOf(btnCamSwipe.Get())) {
        Engine::Color c = icon->color();
        c.a = 1;
        icon->SetColor(c);
    }
}

// Resets the toggles and their icons without moving a button; SetupPosition does the placing.
void UIButtonAnim::InitPosition() {
    turnOff = false;
    muteMic = false;
    ShowFlipButton();
    ShowMicIcon();
}
