/*
 * Builds the waiting page and fills in the references that WaitingUI works through. The order of
 * creation is the order of drawing: track, ring, white disc and picture share one centre, and each
 * later one lies over those before it.
 */
#include "calls/waiting/WaitingPrefab.h"

#include "calls/waiting/WaitingUI.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"

namespace WaitingPrefab {

using namespace PrefabKit;
using Engine::Color;

WaitingUI* Build(Engine::GameObject* hud) {
    Engine::GameObject* page = Page("Wait", hud);
    auto* screen = page->AddComponent<WaitingUI>();
    AttachGroup(screen);

    Block("Header", page, {540, 1785}, {1080, 270}, Palette::kHeader);
    screen->title = Label("title", page, "Call", {540, 1800}, {1000, 130}, 88, Palette::kTitle);
    screen->textCountDown =
        Label("textCountDown", page, "Countdown to call", {540, 1560}, {1000, 80}, 50, Palette::kSubtitle, false);

    // The circle: a dim track, the ring that fills clockwise from the top, and the picture.
    constexpr Engine::Vector2 kCentre{540, 1080};
    Block("Track", page, kCentre, {640, 640}, Color(1, 1, 1, 0.12f))->SetSprite(Disc(512, 0.84f));
    // Same place, size and disc as the track, so that the filled part covers the track exactly.
    UI::Image* circle = Block("Circle", page, kCentre, {640, 640}, Palette::kOrange);
    circle->SetSprite(Disc(512, 0.84f));
    circle->SetType(UI::Image::Type::Filled);
    circle->SetFillMethod(UI::Image::FillMethod::Radial360);
    circle->SetFillOrigin(2);  // the top
    circle->SetFillClockwise(true);
    // Empty until the countdown runs; WaitingUI::Update raises it towards 1.
    circle->SetFillAmount(0);
    screen->Circle = circle;
    // Smaller than the 640 ring and larger than the 420 picture, which leaves a white rim between
    // the two.
    Block("AvatarBG", page, kCentre, {500, 500}, Color(1, 1, 1, 0.9f))->SetSprite(Disc(512));
    UI::Image* avatar = Block("avatar", page, kCentre, {420, 420}, Color::white());
    avatar->SetPreserveAspect(true);
    screen->avatar = avatar;

    screen->timeText = Label("timeText", page, "00:00", {540, 610}, {800, 200}, 150, Color::white());
    Label("Hint", page, "Get ready... the phone will ring!", {540, 470}, {1000, 70}, 42, Palette::kSubtitle, false);

    ButtonBase* back = Pressable("btnBack", page, {540, 250}, {420, 140}, Palette::kPanel, "Back");
    // The listener keeps a Ref and tests it, so a press that arrives after the screen is destroyed
    // does nothing.
    Engine::Ref<WaitingUI> self(screen);
    back->AddListener(
        [self] {
            if (self) self->PhysicalBack();
        },
        true);
    return screen;
}

}  // namespace WaitingPrefab
