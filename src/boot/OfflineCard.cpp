/*
 * Builds the offline card for its callers and opens the Wi-Fi settings for its OK button. Build
 * returns the parts unwired: the caller adds the listeners and animates the group and the frame.
 * The card starts invisible and lets touches through, so building it early does not disturb the
 * screen below.
 */
#include "boot/OfflineCard.h"

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/system/IIntents.h"
#include "ui/ButtonBase.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"

namespace OfflineCard {

using Engine::Color;
using Engine::Vector2;

namespace {
constexpr Vector2 kCard{900, 1000};
}

Parts Build(const std::string& name, Engine::GameObject* parent, const std::string& okName) {
    Parts parts;
    UI::Image* backdrop = UI::Factory::CreateImage(name, parent);
    UI::Factory::Stretch(backdrop->gameObject());
    // The dimmed backdrop covers the whole parent and keeps its raycast target, unlike the
    // picture, so once the group blocks raycasts a touch beside the card does not reach the screen
    // below.
    backdrop->SetColor(Color(0.04f, 0.03f, 0.12f, 0.7f));
    parts.root = backdrop->gameObject();
    parts.group = parts.root->AddComponent<UI::CanvasGroup>();
    parts.group->SetAlpha(0);
    parts.group->SetBlocksRaycasts(false);

    UI::Image* card = PrefabKit::Block("Frame", parts.root, {540, 960}, kCard, PrefabKit::Palette::kPanel, true);
    // The card sits in the middle of the screen, whatever size the parent has.
    UI::Factory::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCard);
    parts.frame = card->GetComponent<UI::RectTransform>();
    Engine::GameObject* c = card->gameObject();

    // Positions inside the card are centres measured from its bottom left corner, so x = 450 is
    // the middle of 900. From the top the parts span 890 to 590, 580 to 320, 300 to 160 and 130 to
    // 30; a taller message box would run into its neighbours.
    UI::Image* picture = UI::Factory::CreateImage("Picture", c);
    UI::Factory::Place(picture->gameObject(), {0, 0}, {0, 0}, {450, 740}, {300, 300});
    picture->SetSprite(ContentSprite::Load("pictures/ui/offline.png"));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);

    UI::Text* text = PrefabKit::Label("Message", c, kMessage, {450, 450}, {780, 260}, 56, Color::white(), true);
    text->SetHorizontalOverflow(UI::Text::HorizontalWrapMode::Wrap);

    // The caller picks the OK button's object name, while the close button has the same name on
    // every card.
    parts.ok = PrefabKit::Pressable(okName, c, {450, 230}, {560, 140}, PrefabKit::Palette::kGreen, "OK", 60);
    parts.close = PrefabKit::Pressable("btnClose", c, {450, 80}, {560, 100},
                                       PrefabKit::Lighter(PrefabKit::Palette::kPanel, 0.15f), "Not now", 46);
    return parts;
}

void OpenWifiSettings() {
    auto* intents = Engine::Service<Engine::System::IIntents>::TryGet();
    if (!intents) {
        Engine::Log::Error("Cannot open the Wi-Fi settings: no intents on this device");
        return;
    }
    // A failure is only logged and the caller is not told, so the card must stay usable after a
    // press that opened nothing.
    if (Engine::System::Status status = intents->OpenWifiSettings(); !status)
        Engine::Log::Error("Cannot open the Wi-Fi settings: {0}", status.error());
}

}  // namespace OfflineCard
