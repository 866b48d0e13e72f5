/*
 * Builds the whole letter scene in code and returns the UIManager that holds its screens. Build
 * lays down the night sky and the step dots, creates the pages through the helpers above it, and
 * registers them. Each page builder creates the objects, stores references to them in the page's
 * fields and hands the page back; the behaviour stays in the page classes. Sibling order is
 * drawing order, so the order of creation decides what covers what. Most positions count from the
 * parent's lower left corner, while the big buttons count from its bottom centre.
 */
#include "letter/LetterPrefab.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatArt.h"
#include "chat/typewriterUI.h"
#include "core/assets/CustomEnvelope.h"
#include "core/assets/LetterBorder.h"
#include "letter/BorderList.h"
#include "letter/ChoseBorder.h"
#include "letter/ChoseEnvelope.h"
#include "letter/CurrentStep.h"
#include "letter/DelayShowUI.h"
#include "letter/Envelop.h"
#include "letter/EnvelopeList.h"
#include "letter/FadeOutUI.h"
#include "letter/FlexibleLayout.h"
#include "letter/FlyLetterAnim.h"
#include "letter/FlyingLetter.h"
#include "letter/Home.h"
#include "letter/KeyboardManager.h"
#include "letter/Letter.h"
#include "letter/LimitCharacter.h"
#include "letter/Page1.h"
#include "letter/Page2.h"
#include "letter/Page3.h"
#include "letter/Page4.h"
#include "letter/Page5.h"
#include "letter/Page6.h"
#include "letter/Page7.h"
#include "letter/PageLetterAnim.h"
#include "letter/ScrollListElement.h"
#include "letter/SwipeDetector.h"
#include "letter/SwitchButton.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"
#include "ui/UIManager.h"

namespace LetterPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using PrefabKit::Block;
using PrefabKit::Label;

namespace Palette {
// Components are red, green, blue and alpha from 0 to 1. Images tinted with these multiply them
// with their sprite, which is why the shapes used with them are white.
constexpr Color kSky{0.05f, 0.08f, 0.24f, 1};
constexpr Color kSnow{0.93f, 0.96f, 1.0f, 1};
constexpr Color kParchment{1.0f, 0.96f, 0.85f, 1};
constexpr Color kParchmentEdge{0.86f, 0.70f, 0.46f, 1};
constexpr Color kInk{0.24f, 0.14f, 0.10f, 1};
constexpr Color kSantaRed{0.80f, 0.12f, 0.16f, 1};
constexpr Color kBlueInk{0.10f, 0.26f, 0.62f, 1};
constexpr Color kGold{1.0f, 0.80f, 0.25f, 1};
constexpr Color kGreen{0.16f, 0.66f, 0.36f, 1};
constexpr Color kBack{0.35f, 0.30f, 0.62f, 1};
constexpr Color kNotice{1.0f, 0.45f, 0.35f, 1};
constexpr Color kPill{0.22f, 0.16f, 0.42f, 1};
constexpr Color kNaughty{0.86f, 0.22f, 0.26f, 1};
constexpr Color kNice{0.24f, 0.56f, 0.96f, 1};
// The alpha of 0.7 lets the page behind the end panel show through faintly.
constexpr Color kDim{0.02f, 0.03f, 0.12f, 0.7f};
}  // namespace Palette

// The fixed coordinates below are written for a page of 1080 by 1920 units with y rising from the
// bottom, so 540 is the middle across.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
// The middle of the step bar. The bar is 120 high, so it takes the band from 1730 to 1850 and page
// titles have to stay below that.
constexpr float kStepY = 1790;
constexpr Vector2 kButtonSize{440, 170};
// The next and back buttons, from the bottom centre of a page.
constexpr Vector2 kNextPosition{270, 240};
// The centres are 540 apart and the buttons 440 wide, which leaves a gap of 100 between them and
// 50 to each side of a page 1080 wide.
constexpr Vector2 kBackPosition{-270, 240};
constexpr Vector2 kLetterSize{720, 1000};
// Used both to place the letter and as the values ZoomOutLetter returns to. If the two differed,
// the letter would come back from its first zoom to another place than it started from.
constexpr Vector2 kLetterRest{0, 170};
constexpr float kLetterRestScale = 0.8f;

// The result can be an empty sprite when the picture is missing, so callers test it before use.
UI::Sprite Picture(const std::string& name) { return ContentSprite::Load("pictures/ui/" + name + ".png"); }

// A disc of one colour, or a ring when hole is above 0, for the step dots and the circles.
UI::Sprite ColouredDisc(const std::string& name, Color color, float hole = 0) {
    constexpr int kPixels = 96;
    auto texture = std::make_shared<Engine::Texture>(kPixels, kPixels);
    texture->SetName(name);
    std::vector<uint8_t>& rgba = texture->MutablePixels();
    // 48 pixels, so the disc touches all four sides of the texture.
    const float radius = kPixels / 2.0f;
    for (int y = 0; y < kPixels; ++y)
        for (int x = 0; x < kPixels; ++x) {
            // Distance from the middle of the pixel to the middle of the texture; the half keeps
            // the disc symmetric.
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // The edge is softened over one pixel: at a distance of 47 or less alpha is 1, at 47.5
            // it is 0.5 and from 48 on it is 0.
            float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            // The smaller of the two alphas wins, which cuts out the middle with the same soft
            // edge. With hole 0.88 the ring begins at 48 * 0.88 = 42.24 and is full from 43.24 to
            // 47.
            if (hole > 0) alpha = std::min(alpha, std::clamp(d - radius * hole, 0.0f, 1.0f));
            // Four bytes per pixel, row after row: x 1, y 2 starts at byte (2 * 96 + 1) * 4 = 772.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kPixels + x) * 4];
            p[0] = static_cast<uint8_t>(color.r * 255);
            p[1] = static_cast<uint8_t>(color.g * 255);
            p[2] = static_cast<uint8_t>(color.b * 255);
            // The colour's own alpha scales the edge alpha, so a disc of alpha 0.35 has 89 of 255
            // in its middle.
            p[3] = static_cast<uint8_t>(alpha * color.a * 255);
        }
    return UI::Sprite(texture, name);
}

// A copy of a white picture in one colour, for images that a screen tints white to light up.
UI::Sprite Tinted(const UI::Sprite& white, Color color, const std::string& name) {
    if (!white.texture) return white;
    // The tint goes into a new texture, because changing the pixels of the given one would
    // recolour every image that shows it.
    auto texture = std::make_shared<Engine::Texture>(white.texture->width(), white.texture->height());
    texture->SetName(name);
    const std::vector<uint8_t>& from = white.texture->pixels();
    std::vector<uint8_t>& to = texture->MutablePixels();
    const float tint[4] = {color.r, color.g, color.b, color.a};
    // i % 4 picks the factor of the channel, and adding 0.5 rounds to the nearest value: 255 *
    // 0.86 = 219.3 becomes 219. Both sizes are checked so that neither buffer is overrun.
    for (size_t i = 0; i < to.size() && i < from.size(); ++i)
        to[i] = static_cast<uint8_t>(static_cast<float>(from[i]) * tint[i % 4] + 0.5f);
    // The copy has the same size as its source, so the source's rect still fits.
    return UI::Sprite(texture, white.rect, name);
}

// An image placed from the bottom centre of its parent.
UI::RectTransform* FromBottomCentre(GameObject* go, Vector2 position, Vector2 size) {
    // Both anchors are the same point, so the size is absolute and x 0 means the middle of the
    // parent.
    return UI::Factory::Place(go, {0.5f, 0}, {0.5f, 0}, position, size);
}

// A picture of the app's own, or a flat shape of the colour when the pack has none.
UI::Image* PictureOr(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size,
                     const std::string& picture, Color fallback) {
    // The flat shape is made first in the fallback colour; it simply stays when no picture is
    // found.
    UI::Image* image = Block(name, parent, centre, size, fallback);
    if (UI::Sprite sprite = Picture(picture)) {
        image->SetSprite(sprite);
        // The fallback colour would tint the picture, so it is replaced by white.
        image->SetColor(Color::white());
        image->SetPreserveAspect(true);
    }
    return image;
}

// A big rounded button with a white word on it.
UI::Button* BigButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color,
                      const std::string& word, int fontSize = 64) {
    UI::Button* button = UI::Factory::CreateButton(name, parent);
    FromBottomCentre(button->gameObject(), position, size);
    auto* image = button->GetComponent<UI::Image>();
    // A corner radius of half the height gives fully round ends, for instance 85 on a button 170
    // high.
    image->SetSprite(ChatArt::RoundedBox(size, size.y / 2));
    image->SetColor(color);
    // The label is a child, placed from the button's lower left corner, so half the size is the
    // middle.
    Label("Label", button->gameObject(), word, size * 0.5f, size, fontSize, Color::white());
    return button;
}

// A page: a full-screen object, hidden and taking no touches until it shows.
template <class Screen>
Screen* NewPage(const std::string& name, GameObject* root) {
    GameObject* go = UI::Factory::CreateUIObject(name, root);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    // Alpha 0 alone would leave the page catching touches. The pages are stacked full screen, so a
    // hidden one would then block those beneath it.
    group->SetBlocksRaycasts(false);
    auto* screen = go->AddComponent<Screen>();
    // The screen gets the group that was just set to hidden; showing the page goes through this
    // reference.
    screen->cvGroup = group;
    return screen;
}

// A parchment card, its edge a shade darker.
GameObject* Parchment(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    // The edge is 16 larger in both directions, so 8 units show on each side. The radii 48 and 40
    // differ by the same 8, which keeps the border even around the corners.
    UI::Image* edge = Block(name, parent, centre, size + Vector2{16, 16}, Palette::kParchmentEdge);
    edge->SetSprite(ChatArt::RoundedBox(size + Vector2{16, 16}, 48));
    UI::Image* paper = Block("Paper", edge->gameObject(), (size + Vector2{16, 16}) * 0.5f, size, Palette::kParchment);
    paper->SetSprite(ChatArt::RoundedBox(size, 40));
    // Returns the inner paper, so children are placed from the paper's corner. Whoever needs the
    // whole card, edge included, has to take its parent.
    return paper->gameObject();
}

UI::ParticleSystem* Sparkles(const std::string& name, GameObject* parent, Vector2 centre, Color color, int count) {
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, centre, {40, 40});
    auto* fx = go->AddComponent<UI::ParticleSystem>();
    // Without the star picture the particles are plain white discs, tinted by startColor like the
    // stars.
    fx->SetSprite(Picture("letter_star") ? Picture("letter_star") : PrefabKit::Disc(32));
    fx->startColor = color;
    fx->burstCount = count;
    // The tweens and delayed calls of the letter ignore the time scale as well, so the bursts stay
    // in step with them when game time is slowed or stopped.
    fx->useUnscaledTime = true;
    fx->startSizeMin = 24;
    fx->startSizeMax = 52;
    fx->gravity = {0, -300};
    return fx;
}

// The snowy night behind every page: the sky, the moon, snowflakes and a snowy hill.
void Night(GameObject* root) {
    UI::Image* sky = UI::Factory::CreateImage("Sky", root);
    UI::Factory::Stretch(sky->gameObject());
    sky->SetColor(Palette::kSky);
    // The pages' swipes start on the sky where no control is.
    sky->SetRaycastTarget(true);
    UI::Image* moon = Block("Moon", sky->gameObject(), {950, 1330}, {120, 120}, Color(1.0f, 0.96f, 0.78f, 1));
    moon->SetSprite(PrefabKit::Disc(128));
    // Flakes in a fixed scatter, so every run shows the same night.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps around at 32 bits by definition, so the sequence is the same
        // on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The shift keeps the upper 24 bits, and dividing by 2 to the 24th gives a value from 0 up
        // to but not including 1. A float holds 24 bits exactly, so nothing rounds up to 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    GameObject* flakes = UI::Factory::CreateUIObject("Snow", sky->gameObject());
    UI::Factory::Stretch(flakes);
    // A flake uses four numbers: size from 6 to 22, x and y over the page, and opacity from 0.35
    // to 0.85. An extra call to next would shift all flakes after it.
    for (int i = 0; i < 70; ++i) {
        const float size = 6 + next() * 16;
        UI::Image* flake = Block("Flake", flakes, {next() * kWidth, next() * kHeight}, {size, size},
                                 Color(1, 1, 1, 0.35f + next() * 0.5f));
        flake->SetSprite(PrefabKit::Disc(32));
    }
    // Snowdrifts along the bottom, inside the page so they never reach into the ad's room.
    Block("Snowfield", sky->gameObject(), {540, 60}, {1080, 120}, Palette::kSnow);
    // Each row is the centre x, the centre y and the width. The drifts cover 0 to 500, 320 to 880
    // and 640 to 1080, so they overlap and end exactly at the page's edges.
    const float drifts[][3] = {{250, 110, 500}, {600, 100, 560}, {860, 120, 440}};
    for (const auto& drift : drifts) {
        UI::Image* hill = Block("Drift", sky->gameObject(), {drift[0], drift[1]}, {drift[2], 200}, Palette::kSnow);
        // A round disc stretched to 200 high and over twice as wide makes the flat hill.
        hill->SetSprite(PrefabKit::Disc(256));
    }
}

CurrentStep* StepDots(GameObject* root) {
    GameObject* bar = UI::Factory::CreateUIObject("CurrentStep", root);
    UI::Factory::Place(bar, {0, 0}, {0, 0}, {540, kStepY}, {1080, 120});
    auto* steps = bar->AddComponent<CurrentStep>();
    // The three discs are made once and shared by all nodes; a node changes its state by changing
    // its sprite.
    steps->currentNode = ColouredDisc("StepCurrent", Palette::kGold);
    steps->finishedNode = ColouredDisc("StepDone", Palette::kGreen);
    steps->nextNode = ColouredDisc("StepNext", Color(1, 1, 1, 0.35f));
    Block("Line", bar, {540, 60}, {760, 10}, Color(1, 1, 1, 0.3f));
    // The centres run from 165 to 915 in steps of 150, symmetric around 540. The line behind them,
    // from 160 to 920, reaches just past both end centres.
    for (int i = 0; i < 6; ++i) {
        UI::Image* node = Block("Node" + std::to_string(i + 1), bar, {165.f + 150.f * i, 60}, {78, 78}, Color::white());
        node->SetSprite(steps->nextNode);
        Label("Number", node->gameObject(), std::to_string(i + 1), {39, 39}, {78, 78}, 40, Palette::kInk);
        UI::Image* pen = PictureOr("Pen", node->gameObject(), {64, 70}, {80, 80}, "letter_pen", Palette::kSantaRed);
        auto* wiggle = pen->gameObject()->AddComponent<Tween::TweenAnimation>();
        wiggle->animationType = Tween::TweenAnimation::Kind::LocalRotate;
        wiggle->endValueV3 = {0, 0, 18};
        wiggle->duration = 0.35f;
        // Swings to 18 degrees and back without end. Since it does not play on enable, it has to
        // be started from outside.
        wiggle->loops = -1;
        wiggle->loopType = Tween::LoopType::Yoyo;
        wiggle->ignoreTimeScale = true;
        wiggle->playOnEnable = false;
        // All pens start hidden, so no step is marked as current until CurrentStep is told one.
        pen->gameObject()->SetActive(false);
        // Nodes are appended from left to right, so index 0 is the node numbered 1.
        steps->nodes.emplace_back(node);
    }
    return steps;
}

Tween::TweenAnimation* Bounce(GameObject* go) {
    auto* bounce = go->AddComponent<Tween::TweenAnimation>();
    bounce->animationType = Tween::TweenAnimation::Kind::Scale;
    bounce->endValueV3 = {1.12f, 1.12f, 1};
    bounce->duration = 0.18f;
    // With Yoyo each loop is one way, so 4 loops grow and shrink the button twice in 0.72 s and
    // end at the original scale. An odd number would leave it enlarged.
    bounce->loops = 4;
    bounce->loopType = Tween::LoopType::Yoyo;
    bounce->ignoreTimeScale = true;
    bounce->playOnEnable = false;
    return bounce;
}

UI::Text* Notice(GameObject* parent, Vector2 centre) {
    // Starts empty; the page writes its message into it when needed.
    UI::Text* notice = Label("tmpNotif", parent, "", centre, {960, 90}, 46, Palette::kNotice);
    return notice;
}

// The next and back buttons of a page at the bottom, and its notice above them.
template <class Page>
void NextAndBack(Page* page, const std::string& nextWord = "Next") {
    // A template because the pages that use it only need to have fields named backButton and
    // nextButton. The buttons are children of the page itself, not of its card.
    GameObject* go = page->gameObject();
    page->backButton = BigButton("backButton", go, kBackPosition, kButtonSize, Palette::kBack, "Back");
    page->nextButton = BigButton("nextButton", go, kNextPosition, kButtonSize, Palette::kGreen, nextWord);
}

// A page asking for one text: the card with the question, the field, its counter and notice.
template <class Page>
Page* TextPage(const std::string& name, GameObject* root, CurrentStep* steps, const std::string& question,
               const std::string& hint, bool multiLine) {
    Page* page = NewPage<Page>(name, root);
    page->currentStep = steps;
    // Card, question, field, counter and notice all hang under this object, so FlexibleLayout has
    // one thing to move. Build looks it up by the name "Content" on the wish page, so the name
    // must match there.
    GameObject* content = UI::Factory::CreateUIObject("Content", page->gameObject());
    FromBottomCentre(content, {0, 1080}, {1000, 860});
    content->AddComponent<FlexibleLayout>();
    GameObject* card = Parchment("Card", content, {500, 470}, {960, 760});
    Label("Question", card, question, {480, 660}, {900, 110}, 68, Palette::kSantaRed);
    // The tall field covers 250 to 550 on the card and its counter 135 to 225; the one-line field
    // covers 385 to 555 and its counter 245 to 335. Both keep clear of the question, which begins
    // at 605.
    const Vector2 fieldSize{860, multiLine ? 300.f : 170.f};
    UI::InputField* field = UI::Factory::CreateInputField("inputField", card, 72);
    UI::Factory::Place(field->gameObject(), {0, 0}, {0, 0}, {480, multiLine ? 400.f : 470.f}, fieldSize);
    auto* background = field->GetComponent<UI::Image>();
    background->SetSprite(ChatArt::RoundedBox(fieldSize, 36));
    background->SetColor(Color::white());
    UI::Text* text = field->textComponent();
    auto* textRect = UI::RectTransform::Of(text->gameObject());
    textRect->SetOffsetMin({36, 12});
    // The upper offset counts from the field's upper right corner, so it is negative to move
    // inwards. Together they leave 36 units at the sides and 12 above and below.
    textRect->SetOffsetMax({-36, -12});
    text->SetColor(Palette::kBlueInk);
    text->SetFontStyle(UI::Text::FontStyle::Bold);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    if (multiLine) {
        // Line breaks can be typed here, but the letter writes them as spaces, so they show on
        // this page alone.
        field->lineType = UI::InputField::LineType::MultiLineNewline;
        text->SetFontSize(54);
    }
    UI::Text* placeholder = UI::Factory::CreateText("Placeholder", field->gameObject(), hint, 54);
    UI::Factory::Stretch(placeholder->gameObject());
    placeholder->SetColor(Color(0.62f, 0.58f, 0.55f, 1));
    placeholder->SetAlignment(UI::TextAnchor::MiddleCenter);
    // The hint lies over the field and would otherwise catch the taps meant for it.
    placeholder->SetRaycastTarget(false);
    field->SetPlaceholder(placeholder);
    // InputPage::OnInit wires only the parts it finds set, so the references must be filled in
    // before the page is initialised.
    page->inputField = field;
    UI::Image* pill = Block("Counter", card, {480, multiLine ? 180.f : 290.f}, {260, 90}, Palette::kPill);
    pill->SetSprite(ChatArt::RoundedBox({260, 90}, 45));
    auto* counter = pill->gameObject()->AddComponent<LimitCharacter>();
    counter->text = Label("limitCharacter", pill->gameObject(), "", {130, 45}, {260, 90}, 52, Color::white());
    page->limitCharacter = counter;
    page->tmpNotif = Notice(card, {480, 80});
    NextAndBack(page);
    // Comes after NextAndBack, which creates the button the bounce is put on.
    page->nextAttention = Bounce(page->nextButton->gameObject());
    return page;
}

SwitchButton* Choice(const std::string& name, GameObject* parent, Vector2 centre, Color color, const std::string& word,
                     const std::string& icon) {
    const Vector2 size{450, 600};
    // The card's colour is in its picture: choosing it tints it white, which shows it as it is.
    UI::Image* card = Block(name, parent, centre, size, Color::white(), true);
    // The colour is baked into the pixels, because the image's own colour is needed to dim and
    // light the card.
    card->SetSprite(Tinted(ChatArt::RoundedBox(size, 60), color, name));
    auto* button = card->gameObject()->AddComponent<UI::Button>();
    // The button's standard colour transition would tint the card too and fight with the tint that
    // shows the choice.
    button->transition = UI::Selectable::Transition::None;
    UI::Image* picture = PictureOr("imgIcon", card->gameObject(), {225, 350}, {320, 320}, icon, Color::white());
    Label("Word", card->gameObject(), word, {225, 100}, {420, 110}, 72, Color::white());
    auto* choice = card->gameObject()->AddComponent<SwitchButton>();
    choice->imgButton = card;
    choice->imgIcon = picture;
    choice->button = button;
    // The burst has the same centre as the icon, so the sparkles come out from behind the middle
    // of the picture's area.
    choice->clickFx = Sparkles("clickFx", card->gameObject(), {225, 350}, Palette::kGold, 30);
    return choice;
}

Page3* NaughtyOrNice(GameObject* root, CurrentStep* steps) {
    Page3* page = NewPage<Page3>("Page3", root);
    page->currentStep = steps;
    GameObject* go = page->gameObject();
    GameObject* card = Parchment("Card", go, {540, 1560}, {960, 200});
    Label("Question", card, "Were you naughty or nice?", {480, 100}, {920, 120}, 66, Palette::kSantaRed);
    // Cards 450 wide at 290 and 790 cover 65 to 515 and 565 to 1015, with 50 between them and 65
    // at each side.
    page->naughtyBtn = Choice("naughtyBtn", go, {290, 1050}, Palette::kNaughty, "Naughty", "letter_horns");
    page->niceBtn = Choice("niceBtn", go, {790, 1050}, Palette::kNice, "Nice", "letter_halo");
    page->tmpNotif = Notice(go, {540, 640});
    NextAndBack(page);
    page->nextAttention = Bounce(page->nextButton->gameObject());
    return page;
}

// A line of the letter that the typewriter writes.
typewriterUI* Typed(const std::string& name, GameObject* letter, Vector2 centre, Vector2 size, int fontSize) {
    UI::Text* label = Label(name, letter, "", centre, size, fontSize, Palette::kBlueInk);
    // The line shows what the child typed, so something like "<b>" has to appear as written and
    // not act as a tag.
    label->SetSupportRichText(false);
    auto* writer = label->gameObject()->AddComponent<typewriterUI>();
    // Only this one of the writer's two labels is set; Letter's Type fills whichever of them
    // exist.
    writer->_tmpProText = label;
    // Seconds per character. Letter derives the start of each following line from this value, so a
    // slower speed here stretches the whole writing by itself.
    writer->timeBtwChars = 0.08f;
    return writer;
}

UI::Image* Circle(const std::string& name, GameObject* letter, Vector2 centre) {
    // Red with alpha 0: invisible, but already in its final colour, so the letter only has to fade
    // the alpha to 1.
    UI::Image* ring = Block(name, letter, centre, {250, 110},
                            Color(Palette::kSantaRed.r, Palette::kSantaRed.g, Palette::kSantaRed.b, 0));
    // The square ring texture is stretched over 250 by 110, which turns it into an oval around the
    // word. It is white so that the image's red tints it.
    ring->SetSprite(ColouredDisc("Circle", Color::white(), 0.88f));
    return ring;
}

Letter* WrittenLetter(GameObject* page, const LetterBorder* borders) {
    GameObject* go = UI::Factory::CreateUIObject("Letter", page);
    // Anchored to the middle of the page, unlike most other elements, so the positions Letter
    // moves it to count from there as well.
    auto* rect = UI::Factory::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, kLetterRest, kLetterSize);
    rect->SetLocalScale({kLetterRestScale, kLetterRestScale, 1});
    auto* letter = go->AddComponent<Letter>();
    letter->letterRectTransform = rect;
    letter->originalLetter = kLetterRest;
    letter->originalScaleValue = kLetterRestScale;
    // 600 by 880 inside 720 by 1000 leaves 60 units on every side for the border, which is created
    // next and so draws over the paper.
    Block("Paper", go, {360, 500}, {600, 880}, Palette::kParchment);
    UI::Image* border = UI::Factory::CreateImage("border", go);
    UI::Factory::Stretch(border->gameObject());
    border->SetColor(Color::white());
    // The first border that is not locked is the one shown before any pick. Without a catalogue,
    // or with everything locked, the image keeps no sprite.
    if (borders)
        for (const LetterBorderItem& item : borders->Data)
            if (!item.isLock) {
                border->SetSprite(ContentSprite::Load(item.letterBoderSprite));
                break;
            }
    letter->border = border;
    // The whole letter is the button that zooms it.
    auto* button = go->AddComponent<UI::Button>();
    button->transition = UI::Selectable::Transition::None;
    // Matches IsFinished: the letter does not count as finished, and cannot be tapped, until it
    // has been written.
    button->SetInteractable(false);
    letter->button = button;

    auto caption = [go](const std::string& name, const std::string& text, Vector2 centre) {
        Label(name, go, text, centre, {560, 60}, 42, Palette::kInk, false);
    };
    Label("DearSanta", go, "Dear Santa,", {310, 862}, {420, 80}, 60, Palette::kSantaRed);
    caption("MyNameIs", "My name is", {360, 790});
    letter->name = Typed("name", go, {360, 738}, {540, 70}, 58);
    caption("IAm", "I am this many years old:", {360, 670});
    letter->age = Typed("age", go, {360, 618}, {540, 70}, 58);
    caption("ThisYear", "This year I was", {360, 552});
    Label("Naughty", go, "naughty", {240, 496}, {240, 70}, 46, Palette::kInk);
    Label("Nice", go, "nice", {480, 496}, {240, 70}, 46, Palette::kInk);
    // Each circle has the same centre as its word above and is created after it, so it is drawn
    // over the word.
    letter->naughtyCheck = Circle("naughtyCheck", go, {240, 496});
    letter->niceCheck = Circle("niceCheck", go, {480, 496});
    caption("IWish", "For Christmas I wish for", {360, 432});
    typewriterUI* wish = Typed("wish", go, {360, 330}, {540, 160}, 46);
    // A wish can wrap onto several lines; starting at the top lets it grow downwards. Typed has
    // just set this label, so it is not null.
    wish->_tmpProText->SetAlignment(UI::TextAnchor::UpperCenter);
    letter->wish = wish;
    caption("Love", "Love,", {360, 232});
    letter->sign = Typed("sign", go, {360, 180}, {540, 70}, 58);
    UI::Image* stamp = PictureOr("stemCheck", go, {575, 850}, {140, 140}, "letter_stamp", Palette::kSantaRed);
    // The current colour is read first, since it is white with the picture and red without it;
    // only the alpha is taken away.
    Engine::Color clear = stamp->color();
    clear.a = 0;
    stamp->SetColor(clear);
    letter->stemCheck = stamp;
    letter->stampFx = Sparkles("stampFx", go, {575, 850}, Palette::kGold, 24);
    letter->congratFx = Sparkles("congratFx", go, {360, 520}, Palette::kGold, 60);
    return letter;
}

// A horizontal pick list at height y of the page, marked so that swipes over it scroll it.
UI::RectTransform* PickList(GameObject* list, float height) {
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView("ScrollView", list, false);
    // The anchors span the parent's whole width, so the width of 0 adds nothing to it. Half the
    // height as y puts the list's lower edge on the parent's.
    UI::Factory::Place(scroll->gameObject(), {0, 0}, {1, 0}, {0, height / 2}, {0, height});
    scroll->gameObject()->AddComponent<ScrollListElement>();
    // Entries have to go into the content object, which is the part that scrolls, and not into the
    // view around it.
    return scroll->content();
}

// The entry of a pick list: its picture on a card, a padlock, and the ring of the chosen one.
template <class Entry>
GameObject* EntryCard(GameObject* parent, const std::string& name, Vector2 size,
                      Engine::Ref<UI::Image> Entry::*picture) {
    UI::Image* card = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(card->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, size);
    card->SetSprite(ChatArt::RoundedBox(size, 28));
    card->SetColor(Palette::kPill);
    auto* button = card->gameObject()->AddComponent<UI::Button>();
    // Entry supplies the behaviour, and the member pointer says which of its fields takes the
    // picture. That way one function serves types whose picture fields have different names.
    auto* entry = card->gameObject()->AddComponent<Entry>();
    card->gameObject()->AddComponent<ScrollListElement>();
    entry->button = button;
    // A full gold panel under the picture, not a hollow ring. It reaches 9 units past the card and
    // the picture stops 12 inside it, so a band of at least 21 shows around the picture.
    UI::Image* mark = Block("selectedMark", card->gameObject(), size * 0.5f, size + Vector2{18, 18}, Palette::kGold);
    mark->SetSprite(ChatArt::RoundedBox(size + Vector2{18, 18}, 34));
    mark->gameObject()->SetAsFirstSibling();
    mark->gameObject()->SetActive(false);
    entry->selectedMark = mark;
    UI::Image* image = Block("Picture", card->gameObject(), size * 0.5f, size - Vector2{24, 24}, Color::white());
    image->SetPreserveAspect(true);
    entry->*picture = image;
    GameObject* lock = UI::Factory::CreateUIObject("lockObj", card->gameObject());
    // Puts the padlock in the lower right corner: on a card 150 wide its centre is at x 100, so
    // its 100 units end at the card's edge.
    UI::Factory::Place(lock, {0, 0}, {0, 0}, {size.x - 50, 60}, {100, 100});
    UI::Image* dim = Block("Dim", lock, {50, 50}, {100, 100}, Color(0, 0, 0, 0.45f));
    dim->SetSprite(PrefabKit::Disc(128));
    PrefabKit::Padlock(lock, {50, 46});
    entry->lockObj = lock;
    return card->gameObject();
}

const Engine::Prefab& BorderEntry() {
    // Static, because the list on page 5 keeps the address of this prefab. It is built on the
    // first call and stays valid from then on.
    static const Engine::Prefab prefab{
        "ChoseBorder", [](GameObject* parent) {
            return EntryCard<ChoseBorder>(parent, "ChoseBorder", {150, 200}, &ChoseBorder::borderImage);
        }};
    return prefab;
}

const Engine::Prefab& EnvelopeEntry() {
    // Kept static for the same reason as the border entry; the card is wider than high to suit an
    // envelope.
    static const Engine::Prefab prefab{
        "ChoseEnvelope", [](GameObject* parent) {
            return EntryCard<ChoseEnvelope>(parent, "ChoseEnvelope", {230, 170}, &ChoseEnvelope::envelopImage);
        }};
    return prefab;
}

// An element of page 5 that makes room for the letter, with its own group.
DelayShowUI* MakesRoom(GameObject* go, float delay) {
    auto* room = go->AddComponent<DelayShowUI>();
    // A group of its own lets this element fade while the page's group, which covers everything on
    // the page, stays as it is.
    room->canvasGroup = go->AddComponent<UI::CanvasGroup>();
    room->delayTime = delay;
    return room;
}

Page5* LetterPage(GameObject* root, CurrentStep* steps, const LetterBorder* borders) {
    Page5* page = NewPage<Page5>("Page5", root);
    page->currentStep = steps;
    GameObject* go = page->gameObject();
    // Created before the list and the buttons, so they are drawn over the letter where they
    // overlap.
    page->letter = WrittenLetter(go, borders);

    GameObject* listObject = UI::Factory::CreateUIObject("BorderList", go);
    // The 300 units are shared out as 220 for the list at the bottom and a line for the hint from
    // 227 to 297.
    FromBottomCentre(listObject, {0, 560}, {1000, 300});
    MakesRoom(listObject, 0);
    Label("Hint", listObject, "Pick a border", {500, 262}, {1000, 70}, 48, Palette::kGold);
    auto* list = listObject->AddComponent<BorderList>();
    list->letterBorder = borders;
    list->itemBorder = &BorderEntry();
    list->tfContent = PickList(listObject, 220);
    page->borderList = list;
    GameObject* tapHint = UI::Factory::CreateUIObject("TapHint", go);
    FromBottomCentre(tapHint, {0, 1640}, {1000, 70});
    // Waits 0.3 s longer than the list and the next button, which have no delay.
    MakesRoom(tapHint, 0.3f);
    Label("Label", tapHint, "Tap the letter to look closer", {500, 35}, {1000, 70}, 42, Color::white(), false);

    // Narrower than on the other pages: the next button moves to the middle below the zoomed
    // letter, and the two never meet.
    page->backButton = BigButton("backButton", go, {-390, 240}, {250, 170}, Palette::kBack, "Back");
    GameObject* next = UI::Factory::CreateUIObject("NextButton", go);
    // In the middle the button covers -220 to 220, while the back button ends at -265, which
    // leaves 45 between them.
    FromBottomCentre(next, kNextPosition, kButtonSize);
    DelayShowUI* room = MakesRoom(next, 0);
    room->isNextButton = true;
    // The group belongs to the wrapper object, so fading it takes the button and its label along.
    page->nextButtonGroup = room->canvasGroup;
    page->nextButton = BigButton("nextButton", next, {0, 0}, kButtonSize, Palette::kGreen, "Next");
    // BigButton anchors to the bottom centre, which would put the button's middle on the wrapper's
    // lower edge, 85 units too low. Anchored to the centre, position 0, 0 fills the wrapper
    // exactly.
    UI::RectTransform::Of(page->nextButton->gameObject())->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    return page;
}

// A flying envelope: the winged picture, its shrink and its path from where it stands.
FlyLetterAnim* Flight(GameObject* go, std::vector<Vector2> path, float seconds, float endScale) {
    auto* shrink = go->AddComponent<Tween::TweenAnimation>();
    shrink->animationType = Tween::TweenAnimation::Kind::Scale;
    shrink->endValueV3 = {endScale, endScale, 1};
    // The same length as the path below, so the envelope reaches its smallest size as it arrives.
    // FlyLetterAnim takes the end of the path as the end of the flight.
    shrink->duration = seconds;
    shrink->ignoreTimeScale = true;
    shrink->playOnEnable = false;
    auto* way = go->AddComponent<Tween::TweenAnimation>();
    way->animationType = Tween::TweenAnimation::Kind::Path;
    way->waypoints = std::move(path);
    // The curve passes through every waypoint, so these are places the envelope really visits and
    // not just points that pull on it.
    way->pathType = Tween::PathType::CatmullRom;
    way->duration = seconds;
    way->easeType = Tween::Ease::InOutQuad;
    way->ignoreTimeScale = true;
    // Neither animation starts by itself; PlayAnim restarts both together.
    way->playOnEnable = false;
    auto* flight = go->AddComponent<FlyLetterAnim>();
    flight->scaleAnim = shrink;
    flight->path = way;
    return flight;
}

FlyingLetter* Winged(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size,
                     const CustomEnvelope* envelopes) {
    UI::Image* image = Block(name, parent, centre, size, Color::white());
    image->SetPreserveAspect(true);
    // Starts with the first envelope that is not locked, the same rule as for the still picture on
    // page 6, so the two agree before any pick.
    if (envelopes)
        for (const EnvelopeItem& item : envelopes->data)
            if (!item.isLock) {
                image->SetSprite(ContentSprite::Load(item.flyEnvelopeSprite));
                break;
            }
    // From here on the picture follows the ChangeEnvelope event.
    auto* flying = image->gameObject()->AddComponent<FlyingLetter>();
    flying->customFlyEnvelopeImg = image;
    return flying;
}

Page6* SendPage(GameObject* root, CurrentStep* steps, const CustomEnvelope* envelopes) {
    Page6* page = NewPage<Page6>("Page6", root);
    page->currentStep = steps;
    GameObject* go = page->gameObject();
    Label("Title", go, "Pick an envelope", {540, 1620}, {1000, 110}, 72, Palette::kGold);
    UI::Image* view = Block("Envelop", go, {540, 1150}, {660, 462}, Color::white());
    view->SetPreserveAspect(true);
    if (envelopes)
        for (const EnvelopeItem& item : envelopes->data)
            if (!item.isLock) {
                view->SetSprite(ContentSprite::Load(item.envelopeSprite));
                break;
            }
    view->gameObject()->AddComponent<Envelop>()->customEnvelopeImg = view;

    GameObject* overlay = UI::Factory::CreateUIObject("pageLetterCanvasGroup", go);
    // Stretched over the page, so positions inside the overlay are the same as on the page.
    UI::Factory::Stretch(overlay);
    page->pageLetterCanvasGroup = overlay->AddComponent<UI::CanvasGroup>();
    // Same centre and size as the still envelope above, so the winged one can take its place
    // without a jump.
    FlyingLetter* flying = Winged("FlyingLetter", overlay, {540, 1150}, {660, 462}, envelopes);
    // The last point lies outside the page of 1080 by 1920. At a scale of 0.35 the envelope is 231
    // wide, so around x 1300 it is wholly out of sight when the path ends.
    page->flyLetterAnim = Flight(flying->gameObject(), {{760, 1500}, {1000, 1750}, {1300, 2150}}, 2.2f, 0.35f);
    Engine::Ref<Page6> self(page);
    // The end of the path leads on to the next screen, so the flight must complete for the sending
    // to go on. The reference is checked in case the page is gone by then.
    page->flyLetterAnim->path->onComplete = [self] {
        if (self) self->ShowNextScreen();
    };

    GameObject* listObject = UI::Factory::CreateUIObject("EnvelopeList", go);
    FromBottomCentre(listObject, {0, 600}, {1000, 230});
    auto* list = listObject->AddComponent<EnvelopeList>();
    list->customEnvelope = envelopes;
    list->itemEnvelope = &EnvelopeEntry();
    list->tfContent = PickList(listObject, 220);
    page->envelopeList = list;
    page->backButton = BigButton("backButton", go, kBackPosition, kButtonSize, Palette::kBack, "Back");
    page->sendButton = BigButton("sendButton", go, kNextPosition, kButtonSize, Palette::kSantaRed, "Send!");
    return page;
}

Page7* SentPage(GameObject* root, const CustomEnvelope* envelopes) {
    Page7* page = NewPage<Page7>("Page7", root);
    GameObject* go = page->gameObject();

    // A screen with its own group, but a child of page 7. Group alphas multiply, so it can be seen
    // only while page 7 is visible too.
    PageLetterAnim* sky = NewPage<PageLetterAnim>("PageLetterAnim", go);
    GameObject* skyObject = sky->gameObject();
    GameObject* anim = UI::Factory::CreateUIObject("animCanvasGroup", skyObject);
    UI::Factory::Stretch(anim);
    sky->animCanvasGroup = anim->AddComponent<UI::CanvasGroup>();
    for (int i = 0; i < 9; ++i) {
        // The remainders scatter the stars without random numbers, within 120 to 979 across and
        // 980 to 1679 up: star 0 is at 120, 980, star 1 at 517, 1243 and star 2 at 914, 1506.
        const Vector2 at{120.f + (i * 397) % 860, 980.f + (i * 263) % 700};
        UI::Image* star = PictureOr("Star", anim, at, {60, 60}, "letter_star", Palette::kGold);
        star->SetColor(Color(1, 1, 1, 0.9f));
    }
    Label("Flying", anim, "Your letter is flying to Santa!", {540, 1660}, {1000, 110}, 60, Palette::kGold);
    FlyingLetter* flying = Winged("FlyingLetter", anim, {220, 420}, {420, 294}, envelopes);
    // Unlike on page 6, this path ends on the page, at 900, 1420, so the envelope shrinks into the
    // distance in view.
    page->flyLetterAnim = Flight(flying->gameObject(), {{520, 860}, {760, 1180}, {900, 1420}}, 3.0f, 0.3f);
    page->pageLetterAnim = sky;
    Engine::Ref<Page7> self(page);
    // FinishSend runs when the 3 seconds of the path are over, not on a timer of its own.
    page->flyLetterAnim->path->onComplete = [self] {
        if (self) self->FinishSend();
    };

    // Created after the sky page, so the dimming covers the stars and the envelope.
    UI::Image* dim = UI::Factory::CreateImage("endgameBG", go);
    UI::Factory::Stretch(dim->gameObject());
    dim->SetColor(Palette::kDim);
    page->endgameBG = dim->gameObject();
    GameObject* panel = Parchment("endgamePanel", dim->gameObject(), {540, 1000}, {900, 980});
    // Parchment returned the inner paper; its parent is the edge, so moving or scaling this takes
    // the complete panel.
    page->endgamePanel = UI::RectTransform::Of(panel->parent());
    Label("Hooray", panel, "Hooray!", {450, 860}, {860, 130}, 96, Palette::kSantaRed);
    Label("Sent", panel, "Santa got your letter!", {450, 740}, {860, 90}, 60, Palette::kInk);
    PictureOr("Bell", panel, {450, 500}, {300, 300}, "letter_bell", Palette::kGold);
    page->congratFx = Sparkles("congratFx", panel, {450, 500}, Palette::kGold, 60);
    page->homeButton = BigButton("homeButton", panel, {0, 150}, {560, 180}, Palette::kGreen, "Home", 72);
    // Inactive from the start, together with the panel, which is its child.
    dim->gameObject()->SetActive(false);
    return page;
}

Home* StartScreen(GameObject* root) {
    Home* home = NewPage<Home>("Home", root);
    GameObject* go = home->gameObject();
    UI::Text* title = Label("textAnimation", go, "Letter to Santa", {540, 1600}, {1000, 150}, 104, Palette::kGold);
    auto* pulse = title->gameObject()->AddComponent<Tween::TweenAnimation>();
    pulse->animationType = Tween::TweenAnimation::Kind::Scale;
    pulse->endValueV3 = {1.06f, 1.06f, 1};
    pulse->duration = 0.8f;
    // Pulses without end between 1 and 1.06. Home::OnShow starts it, as it does not play on
    // enable.
    pulse->loops = -1;
    pulse->loopType = Tween::LoopType::Yoyo;
    pulse->ignoreTimeScale = true;
    pulse->playOnEnable = false;
    home->textAnimation = pulse;
    Label("Subtitle", go, "Tell Santa your Christmas wish!", {540, 1460}, {1000, 90}, 54, Color::white(), false);
    // Clear and not coloured: if the picture is missing, the space stays empty instead of showing
    // a flat block as PictureOr would.
    UI::Image* santa = Block("Santa", go, {540, 1040}, {620, 620}, Color(1, 1, 1, 0));
    if (UI::Sprite picture = ContentSprite::Load("pictures/characters/santa_image.png")) {
        santa->SetSprite(picture);
        santa->SetColor(Color::white());
        santa->SetPreserveAspect(true);
    }
    home->button = BigButton("button", go, {0, 500}, {720, 200}, Palette::kSantaRed, "Start writing!", 72);
    home->backButton = BigButton("backButton", go, {-380, 1810}, {260, 130}, Palette::kBack, "Back", 52);
    return home;
}

}  // namespace

UIManager* Build(GameObject* canvas, const Catalogues& catalogues) {
    GameObject* root = UI::Factory::CreateUIObject("Letter", canvas);
    UI::Factory::Stretch(root);
    // Comes first so that it lies behind everything added to root later.
    Night(root);
    // The pages store this pointer while they are built, so the dots must exist first; their place
    // in the drawing order is corrected further down.
    CurrentStep* steps = StepDots(root);

    auto* page1 = TextPage<Page1>("Page1", root, steps, "What is your name?", "Your name", false);
    auto* page2 = TextPage<Page2>("Page2", root, steps, "How old are you?", "Your age", false);
    Page3* page3 = NaughtyOrNice(root, steps);
    auto* page4 = TextPage<Page4>("Page4", root, steps, "What is your wish?", "I wish for...", true);
    // The wish page fades away as the letter page comes.
    GameObject* wishContent = page4->gameObject()->Find("Content");
    // The group sits on the content, apart from the page's own group, so the card can fade while
    // the buttons, which are outside it, are not affected.
    wishContent->AddComponent<FadeOutUI>()->cvGroup = wishContent->AddComponent<UI::CanvasGroup>();
    Page5* page5 = LetterPage(root, steps, catalogues.borders);
    Page6* page6 = SendPage(root, steps, catalogues.envelopes);
    Page7* page7 = SentPage(root, catalogues.envelopes);
    Home* home = StartScreen(root);
    home->currentStep = steps;
    // Page 7 is built without the dots, so it gets them here like Home.
    page7->currentStep = steps;
    // The dots show over the pages that have a step.
    steps->gameObject()->SetAsLastSibling();

    // Pages are all children of root, which makes it the place to watch for swipes.
    root->AddComponent<SwipeDetector>()->pagesRoot = root;
    root->AddComponent<KeyboardManager>();
    GameObject* managerObject = UI::Factory::CreateUIObject("UIManager", canvas);
    // The list below is filled by hand, so a new page has to be added there as well as built
    // above.
    auto* manager = managerObject->AddComponent<UIManager>();
    // The start screen last: it empties the pages when it shows, after they are set up.
    for (ScreenBase* screen : std::initializer_list<ScreenBase*>{page1, page2, page3, page4, page5, page6,
                                                                 page7->pageLetterAnim.Get(), page7, home})
        manager->arrScreens.emplace_back(screen);
    return manager;
}

}  // namespace LetterPrefab
