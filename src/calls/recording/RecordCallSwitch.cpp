/*
 * Builds a toggle card in code and keeps it in step with the recording choice held by ReplayCam.
 * Build assembles the parts, Start and OnEnable copy the stored choice into the toggle, and a tap
 * goes the other way through OnChanged, which stores it and may ask for the microphone.
 */
#include "calls/recording/RecordCallSwitch.h"

#include "calls/recording/ReplayCam.h"
#include "platform/engine/Service.h"
#include "platform/gui/Image.h"
#include "platform/gui/UIFactory.h"
#include "platform/system/IPermissionService.h"
#include "ui/PrefabKit.h"

using namespace PrefabKit;

RecordCallSwitch* RecordCallSwitch::Build(Engine::GameObject* page, Engine::Vector2 centre) {
    const Engine::Vector2 size{820, 110};
    UI::Image* card = UI::Factory::CreateImage("toggleRecord", page);
    UI::Factory::Place(card->gameObject(), {0, 0}, {0, 0}, centre, size);
    card->SetColor(Palette::kPanel);
    auto* toggle = card->gameObject()->AddComponent<UI::Toggle>();
    // The whole card is the toggle's target; with no transition it keeps its panel colour in every
    // state.
    toggle->transition = UI::Selectable::Transition::None;
    toggle->SetTargetGraphic(card);
    Block("Dot", card->gameObject(), {60, 55}, {36, 36}, Engine::Color(0.92f, 0.15f, 0.18f, 1))->SetSprite(Disc(64));
    Label("Label", card->gameObject(), "Record this call", {340, 55}, {480, 100}, 48, Engine::Color::white(), true,
          UI::TextAnchor::MiddleLeft);
    // The switch: a dark track with a grey knob on the left while off, a red one on the right
    // while on.
    const Engine::Vector2 track{700, 55};
    Block("Track", card->gameObject(), track, {150, 70}, Engine::Color(0, 0, 0, 0.35f))->SetSprite(Disc(64));
    // The knobs sit 40 either side of the track's centre at x 700. The grey one at 660 covers 631
    // to 689 and the red one at 740 covers 711 to 769, both inside the track's 625 to 775.
    UI::Image* off = Block("Off", card->gameObject(), track - Engine::Vector2{40, 0}, {58, 58},
                           Engine::Color(0.62f, 0.62f, 0.7f, 1));
    off->SetSprite(Disc(64));
    UI::Image* knob = Block("Checkmark", card->gameObject(), track + Engine::Vector2{40, 0}, {58, 58},
                            Engine::Color(0.92f, 0.15f, 0.18f, 1));
    knob->SetSprite(Disc(64));
    // The red knob is the toggle's own graphic, which is why ShowState switches only the grey one.
    toggle->SetGraphic(knob);
    toggle->SetIsOnWithoutNotify(false);
    auto* control = card->gameObject()->AddComponent<RecordCallSwitch>();
    control->toggle = toggle;
    control->offKnob = off->gameObject();
    control->ShowState(false);
    return control;
}

void RecordCallSwitch::ShowState(bool on) {
    if (offKnob) offKnob->SetActive(!on);
}

void RecordCallSwitch::Start() {
    // A second listener would run OnChanged twice for each tap, so hooking happens once.
    if (hooked_ || !toggle) return;
    hooked_ = true;
    toggle->SetIsOnWithoutNotify(ReplayCam::RecordingWanted());
    ShowState(toggle->isOn());
    toggle->onValueChanged.AddListener(this, [this](bool on) { OnChanged(on); });
}

void RecordCallSwitch::OnEnable() {
    if (!toggle) return;
    // Read again at each enabling, in case the choice changed while the card was hidden. Setting
    // it without notifying keeps OnChanged from storing it back or asking for the permission.
    toggle->SetIsOnWithoutNotify(ReplayCam::RecordingWanted());
    ShowState(toggle->isOn());
}

void RecordCallSwitch::OnChanged(bool on) {
    // The choice is stored before the permission check and does not wait for the user's answer.
    ReplayCam::SetRecordingWanted(on);
    ShowState(on);
    if (!on) return;
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    if (permissions && !permissions->HasPermission(ReplayCam::kMicrophonePermission))
        permissions->RequestPermission(ReplayCam::kMicrophonePermission, {});
}
