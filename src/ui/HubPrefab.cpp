/*
 * Puts together the object tree of the hub and hands every screen to the HUD component. Build
 * first lets Refuse check the features, then makes home, takes each other screen from its builder
 * or from Placeholder, and adds the notice, the bottom bar and the ad frame. The HUD component is
 * added after them, and the wiring steps run at the very end, when its fields are filled. kScreens
 * feeds both the names Refuse accepts and the placeholder titles, so a new screen needs an entry
 * there and its own lines in Build.
 */
#include "ui/HubPrefab.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/AdSlotFrame.h"
#include "ui/ButtonBase.h"
#include "ui/DownloadWaiting.h"
#include "ui/HUD.h"
#include "ui/HomePrefab.h"
#include "ui/HomeUI.h"
#include "ui/PrefabKit.h"
#include "ui/UIBase.h"

namespace HubPrefab {

// Marks the screens that are still the hub's placeholder.
class PlaceholderMark : public Engine::Component {
    // Holds no data: its presence on the object is all that IsPlaceholder looks for.
    ENGINE_TYPE("HubPrefab.PlaceholderMark")
};

// A null screen counts as a placeholder, so a HUD field that was never filled can be passed; the
// null test has to come first.
bool IsPlaceholder(const UIBase* screen) {
    return !screen || screen->gameObject()->GetComponent<PlaceholderMark>() != nullptr;
}

namespace {

using Engine::Color;
using Engine::GameObject;

UI::Text* Label(GameObject* parent, const std::string& text, Engine::Vector2 centre, Engine::Vector2 size,
                int fontSize) {
    UI::Text* label = UI::Factory::CreateText("Label", parent, text, fontSize);
    UI::Factory::Place(label->gameObject(), {0, 0}, {0, 0}, centre, size);
    label->SetColor(Color::white());
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    // Keeps the text out of hit testing, so a touch on the words lands on the picture beneath
    // them.
    label->SetRaycastTarget(false);
    return label;
}

// A screen still to come: its name as a title and a back button that hands the key to it.
UIBase* Placeholder(GameObject* hud, const std::string& name, const std::string& title) {
    GameObject* go = UI::Factory::CreateUIObject(name, hud);
    go->AddComponent<PlaceholderMark>();
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    // The page stays an active object from the start; alpha 0 and letting touches through are what
    // keep it unseen and out of the way.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    go->AddComponent<UI::Image>()->SetColor(Color(0.12f, 0.10f, 0.28f, 1));
    auto* screen = go->AddComponent<UIBase>();
    screen->Group = group;
    Label(go, title, {540, 1100}, {1000, 140}, 72)->SetFontStyle(UI::Text::FontStyle::Bold);
    Label(go, "Coming soon", {540, 960}, {1000, 80}, 44);
    UI::Image* back = UI::Factory::CreateImage("btnBack", go);
    UI::Factory::Place(back->gameObject(), {0, 0}, {0, 0}, {540, 700}, {420, 140});
    back->SetColor(Color(0.18f, 0.74f, 0.44f, 1));
    // Positions inside the button count from its own lower-left corner: {210, 70} is half of 420
    // by 140, the middle.
    Label(back->gameObject(), "Back", {210, 70}, {420, 140}, 52);
    auto* button = back->gameObject()->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;
    button->OnPress(screen, &UIBase::PhysicalBack);
    return screen;
}

DownloadWaiting* Notice(GameObject* hud) {
    UI::Image* backdrop = UI::Factory::CreateImage("DownloadingWaiting", hud);
    UI::Factory::Stretch(backdrop->gameObject());
    backdrop->SetColor(Color(0, 0, 0, 0.55f));
    UI::Image* card = UI::Factory::CreateImage("Card", backdrop->gameObject());
    UI::Factory::Place(card->gameObject(), {0, 0}, {0, 0}, {540, 960}, {900, 260});
    card->SetColor(Color(0.22f, 0.18f, 0.44f, 1));
    auto* notice = backdrop->gameObject()->AddComponent<DownloadWaiting>();
    // The card is 260 high: the sentence spans 95 to 245 and the track below it 38 to 82.
    notice->waitingText = Label(card->gameObject(), DownloadWaiting::kSentence, {450, 170}, {860, 150}, 46);
    // The progress of a tracked download, and the way to try again when it failed.
    UI::Image* track = UI::Factory::CreateImage("progressPanel", card->gameObject());
    UI::Factory::Place(track->gameObject(), {0, 0}, {0, 0}, {450, 60}, {760, 44});
    track->SetColor(Color(0.15f, 0.10f, 0.30f, 1));
    track->SetRaycastTarget(false);
    UI::Image* bar = UI::Factory::CreateImage("progressBar", track->gameObject());
    UI::Factory::Stretch(bar->gameObject());
    bar->SetColor(Color(0.18f, 0.74f, 0.44f, 1));
    // The bar keeps the track's full size and only the filled share is drawn: an amount of 0.5
    // shows 380 of the 760 units.
    bar->SetType(UI::Image::Type::Filled);
    bar->SetFillMethod(UI::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0);
    bar->SetRaycastTarget(false);
    track->gameObject()->SetActive(false);
    // Shares its centre with the track, so the two would overlap if both were shown; both start
    // switched off.
    ButtonBase* retry = PrefabKit::Pressable("Retry", card->gameObject(), {450, 60}, {360, 90},
                                             Color(0.18f, 0.74f, 0.44f, 1), "Try again", 44);
    retry->gameObject()->SetActive(false);
    notice->progressPanel = track->gameObject();
    notice->progressBar = bar;
    notice->retryButton = retry->gameObject();
    // The listener tests this Ref before calling Retry; a captured raw pointer could not tell
    // whether the notice still exists.
    Engine::Ref<DownloadWaiting> self(notice);
    retry->AddListener(
        [self] {
            if (self) self->Retry();
        },
        true);
    // A tap beside the card sends the notice away; the download goes on.
    auto* away = backdrop->gameObject()->AddComponent<ButtonBase>();
    away->IgnoreInternet = false;
    away->clickScale = 1;
    away->AddListener(
        [] {
            // The HUD is looked up at the tap and not captured, because Build adds it only after
            // this notice is made.
            if (HUD* hud = HUD::Instance()) hud->ClickDownloadingWaiting();
        },
        true);
    card->SetRaycastTarget(true);
    // Hidden by switching the whole object off, unlike the placeholders, which stay active at
    // alpha 0.
    backdrop->gameObject()->SetActive(false);
    return notice;
}

// The screens of the hub after home, with the titles their placeholders show.
struct ScreenPlace {
    const char* name;
    const char* title;
};
// ScreenNames returns these names in this order after Home, and Build makes its screens in the
// same order by hand.
constexpr ScreenPlace kScreens[] = {
    {"Call", "Incoming call"},
    {"Chat", "Chat"},
    {"Request", "Call request"},
    {"MyVideo", "My videos"},
    {"Wait", "Waiting for the call"},
    {"Delete", "Delete video"},
    {"OtherCharacter", "Who will call?"},
    {"ChatCharacter", "Who will chat?"},
    {"ScreenCalling", "On the call"},
    {"Sound", "Prank sounds"},
    {"SoundScreen", "Sound player"},
    {"KnockDoorScreen", "Knock knock"},
};

// Build asks only for names written in its own code, so a name missing from the table is a
// programming error and throws instead of giving an empty title.
const char* TitleOf(const std::string& name) {
    for (const ScreenPlace& place : kScreens)
        if (name == place.name) return place.title;
    throw std::logic_error("the hub has no screen " + name);
}

}  // namespace

// The list is made at the first call and kept, so the returned reference stays valid. Home has its
// own builder and no title in kScreens, so it is put in front here.
const std::vector<std::string>& ScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{"Home"};
        for (const ScreenPlace& place : kScreens) all.emplace_back(place.name);
        return all;
    }();
    return names;
}

// Reports only the first bad entry, in the map's alphabetical order. A builder under "Chta" gets
// the message that lists the valid names, a valid name with an empty function gets the one about
// the builder, and no features at all pass.
std::string Refuse(const Features& features) {
    const std::vector<std::string>& known = ScreenNames();
    for (const auto& [name, builder] : features.screens) {
        bool buildable = name != "Home" && std::find(known.begin(), known.end(), name) != known.end();
        if (buildable && builder) continue;
        if (buildable) return "the hub screen '" + name + "' has no builder";
        std::string list;
        // Starts at 1 to leave out Home, which a feature cannot replace.
        for (size_t i = 1; i < known.size(); ++i) list += (i > 1 ? ", " : "") + known[i];
        return "no hub screen is named '" + name + "' (a feature can build " + list + ")";
    }
    return {};
}

HUD* Build(GameObject* canvas, const Features& features) {
    if (std::string refused = Refuse(features); !refused.empty()) throw std::logic_error(refused);
    Engine::BuildScope scope;
    GameObject* hudObject = UI::Factory::CreateUIObject("HUD", canvas);
    UI::Factory::Stretch(hudObject);
    HomeUI* home = HomePrefab::Build(hudObject);
    // Refuse has already turned away empty builders, so the call itself is sound; a builder that
    // returns null shows only once it has run, hence the second test.
    auto screen = [&](const std::string& name) {
        auto builder = features.screens.find(name);
        if (builder == features.screens.end()) return Placeholder(hudObject, name, TitleOf(name));
        UIBase* built = builder->second(hudObject);
        if (!built) throw std::logic_error("the builder of the hub screen " + name + " made nothing");
        return built;
    };
    UIBase* call = screen("Call");
    UIBase* chat = screen("Chat");
    UIBase* request = screen("Request");
    UIBase* myVideo = screen("MyVideo");
    UIBase* wait = screen("Wait");
    UIBase* deleteScreen = screen("Delete");
    UIBase* otherCharacter = screen("OtherCharacter");
    UIBase* chatCharacter = screen("ChatCharacter");
    UIBase* screenCalling = screen("ScreenCalling");
    UIBase* sound = screen("Sound");
    UIBase* soundScreen = screen("SoundScreen");
    UIBase* knockDoor = screen("KnockDoorScreen");
    DownloadWaiting* notice = Notice(hudObject);
    // Home is drawn above the placeholders until something else opens.
    home->gameObject()->SetAsLastSibling();

    // Drawn over every screen of the hub; the full-screen features hide it through the bus.
    Engine::GameObject* bar = HomePrefab::BuildBottomBar(canvas);
    HomePrefab::CoverBarWithSettings(home, bar);
    // The hub and its bar stand above the bottom ad slot whenever an ad may show there.
    AdSlotFrame* frame = AdSlotFrame::Create(canvas);
    // The bar hangs under the canvas, outside the hub object, so framing the hub does not cover it
    // and each is framed separately.
    frame->Frame(hudObject);
    frame->Frame(bar);
    frame->Refresh();

    // The hub is made last: it opens the home screen when it wakes.
    auto* hud = hudObject->AddComponent<HUD>();
    hud->Home = home;
    hud->Call = call;
    hud->Chat = chat;
    hud->Request = request;
    hud->MyVideo = myVideo;
    hud->Wait = wait;
    hud->Delete = deleteScreen;
    hud->OtherCharacter = otherCharacter;
    hud->ChatCharacter = chatCharacter;
    hud->ScreenCalling = screenCalling;
    hud->Sound = sound;
    hud->SoundScreen = soundScreen;
    hud->KnockDoorScreen = knockDoor;
    hud->DownloadingWaiting = notice;
    // The steps run in the order given and may read any screen, as every field above is set by
    // now. Each must hold a callable, since Refuse looks only at the screens.
    for (const auto& wire : features.wiring) wire(*hud);
    return hud;
}

}  // namespace HubPrefab
