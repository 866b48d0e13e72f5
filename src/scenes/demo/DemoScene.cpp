/*
 * Assembles the demo screen in code: an event system, then one canvas whose children are placed at
 * fixed positions by two small layout helpers. The widgets that change at run time are kept in
 * local pointers while the tree is built. At the end they are handed to a controller on the
 * canvas, which does the rest from its own callbacks. The video area either plays a clip into a
 * texture or shows a painted pattern, decided once while building.
 */
#include "scenes/demo/DemoScene.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/GraphicRaycaster.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/media/VideoPlayer.h"
#include "scenes/demo/DemoController.h"
#include "scenes/demo/TestPattern.h"

namespace Nocturo::Demo {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// A child placed by its centre (canvas units from the parent's bottom-left) and size.
GameObject* Place(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    // Both anchors sit on the parent's bottom-left corner, so the anchored position is the centre
    // itself. The title at (540, 1780) with size 1000 by 120 covers x 40 to 1040 and y 1720 to
    // 1840.
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<UI::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return go;
}

// Fills the parent: the anchors span its corners and the zero size delta adds no margin, so the
// child keeps the parent's size without being given one.
GameObject* Stretch(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<UI::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return go;
}

// Raycasts are off so that text lying over a button or an input field does not take the tap meant
// for the graphic behind it.
UI::Text* AddText(GameObject* go, const std::string& text, int size, Engine::Color color) {
    auto* t = go->AddComponent<UI::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(UI::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace

void BuildDemoScene(Engine::Scene&, const std::string& clipPath) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<UI::EventSystem>();

    // The positions below leave little room between neighbours: the button ends at y 690, the name
    // field covers 595 to 675 and the video starts at 580 going down. Check the gaps of 15 units
    // before enlarging one of them.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>();
    canvas->AddComponent<UI::GraphicRaycaster>();

    auto* background = Stretch("Background", canvas)->AddComponent<UI::Image>();
    background->SetColor(DemoColors::kBackground);
    background->SetRaycastTarget(false);

    AddText(Place("Title", canvas, {540, 1780}, {1000, 120}), "Nocturo demo", 72, Engine::Color::white());

    // Rich text: the font draws each run in its own colour.
    AddText(Place("txtRich", canvas, kRichTextCentre, {760, 80}), "Tap <color=#FFD040>Fade</color> to hide the picture",
            44, Engine::Color::white());
    // A filled image: three quarters of a clockwise radial fill from the top, as a countdown shows.
    auto* countdown = Place("Countdown", canvas, kCountdownCentre, {130, 130})->AddComponent<UI::Image>();
    countdown->SetColor(DemoColors::kCountdown);
    countdown->SetType(UI::Image::Type::Filled);
    countdown->SetFillMethod(UI::Image::FillMethod::Radial360);
    countdown->SetFillOrigin(2);
    countdown->SetFillAmount(0.75f);
    countdown->SetRaycastTarget(false);

    GameObject* picture = Place("Picture", canvas, kPictureCentre, {600, 600});
    // The group sits on the parent of the star, so one alpha fades the square and the star
    // together.
    auto* group = picture->AddComponent<UI::CanvasGroup>();
    picture->AddComponent<UI::Image>()->SetColor(DemoColors::kPicture);
    // The centre is counted from the picture's own bottom-left corner, so (300, 300) is the middle
    // of its 600 by 600 square. Turned by 45 degrees, the star reaches about 184 units from there
    // and stays inside.
    auto* star = Place("Star", picture, {300, 300}, {260, 260});
    auto* starRt = star->GetComponent<UI::RectTransform>();
    starRt->SetLocalRotation(45);
    star->AddComponent<UI::Image>()->SetColor(Engine::Color(1, 0.9f, 0.3f, 1));

    // Left empty here, as the controller writes the first status when it starts.
    auto* status =
        AddText(Place("txtStatus", canvas, {540, 900}, {1000, 80}), "", 48, Engine::Color(0.85f, 0.85f, 0.95f, 1));

    GameObject* button = Place("btnFade", canvas, kButtonCentre, {420, 140});
    auto* buttonImage = button->AddComponent<UI::Image>();
    buttonImage->SetColor(DemoColors::kButton);
    auto* fade = button->AddComponent<UI::Button>();
    fade->SetTargetGraphic(buttonImage);
    auto* label = AddText(Stretch("Label", button), "Fade", 56, Engine::Color::white());

    GameObject* video = Place("Video", canvas, kPatternCentre, {640, 360});
    auto* raw = video->AddComponent<UI::RawImage>();
    raw->SetRaycastTarget(false);
    std::error_code ec;
    // The overload with an error code returns false on a file system error instead of throwing, so
    // an unreadable path also ends in the test pattern.
    if (!clipPath.empty() && std::filesystem::is_regular_file(clipPath, ec)) {
        // Player and raw image share this one texture: the player draws its frames into it and the
        // raw image shows them.
        auto frames = std::make_shared<Engine::Texture>(TestPattern::kWidth, TestPattern::kHeight);
        frames->SetName("DemoVideo");
        auto* player = video->AddComponent<Engine::Media::VideoPlayer>();
        player->SetSource(Engine::Media::VideoSource::Url);
        player->SetUrl(clipPath);
        player->SetTargetTexture(frames);
        player->SetLooping(true);
        player->SetPlayOnAwake(true);
        raw->SetTexture(frames);
    } else {
        // Without the built clip the raw image still shows moving pictures.
        Engine::Log::Warning("Demo video {0} is missing; showing the test pattern", clipPath);
        // The pattern paints its first picture in its constructor, so the texture has content
        // before the first update.
        raw->SetTexture(video->AddComponent<TestPattern>()->texture());
    }

    // A name field: typing greets by name below.
    GameObject* field = Place("inputName", canvas, kNameFieldCentre, {560, 80});
    auto* fieldImage = field->AddComponent<UI::Image>();
    fieldImage->SetColor(Engine::Color(0.95f, 0.95f, 1, 1));
    auto* input = field->AddComponent<UI::InputField>();
    input->SetTargetGraphic(fieldImage);
    // With 16 characters at most, the greeting stays within 24: seven for "Hello, ", the name and
    // the exclamation mark.
    input->SetCharacterLimit(16);
    auto* typed = AddText(Stretch("Text", field), "", 40, Engine::Color(0.1f, 0.1f, 0.2f, 1));
    input->SetTextComponent(typed);
    auto* hint = AddText(Stretch("Placeholder", field), "Your name", 40, Engine::Color(0.5f, 0.5f, 0.6f, 1));
    input->SetPlaceholder(hint);
    auto* greeting =
        AddText(Place("txtGreeting", canvas, {540, 60}, {1000, 60}), "", 40, Engine::Color(0.7f, 0.9f, 0.7f, 1));

    auto* lifecycle =
        AddText(Place("txtLifecycle", canvas, {540, 140}, {1000, 70}), "", 40, Engine::Color(0.7f, 0.7f, 0.8f, 1));

    // These references must be set before the controller's Start runs, because it adds its
    // listeners only to the widgets it finds there. A widget added to the controller later needs
    // its line here too.
    auto* controller = canvas->AddComponent<DemoController>();
    controller->btnFade = fade;
    controller->btnFadeLabel = label;
    controller->picture = group;
    controller->txtStatus = status;
    controller->txtLifecycle = lifecycle;
    controller->inputName = input;
    controller->txtGreeting = greeting;
}

}  // namespace Nocturo::Demo
