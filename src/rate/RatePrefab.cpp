/*
 * Creates the objects of the rating sheet in code and wires them to the RateManager it returns.
 * The manager is added to the root before the stars, because their click listeners and `starsOn`
 * need it; the remaining references are assigned at the end. Block and Label positions are centres
 * measured from the parent's lower left corner. The result starts hidden, with the canvas disabled
 * and the group transparent and letting taps through, as HidePopup leaves it.
 */
#include "rate/RatePrefab.h"

#include <string>

#include "platform/engine/Runtime.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "rate/ButtonScale.h"
#include "rate/RateManager.h"
#include "ui/PrefabKit.h"

namespace Zeph::Rate::RatePrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using namespace PrefabKit;

constexpr Color kStarOff{0.42f, 0.38f, 0.62f, 1};
constexpr Color kStarOn{1.0f, 0.78f, 0.10f, 1};
constexpr Color kSubmitGray{0.45f, 0.43f, 0.55f, 1};
constexpr const char* kStarGlyph = "\u2605";

// A button that takes the finger over its whole rectangle, with the sheet's press feel.
UI::Button* SheetButton(const std::string& name, GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size,
                        Color color) {
    UI::Image* image = Block(name, parent, centre, size, color, true);
    auto* button = image->gameObject()->AddComponent<UI::Button>();
    // ButtonScale gives the press feedback, so the button's own transition is turned off.
    button->transition = UI::Selectable::Transition::None;
    image->gameObject()->AddComponent<ButtonScale>();
    return button;
}

}  // namespace

RateManager* Build() {
    Engine::BuildScope scope;
    UI::Canvas* canvas = UI::Factory::CreateCanvas("RateManager", kSortingOrder);
    GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);

    UI::Image* backdrop = Block("btnBackdrop", root, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f), true);
    auto* backdropButton = backdrop->gameObject()->AddComponent<UI::Button>();
    backdropButton->transition = UI::Selectable::Transition::None;

    const float height = 852;
    UI::Image* sheet = UI::Factory::CreateImage("container", root);
    // Anchor and pivot sit at the bottom centre, so y 0 rests the sheet on the lower edge and y
    // -852 puts it just out of sight, which is the slide RateManager runs.
    UI::Factory::Place(sheet->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, height}, {0.5f, 0});
    sheet->SetColor(Palette::kPanel);
    GameObject* container = sheet->gameObject();
    Block("Grip", container, {540, 815}, {150, 14}, Lighter(Palette::kPanel, 0.3f));

    // Groups both lines so that ShowFeedback can hide them with one call; stretched over the
    // sheet, it keeps the sheet's coordinates.
    GameObject* title = UI::Factory::CreateUIObject("titleObject", container);
    UI::Factory::Stretch(title);
    Label("Title", title, "Do you like Nocturo?", {540, 735}, {1000, 90}, 60, Palette::kTitle);
    Label("Subtitle", title, "Tap a star to tell us", {540, 655}, {1000, 70}, 42, Palette::kSubtitle, false);

    // Only its position is used: ShowFeedback moves the star row from y 520 up to this 700, into
    // the space the title leaves and off the feedback text around 450.
    GameObject* topPoint = UI::Factory::CreateUIObject("topPoint", container);
    UI::Factory::Place(topPoint, {0, 0}, {0, 0}, {540, 700}, {10, 10});

    GameObject* row = UI::Factory::CreateUIObject("starRow", container);
    UI::Factory::Place(row, {0, 0}, {0, 0}, {540, 520}, {900, 170});
    auto* rate = root->AddComponent<RateManager>();
    Engine::Ref<RateManager> self(rate);
    for (int i = 0; i < 5; ++i) {
        // The centres run 90, 270, 450, 630, 810 across the 900-wide row; with buttons 170 wide
        // that leaves gaps of 10 between them and 5 at either end.
        UI::Button* star =
            SheetButton("Star" + std::to_string(i + 1), row, {90.0f + 180.0f * static_cast<float>(i), 85}, {170, 170},
                        Lighter(Palette::kPanel, 0.12f));
        star->GetComponent<UI::Image>()->SetSprite(Disc(170));
        Label("Off", star->gameObject(), kStarGlyph, {85, 85}, {170, 170}, 120, kStarOff, false);
        UI::Text* on = Label("On", star->gameObject(), kStarGlyph, {85, 85}, {170, 170}, 120, kStarOn, false);
        on->gameObject()->SetActive(false);
        // Pushed in star order, since SetStars compares the index with the star's value.
        rate->starsOn.push_back(on->gameObject());
        // `i` is captured by value and runs 0 to 4 while the names run 1 to 5, so Star5 sends 4,
        // the value that leads to the review.
        star->onClick.AddListener(rate, [self, i] {
            if (RateManager* r = self.Get()) r->OnStarClick(i);
        });
    }

    GameObject* feedback = UI::Factory::CreateUIObject("feedbackObj", container);
    UI::Factory::Place(feedback, {0, 0}, {0, 0}, {540, 450}, {1000, 200});
    Label("Thanks", feedback, "Thank you for telling us!", {500, 140}, {1000, 80}, 50, Color::white());
    Label("Promise", feedback, "We will keep making Nocturo more fun.", {500, 60}, {1000, 70}, 40, Palette::kSubtitle,
          false);
    feedback->GetComponent<UI::RectTransform>()->SetLocalScale({0, 0, 1});
    feedback->SetActive(false);

    UI::Button* submit = SheetButton("btnSubmit", container, {540, 265}, {560, 130}, kSubmitGray);
    // Two faces of the same size in the same place; SetSubmitReady shows one at a time, and the
    // green one starts off because no star is chosen yet.
    GameObject* gray = Block("objSubmitGray", submit->gameObject(), {280, 65}, {560, 130}, kSubmitGray)->gameObject();
    GameObject* green =
        Block("objSubmitGreen", submit->gameObject(), {280, 65}, {560, 130}, Palette::kGreen)->gameObject();
    green->SetActive(false);
    Label("Label", submit->gameObject(), "Submit", {280, 65}, {560, 130}, 50, Color::white());
    submit->onClick.AddListener(rate, [self] {
        if (RateManager* r = self.Get()) r->OnSubmit();
    });

    rate->starRow = row->GetComponent<UI::RectTransform>();
    rate->feedbackObj = feedback;
    rate->titleObject = title;
    rate->container = container->GetComponent<UI::RectTransform>();
    rate->topPoint = topPoint->GetComponent<UI::RectTransform>();
    rate->canvas = canvas;
    rate->canvasGroup = group;
    rate->btnBackdrop = backdropButton;
    rate->objSubmitGray = gray;
    rate->objSubmitGreen = green;
    // Keeps the slide distance equal to the height the sheet was built with.
    rate->panelHeight = height;
    canvas->SetEnabled(false);
    return rate;
}

}  // namespace Zeph::Rate::RatePrefab
