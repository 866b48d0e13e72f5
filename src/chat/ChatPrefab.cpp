/*
 * Builds the chat page and the new-message card out of code, with templates for the rows and chips
 * that are added later. Build creates the ChatUI, then has one helper per region make its objects
 * and store them in the screen. The order of the helpers matters: Header writes to the ChatView
 * that Column makes, and InputBar gives its field to the QuestionView that Chips makes. Templates
 * are wrapped in Prefab objects held by those two views. BuildPopup stands apart and makes the
 * card together with the two points it moves between.
 */
#include "chat/ChatPrefab.h"

#include <memory>
#include <string>

#include "chat/ChatArt.h"
#include "chat/ChatImageUI.h"
#include "chat/ChatItem.h"
#include "chat/ChatUI.h"
#include "chat/ChatView.h"
#include "chat/QuestionItemView.h"
#include "chat/QuestionView.h"
#include "chat/SpawnPopUpMess.h"
#include "chat/TypingDots.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputField.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"

namespace ChatPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using PrefabKit::Block;
using PrefabKit::Label;
namespace Kit = PrefabKit::Palette;
namespace Chat = ChatArt::Palette;

// The page is laid out in a fixed 1080 by 1920 space. From the bottom up come the ad strip, the
// input bar, the chip row, the message column and the header.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;
constexpr float kHeaderHeight = 200;
constexpr float kInputBarHeight = 160;
constexpr float kChipRowHeight = 130;
// Blocks are placed by their centre, hence the halves: the bar's centre lies 80 above the ad strip
// and the chip row's 225 above it.
constexpr float kInputBarY = kAdsHeight + kInputBarHeight / 2;
constexpr float kChipRowY = kAdsHeight + kInputBarHeight + kChipRowHeight / 2;
// The column takes what the bars leave, from 290 above the ad strip up to 1920 - 200 = 1720. A
// change to any bar height moves it along.
constexpr float kColumnBottom = kAdsHeight + kInputBarHeight + kChipRowHeight;
constexpr float kColumnTop = kHeight - kHeaderHeight;
constexpr float kHeaderY = kHeight - kHeaderHeight / 2;
constexpr float kColumnPadding = 24;
// The picture inside is 420 square, so 20 units of the bubble show on each side.
constexpr Vector2 kPictureFrame{460, 460};
constexpr int kBubbleFont = 34;

// A round button of the app's press feel, tinted, with a glyph (or nothing) in the middle.
ButtonBase* RoundButton(const std::string& name, GameObject* parent, Vector2 centre, float diameter, Color color,
                        const std::string& glyph, int glyphSize) {
    ButtonBase* button = PrefabKit::Pressable(name, parent, centre, {diameter, diameter}, color);
    // One disc sprite serves every diameter, scaled to the button's square.
    button->GetComponent<UI::Image>()->SetSprite(PrefabKit::Disc(256));
    // An empty glyph leaves the face free for the caller to draw on, as the camera and picture
    // buttons do. Children are placed from the lower left corner, so half the diameter is the
    // middle.
    if (!glyph.empty())
        Label("Glyph", button->gameObject(), glyph, {diameter / 2, diameter / 2}, {diameter, diameter}, glyphSize,
              Color::white());
    return button;
}

// A small camera drawn with boxes: the body and the lens hood to its right.
void CameraGlyph(GameObject* parent, Vector2 centre) {
    // The body reaches from 37 left of the centre to 17 right of it, and the lens starts exactly
    // there, so the two touch without a gap.
    Block("Body", parent, centre + Vector2{-10, 0}, {54, 40}, Color::white())
        ->SetSprite(ChatArt::RoundedBox({54, 40}, 10));
    Block("Lens", parent, centre + Vector2{26, 0}, {18, 28}, Color::white());
}

void Stars(GameObject* parent, float bottom, float top) {
    // x is in page units, y is a share of the height between bottom and top: 0.5 lies halfway,
    // whatever the range passed in.
    const Vector2 stars[] = {{70, 0.1f},   {210, 0.8f},   {330, 0.35f}, {480, 0.9f},  {620, 0.2f}, {760, 0.65f},
                             {880, 0.15f}, {1010, 0.75f}, {150, 0.5f},  {940, 0.45f}, {560, 0.55f}};
    int i = 0;
    for (Vector2 s : stars) {
        // Every third star, beginning with the first, is large: 4 of the 11.
        float size = (i++ % 3 == 0) ? 14.f : 9.f;
        Block("Star", parent, {s.x, bottom + (top - bottom) * s.y}, {size, size}, Color(1, 0.95f, 0.7f, 0.7f));
    }
}

UI::Text* BubbleLabel(GameObject* frame, Color color) {
    UI::Text* label = UI::Factory::CreateText("Text", frame, "", kBubbleFont);
    UI::Factory::Stretch(label->gameObject());
    auto* rt = UI::RectTransform::Of(label->gameObject());
    // Leaves 30 units free at each side, so a long bubble 580 wide has 520 for its text.
    rt->SetOffsetMin({30, 10});
    rt->SetOffsetMax({-30, -10});
    label->SetColor(color);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    // The bubble stops growing at a certain height, so a longer text shrinks from 34 down to 24 to
    // fit.
    label->SetResizeTextForBestFit(true);
    label->SetBestFitRange(24, kBubbleFont);
    return label;
}

// The item of the column: a full-width row holding the character's frame on the left and the
// child's on the right; only one of them shows.
template <class Item>
Item* Row(const std::string& name, GameObject* parent, float height) {
    GameObject* row = UI::Factory::CreateUIObject(name, parent);
    // Anchored to the top left of the column, so the centre lies half a height below the top edge.
    // The width is 1080 - 2 * 24 = 1032.
    UI::Factory::Place(row, {0, 1}, {0, 1}, {kWidth / 2, -height / 2}, {kWidth - 2 * kColumnPadding, height});
    auto* item = row->AddComponent<Item>();
    // ChatItem::Resize changes this rectangle, and its height is what the column's layout goes by.
    item->rect = UI::RectTransform::Of(row);
    UI::Image* bot = UI::Factory::CreateImage("frameBotMess", row);
    // The pivot is on the left edge, so a wider bubble grows to the right and its left side stays
    // put.
    UI::Factory::Place(bot->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, ChatItem::kDefaultSize, {0, 0.5f});
    bot->SetColor(Chat::kBotBubble);
    bot->SetRaycastTarget(false);
    item->frameBotMess = bot;
    item->botMess = BubbleLabel(bot->gameObject(), Chat::kBotText);
    UI::Image* mine = UI::Factory::CreateImage("frameMyMess", row);
    // The mirror image: anchor and pivot on the right edge make the bubble grow to the left.
    UI::Factory::Place(mine->gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, ChatItem::kDefaultSize, {1, 0.5f});
    mine->SetColor(Chat::kMyBubble);
    mine->SetRaycastTarget(false);
    item->frameMyMess = mine;
    item->myMess = BubbleLabel(mine->gameObject(), Chat::kMyText);
    return item;
}

GameObject* BubbleTemplate(GameObject* parent) {
    return Row<ChatItem>("ChatItem", parent, ChatItem::kShortHeight + ChatItem::kGap)->gameObject();
}

GameObject* TypingTemplate(GameObject* parent) {
    // The typing sign reuses the message row, so it has the same height, 80 + 20, and the same
    // left edge as a short line from the character.
    auto* item = Row<ChatItem>("ChatTyping", parent, ChatItem::kShortHeight + ChatItem::kGap);
    GameObject* frame = item->frameBotMess->gameObject();
    // The size never follows a text here, so the sprite is given directly instead of through
    // ChatItem::Resize.
    item->frameBotMess->SetSprite(ChatArt::RoundedBox(ChatItem::kDefaultSize, 36));
    auto* dots = frame->AddComponent<TypingDots>();
    // The same y at which the dots are placed below; the two have to change together.
    dots->restY = ChatItem::kShortHeight / 2;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at 50, 80 and 110, which puts the middle dot at half of the bubble's
        // 160.
        UI::Image* dot = Block("Dot", frame, {50.f + 30.f * static_cast<float>(i), ChatItem::kShortHeight / 2},
                               {20, 20}, Chat::kDots);
        dot->SetSprite(PrefabKit::Disc(64));
        dots->dots.emplace_back(UI::RectTransform::Of(dot->gameObject()));
    }
    // Set by hand, because this row does not go through SetData2 here; Frame and Label would
    // otherwise pick the right-hand side.
    item->isBot = true;
    item->frameMyMess->gameObject()->SetActive(false);
    return item->gameObject();
}

GameObject* PictureTemplate(GameObject* parent) {
    auto* item = Row<ChatImageUI>("ChatImage", parent, kPictureFrame.y + ChatItem::kGap);
    item->isBot = true;
    item->frameMyMess->gameObject()->SetActive(false);
    UI::Image* frame = item->frameBotMess.Get();
    auto* frameRect = UI::RectTransform::Of(frame->gameObject());
    // Row gave the frame the size of a small bubble. The row height above was already chosen for
    // this larger one: 460 + 20 = 480.
    frameRect->SetSizeDelta(kPictureFrame);
    frame->SetSprite(ChatArt::RoundedBox(kPictureFrame, 36));
    ButtonBase* picture =
        PrefabKit::Pressable("imageMessage", frame->gameObject(), kPictureFrame * 0.5f, {420, 420}, Color::white());
    item->imageMessage = picture->GetComponent<UI::Image>();
    item->imageMessage->SetPreserveAspect(true);
    // Made after the picture and equally large, so while it is active it lies on top and takes the
    // tap in its place.
    ButtonBase* lock = PrefabKit::Pressable("blurMask", frame->gameObject(), kPictureFrame * 0.5f, {420, 420},
                                            Color(0.12f, 0.08f, 0.30f, 0.93f));
    // The ring spans y 232 to 292 and the body 173 to 257. The body is drawn second and hides the
    // lower part of the ring, which leaves a padlock.
    Block("Shackle", lock->gameObject(), {210, 262}, {70, 60}, Kit::kTitle)->SetSprite(PrefabKit::Disc(128, 0.6f));
    Block("Body", lock->gameObject(), {210, 215}, {110, 84}, Kit::kTitle)
        ->SetSprite(ChatArt::RoundedBox({110, 84}, 16));
    Label("Hint", lock->gameObject(), "Watch an ad to see it", {210, 110}, {400, 60}, 32, Color::white(), true);
    // The padlock and the hint are children of the cover, so switching off this one object
    // uncovers the whole picture.
    item->blurMask = lock->gameObject();
    // Each handler is tied to the item made in this same call, so a tap reaches the row it belongs
    // to.
    picture->OnPress(item, &ChatImageUI::OnClick);
    lock->OnPress(item, &ChatImageUI::OnUnlockClick);
    return item->gameObject();
}

GameObject* ChipTemplate(GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject("QuestionItem", parent);
    UI::Factory::Place(go, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, QuestionItemView::kHeight});
    auto* chip = go->AddComponent<QuestionItemView>();
    // Image and button sit on the chip's own object, so the whole chip can be pressed and not just
    // its text.
    chip->imgBg = go->AddComponent<UI::Image>();
    chip->imgBg->SetColor(Chat::kChip);
    auto* button = go->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;
    chip->onClick = button;
    UI::Text* label = UI::Factory::CreateText("Text", go, "", 34);
    UI::Factory::Stretch(label->gameObject());
    auto* rt = UI::RectTransform::Of(label->gameObject());
    // Half of kPadding on each side, so that both sides together take kPadding off the chip's
    // width.
    rt->SetOffsetMin({QuestionItemView::kPadding / 2, 6});
    rt->SetOffsetMax({-QuestionItemView::kPadding / 2, -6});
    label->SetColor(Chat::kChipText);
    label->SetFontStyle(UI::Text::FontStyle::Bold);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetResizeTextForBestFit(true);
    label->SetBestFitRange(22, 34);
    // The label must not catch the finger, since the button is on the object behind it.
    label->SetRaycastTarget(false);
    chip->question = label;
    button->OnPress(chip, &QuestionItemView::DoAction);
    return go;
}

GameObject* ResetTemplate(GameObject* parent) {
    constexpr Vector2 size{340, QuestionItemView::kHeight};
    ButtonBase* button = PrefabKit::Pressable("buttonResetChat", parent, {0, 0}, size, Kit::kOrange, "Start again", 36);
    // Placed a second time, now anchored to the left middle as the chips are, so that it can stand
    // in the same row.
    UI::Factory::Place(button->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, size);
    // A radius of half the height rounds the ends fully.
    button->GetComponent<UI::Image>()->SetSprite(ChatArt::RoundedBox(size, size.y / 2));
    return button->gameObject();
}

// Needs screen->chat, which Column sets: the status line is handed to it without a test, so Column
// has to run first.
void Header(ChatUI* screen, GameObject* page) {
    UI::Image* bar = Block("Header", page, {kWidth / 2, kHeaderY}, {kWidth, kHeaderHeight}, Kit::kHeader);
    GameObject* header = bar->gameObject();
    const float mid = kHeaderHeight / 2;
    // This button and the two call buttons are only stored in the screen; the "Later" button is
    // the one that gets its handler here.
    screen->back = RoundButton("back", header, {80, mid}, 116, Kit::kPanel, "<", 64);
    // 148 against the icon's 136 leaves a white rim of 6 units around it.
    Block("Ring", header, {215, mid}, {148, 148}, Color::white())->SetSprite(PrefabKit::Disc(256));
    screen->icon = Block("icon", header, {215, mid}, {136, 136}, Color::white());
    screen->icon->SetSprite({});
    screen->icon->SetPreserveAspect(true);
    // The box runs from x 300 to 620, between the ring, which ends at 289, and the next button,
    // which begins at 644. A long name shrinks instead of spilling over.
    screen->textName =
        Label("textName", header, "", {460, mid + 26}, {320, 70}, 46, Kit::kTitle, true, UI::TextAnchor::MiddleLeft);
    screen->textName->SetResizeTextForBestFit(true);
    screen->textName->SetBestFitRange(28, 46);
    UI::Text* status = Label("status", header, "is typing...", {460, mid - 36}, {320, 46}, 30, Kit::kSubtitle, false,
                             UI::TextAnchor::MiddleLeft);
    // Hidden at first. The view gets the object itself, so it can switch the line on and off.
    status->gameObject()->SetActive(false);
    screen->chat->status = status->gameObject();
    ButtonBase* later = RoundButton("OpenRequestScene", header, {702, mid}, 116, Kit::kOrange, "", 0);
    // The word is added separately, because it needs a font of its own and RoundButton was given
    // no glyph.
    Label("Glyph", later->gameObject(), "Later", {58, 58}, {116, 116}, 30, Color::white());
    later->OnPress(screen, &ChatUI::OpenRequestScene);
    screen->btnCall = RoundButton("btnCall", header, {836, mid}, 116, Chat::kCall, "\u260E", 64);
    screen->btnVideo = RoundButton("btnVideo", header, {970, mid}, 116, Chat::kCall, "", 0);
    CameraGlyph(screen->btnVideo->gameObject(), {58, 58});
}

void Column(ChatUI* screen, GameObject* page) {
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView("Messages", page, true);
    UI::Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {kWidth / 2, (kColumnBottom + kColumnTop) / 2},
                       {kWidth, kColumnTop - kColumnBottom});
    scroll->horizontal = false;
    GameObject* content = scroll->content()->gameObject();
    auto* column = content->AddComponent<UI::VerticalLayoutGroup>();
    // The side padding is the one Row subtracts from its width. No spacing is set, as each row
    // already carries its gap in its height.
    column->padding = {kColumnPadding, kColumnPadding, 24, 24};
    column->childAlignment = UI::TextAnchor::UpperCenter;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    // Heights stay as the rows set them, so a bubble that ChatItem::Resize made taller keeps its
    // height; only the widths are stretched.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    // The content grows with the sum of its rows, which gives the scroll view something to scroll.
    content->AddComponent<UI::ContentSizeFitter>()->verticalFit = UI::ContentSizeFitter::FitMode::PreferredSize;
    auto* view = scroll->gameObject()->AddComponent<ChatView>();
    view->container = scroll->content();
    view->_scrollRect = scroll;
    view->vertical = column;
    view->prefabMess = std::make_shared<Engine::Prefab>("ChatItem", BubbleTemplate);
    // One-line and longer messages share the same template, because ChatItem fits the size to the
    // text.
    view->prefabMessOneLine = view->prefabMess;
    view->prefabWaiting = std::make_shared<Engine::Prefab>("ChatTyping", TypingTemplate);
    view->prefabImage = std::make_shared<Engine::Prefab>("ChatImage", PictureTemplate);
    // Header relies on this being set.
    screen->chat = view;
}

void Chips(ChatUI* screen, GameObject* page) {
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView("Questions", page, false);
    UI::Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {kWidth / 2, kChipRowY}, {kWidth, kChipRowHeight});
    scroll->vertical = false;
    GameObject* content = scroll->content()->gameObject();
    auto* row = content->AddComponent<UI::HorizontalLayoutGroup>();
    row->padding = {24, 24, 0, 0};
    row->spacing = 16;
    row->childAlignment = UI::TextAnchor::MiddleLeft;
    // Each chip keeps its own width and height; the row only puts them side by side, 16 apart.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The content becomes as wide as its chips together, so the row scrolls sideways once they no
    // longer fit.
    content->AddComponent<UI::ContentSizeFitter>()->horizontalFit = UI::ContentSizeFitter::FitMode::PreferredSize;
    auto* questions = scroll->gameObject()->AddComponent<QuestionView>();
    questions->container = scroll->content();
    questions->scrollbar = scroll;
    questions->questionItemView = std::make_shared<Engine::Prefab>("QuestionItem", ChipTemplate);
    questions->resetPrefab = std::make_shared<Engine::Prefab>("ResetChat", ResetTemplate);
    // The scene's own reset button stays hidden; the row shows copies of it.
    GameObject* sceneReset = ResetTemplate(scroll->gameObject());
    sceneReset->SetActive(false);
    questions->buttonResetChat = sceneReset->GetComponent<ButtonBase>();
    // InputBar reads this to pass on the text field, so Chips has to come before it.
    screen->question = questions;
}

void InputBar(ChatUI* screen, GameObject* page) {
    Block("InputBar", page, {kWidth / 2, kInputBarY}, {kWidth, kInputBarHeight}, Kit::kHeader);
    // The button's face is drawn with three small blocks, a frame with a sun and a hill, in place
    // of a glyph.
    ButtonBase* picture = RoundButton("SendImage", page, {80, kInputBarY}, 110, Kit::kPanel, "", 0);
    Block("Frame", picture->gameObject(), {55, 55}, {56, 44}, Color::white())
        ->SetSprite(ChatArt::RoundedBox({56, 44}, 8));
    Block("Sun", picture->gameObject(), {68, 62}, {14, 14}, Kit::kTitle)->SetSprite(PrefabKit::Disc(64));
    Block("Hill", picture->gameObject(), {50, 46}, {30, 14}, Kit::kGreen);
    picture->OnPress(screen, &ChatUI::AskForPicture);

    constexpr Vector2 fieldSize{700, 110};
    UI::InputField* field = UI::Factory::CreateInputField("message", page, 36);
    // The field spans x 150 to 850, between the picture button, which ends at 135, and the send
    // button, which begins at 900.
    UI::Factory::Place(field->gameObject(), {0, 0}, {0, 0}, {500, kInputBarY}, fieldSize);
    auto* background = field->GetComponent<UI::Image>();
    background->SetColor(Color::white());
    background->SetSprite(ChatArt::RoundedBox(fieldSize, fieldSize.y / 2));
    UI::Text* text = field->textComponent();
    auto* textRect = UI::RectTransform::Of(text->gameObject());
    // The same insets as the hint below, so that typed text begins where the hint stood.
    textRect->SetOffsetMin({40, 8});
    textRect->SetOffsetMax({-40, -8});
    text->SetColor(Kit::kInk);
    text->SetAlignment(UI::TextAnchor::MiddleLeft);
    UI::Text* hint = UI::Factory::CreateText("Placeholder", field->gameObject(), "Type a message...", 36);
    UI::Factory::Stretch(hint->gameObject());
    auto* hintRect = UI::RectTransform::Of(hint->gameObject());
    hintRect->SetOffsetMin({40, 8});
    hintRect->SetOffsetMax({-40, -8});
    hint->SetColor(Color(0.55f, 0.52f, 0.66f, 1));
    hint->SetAlignment(UI::TextAnchor::MiddleLeft);
    // A tap on the hint has to reach the field behind it.
    hint->SetRaycastTarget(false);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(ChatUI::kMessageLimit);
    screen->message = field;
    // Gives the question row access to the same text field. The test skips this when no question
    // row has been built.
    if (screen->question) screen->question->message = field;

    screen->send = RoundButton("send", page, {960, kInputBarY}, 120, Kit::kBlue, "\u27A4", 56);
}

void ZoomView(ChatUI* screen, GameObject* page) {
    // As large as the page and made last, so while it is open it lies over everything else there
    // and takes the taps.
    ButtonBase* overlay = PrefabKit::Pressable("zoomImage", page, {kWidth / 2, kHeight / 2}, {kWidth, kHeight},
                                               Color(0.03f, 0.02f, 0.10f, 0.92f));
    // The middle of the area above the ad strip, so the picture is centred in the part that stays
    // visible.
    const float middle = (kAdsHeight + kHeight) / 2;
    // Raised by 40 to leave more room for the hint below.
    UI::Image* picture = Block("Picture", overlay->gameObject(), {kWidth / 2, middle + 40}, {900, 900}, Color::white());
    picture->SetPreserveAspect(true);
    Label("Hint", overlay->gameObject(), "Tap to close", {kWidth / 2, kAdsHeight + 60}, {800, 70}, 40, Kit::kSubtitle,
          false);
    overlay->OnPress(screen, &ChatUI::CloseZoom);
    // Closed until the chat opens it; CloseZoom is the handler for a tap anywhere on it.
    overlay->gameObject()->SetActive(false);
    screen->zoomImage = overlay->gameObject();
}

}  // namespace

// Stars and portrait come first and so lie behind everything. The helpers follow in an order they
// depend on: Column before Header, Chips before InputBar, and ZoomView last to be on top.
ChatUI* Build(GameObject* hud) {
    GameObject* page = PrefabKit::Page("Chat", hud);
    Stars(page, kColumnBottom, kHeight);
    // Fills exactly the area of the message column, at an alpha of 0.22 so that the bubbles stay
    // readable over it. No sprite is set here.
    UI::Image* portrait = Block("background", page, {kWidth / 2, (kColumnBottom + kColumnTop) / 2},
                                {kWidth, kColumnTop - kColumnBottom}, Color(1, 1, 1, 0.22f));
    portrait->SetPreserveAspect(true);
    auto* screen = page->AddComponent<ChatUI>();
    PrefabKit::AttachGroup(screen);
    screen->background = portrait;
    Column(screen, page);
    Header(screen, page);
    Chips(screen, page);
    InputBar(screen, page);
    ZoomView(screen, page);
    return screen;
}

SpawnPopUpMess* BuildPopup(GameObject* hud) {
    constexpr Vector2 cardSize{1000, 230};
    // The rest points are only places: kept inactive, they draw nothing and take no finger.
    GameObject* points = UI::Factory::CreateUIObject("PopUpMessagePoints", hud);
    UI::Factory::Stretch(points);
    points->SetActive(false);
    GameObject* spawn = UI::Factory::CreateUIObject("spawnPoint", points);
    // The centre is at 1920 - 115 - 40 = 1765, so the card's upper edge rests 40 below the top of
    // the screen.
    UI::Factory::Place(spawn, {0, 0}, {0, 0}, {kWidth / 2, kHeight - cardSize.y / 2 - 40}, cardSize);
    GameObject* gone = UI::Factory::CreateUIObject("closePoint", points);
    // The centre is at 1920 + 230 = 2150. Even with the tilt of 6 degrees, which lowers one corner
    // by about 52, the card is wholly above the screen.
    UI::Factory::Place(gone, {0, 0}, {0, 0}, {kWidth / 2, kHeight + cardSize.y}, cardSize);
    UI::RectTransform::Of(gone)->SetLocalRotation(-6);

    GameObject* card = UI::Factory::CreateUIObject("PopUpMessage", hud);
    // Starts at the place and tilt of closePoint, so it is out of sight until it is moved.
    UI::Factory::Place(card, {0, 0}, {0, 0}, {kWidth / 2, kHeight + cardSize.y}, cardSize);
    UI::RectTransform::Of(card)->SetLocalRotation(-6);
    auto* group = card->AddComponent<UI::CanvasGroup>();
    // The button fills the whole card, so a tap anywhere on it accepts. The later pieces are its
    // children and move with it.
    ButtonBase* accept =
        PrefabKit::Pressable("acceptButton", card, cardSize * 0.5f, cardSize, Color(0.98f, 0.97f, 1, 1));
    accept->GetComponent<UI::Image>()->SetSprite(ChatArt::RoundedBox(cardSize, 48));
    GameObject* face = accept->gameObject();
    Block("Ring", face, {125, cardSize.y / 2}, {176, 176}, Kit::kPanel)->SetSprite(PrefabKit::Disc(256));
    UI::Image* avatar = Block("avatar", face, {125, cardSize.y / 2}, {164, 164}, Color::white());
    avatar->SetPreserveAspect(true);
    UI::Text* name =
        Label("textName", face, "", {600, 178}, {720, 56}, 40, Kit::kPanel, true, UI::TextAnchor::MiddleLeft);
    Label("New", face, "new message", {880, 178}, {200, 44}, 26, Kit::kBlue, false, UI::TextAnchor::MiddleRight);
    UI::Text* line =
        Label("textMess", face, "", {600, 88}, {720, 110}, 34, Kit::kInk, false, UI::TextAnchor::UpperLeft);
    // The message box is 110 high; lines that do not fit are cut off instead of running out of the
    // card.
    line->SetVerticalOverflow(UI::Text::VerticalWrapMode::Truncate);

    auto* popup = card->AddComponent<SpawnPopUpMess>();
    popup->Group = group;
    popup->acceptButton = accept;
    popup->avatar = avatar;
    popup->textName = name;
    popup->textMess = line;
    // The points hang under a parent stretched over the hub and use the card's anchors, so their
    // positions can be applied to the card unchanged.
    popup->spawnPoint = UI::RectTransform::Of(spawn);
    popup->closePoint = UI::RectTransform::Of(gone);
    return popup;
}

}  // namespace ChatPrefab
