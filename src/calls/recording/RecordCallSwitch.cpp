#include "calls/recording/RecordCallSwitch.h"

#include "calls/recording/ReplayCam.h"
#include "platform/engine/Service.h"
#include "platform/gui/Image.h"
#include "platform/gui/UIFactory.h"
#include "platform/system/IPermissionService.h"
#include "ui/PrefabKit.h"

using namespace PrefabKit;

RecordCallSwitch* RecordCallSwitch::Build(Engine::GameObject* page, Engine::Vector2 centre) {
    const Engine::Vector2 size{610, 56};
    UI::Image* card = UI::Factory::CreateImage("toggleRecord", page);
    UI::Factory::Place(card->gameObject(), {0, 0}, {0, 0}, centre, size);
    card->SetColor(Palette::kPanel);
    auto* toggle = card->gameObject()->AddComponent<UI::Toggle>();
    toggle->transition = UI::Selectable::Transition::None;
    toggle->SetTargetGraphic(card);
    // The switch: a dark track, and a red knob on the right while it is on.
    Block("Track", card->gameObject(), {540, 28}, {110, 44}, Engine::Color(0, 0, 0, 0.35f));
    UI::Image* knob =
        Block("Checkmark", card->gameObject(), {568, 28}, {40, 40}, Engine::Color(0.92f, 0.15f, 0.18f, 1));
    knob->SetSprite(Disc(64));
    toggle->SetGraphic(knob);
    toggle->SetIsOnWithoutNotify(false);
    Label("Label", card->gameObject(), "Record this call", {240, 28}, {440, 56}, 38, Engine::Color::white(), true,
          UI::TextAnchor::MiddleLeft);
    auto* control = card->gameObject()->AddComponent<RecordCallSwitch>();
    control->toggle = toggle;
    return control;
}

void RecordCallSwitch::Start() {
    if (hooked_ || !toggle) return;
    hooked_ = true;
    toggle->SetIsOnWithoutNotify(ReplayCam::RecordingWanted());
    toggle->onValueChanged.AddListener(this, [this](bool on) { OnChanged(on); });
}

void RecordCallSwitch::OnEnable() {
    if (toggle) toggle->SetIsOnWithoutNotify(ReplayCam::RecordingWanted());
}

void RecordCallSwitch::OnChanged(bool on) {
    ReplayCam::SetRecordingWanted(on);
    if (!on) return;
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    if (permissions && !permissions->HasPermission(ReplayCam::kMicrophonePermission))
        permissions->RequestPermission(ReplayCam::kMicrophonePermission, {});
}
