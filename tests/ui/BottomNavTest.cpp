// The bottom tab bar: the selected tab, the "new" marks in the settings store, and hiding and
// showing on the bus.

#include <any>
#include <string>
#include <vector>

#include "core/framework/EventDispatcher.h"
#include "platform/gui/Button.h"
#include "platform/gui/EventSystem.h"
#include "platform/tween/Tweens.h"
#include "ui/BottomNav.h"
#include "ui/BottomNavButton.h"
#include "ui/BottomNavControl.h"
#include "ui/UITestScene.h"

using Engine::GameObject;

namespace {

// Builds a bar of tabs around a real tab control and checks how the current tab, the stored marks
// and the event bus decide what each tab shows. The control lives in the fixture and starts on the
// first frame, so tests run a frame before they build the bar. Taps and bus events then change the
// control's current tab, the store and the images, and each mode change is recorded for
// comparison. The handles kept per tab let the tests read its images and animation directly.
struct Tab {
    BottomNavButton* nav;
    UI::Image* icon;
    UI::Image* noti;
    UI::Image* decor;
    UI::Image* background;
    Tween::TweenAnimation* iconAnimation;
};

// Dots and decors are shown and hidden by their alpha, so this is how the tests tell whether one
// is visible.
float Alpha(const UI::Image* image) { return image->color().a; }

class BottomNavTest : public UITestScene {
protected:
    BottomNavTest() {
        control = GameObject::Create("BottomNavControl")->AddComponent<BottomNavControl>();
        // The event must carry an int, since any_cast throws on any other type. Modes are kept in
        // posting order, so the last entry is the newest.
        EventDispatcher::Instance()->RegisterListener(
            EventID::ChangeGameMode, [this](const std::any& mode) { modes.push_back(std::any_cast<int>(mode)); });
    }

    // The bar along the bottom with one tab per key word, ids as given, as the prefab has it:
    // every dot hidden, every decor shown.
    void MakeBar(const std::vector<std::pair<std::string, int>>& tabs) {
        Engine::BuildScope scope;
        GameObject* barObject = UI::Factory::CreateUIObject("BottomNav", root);
        UI::Factory::Place(barObject, {0, 0}, {1, 0}, {0, 100}, {0, 200});
        auto* group = barObject->AddComponent<UI::CanvasGroup>();
        bar = barObject->AddComponent<BottomNav>();
        bar->cvGroup = group;
        std::vector<Engine::Ref<BottomNavButton>> navs;
        // Tabs are 200 wide and 250 apart, which leaves a gap of 50 so that a tap on one cannot
        // land on its neighbour.
        float x = 150;
        for (const auto& [word, id] : tabs) {
            UI::Button* button = UI::Factory::CreateButton(word, barObject);
            UI::Factory::Place(button->gameObject(), {0, 0}, {0, 0}, {x, 100}, {200, 180});
            x += 250;
            Tab tab;
            tab.background = button->GetComponent<UI::Image>();
            tab.icon = UI::Factory::CreateImage("imgIcon", button->gameObject());
            tab.noti = UI::Factory::CreateImage("imgNoti", button->gameObject());
            tab.decor = UI::Factory::CreateImage("imageDecor", button->gameObject());
            // The images lie over the button, so they must let touches through for a tap to reach
            // it.
            for (UI::Image* part : {tab.icon, tab.noti, tab.decor}) part->SetRaycastTarget(false);
            tab.noti->SetColor({1, 0, 0, 0});
            tab.iconAnimation = BottomNavButton::AddIconBounce(tab.icon->gameObject(), 1.2f);
            tab.nav = button->gameObject()->AddComponent<BottomNavButton>();
            // The word is also the stem of the tab's store keys: "letter" gives "letter" and
            // "letternoti".
            tab.nav->sceneName = word;
            tab.nav->button = button;
            tab.nav->normalIcon = normalIcon;
            tab.nav->SetParts({id, tab.icon, tab.noti, tab.background, tab.iconAnimation, tab.decor});
            navs.emplace_back(tab.nav);
            // The parameter hides the member of the same name, hence the explicit this.
            this->tabs.push_back(tab);
        }
        // Handed over only once every tab has all its parts.
        bar->SetButtons(navs);
    }

    BottomNavControl* control = nullptr;
    BottomNav* bar = nullptr;
    std::vector<Tab> tabs;
    std::vector<int> modes;
    // Given to every tab as its unselected icon, so a test can recognise a tab that has gone back
    // to normal.
    UI::Sprite normalIcon{std::make_shared<Engine::Texture>(4, 4), "normalIcon"};
};

TEST_F(BottomNavTest, TheCurrentTabStartsPressedAndUnopenedTabsAreMarkedNew) {
    Frame();  // the control starts first: the game tab is marked as seen
    control->SetCurrent(1);
    MakeBar({{"call", 0}, {"letter", 1}, {"game", 2}, {"gift", 3}});
    RunFor(0.3);
    const Tab &call = tabs[0], &letter = tabs[1], &game = tabs[2], &gift = tabs[3];

    EXPECT_TRUE(letter.nav->clicked);
    EXPECT_EQ(UI::EventSystem::current()->currentSelectedGameObject(), letter.nav->gameObject());
    EXPECT_EQ(letter.background->color(), BottomNavButton::kSelectedColor);
    EXPECT_EQ(Alpha(letter.decor), 1.0f);
    // Being current when the bar appears is enough to mark a tab as seen; no tap is needed.
    EXPECT_EQ(store.GetInt("letternoti"), 1);
    EXPECT_FALSE(letter.iconAnimation->IsPlaying());
    // Stops here if nothing was recorded, because back() needs a non-empty vector.
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back(), 1);

    EXPECT_EQ(Alpha(gift.noti), 1.0f) << "an unopened tab shows the dot";
    EXPECT_TRUE(gift.iconAnimation->IsPlaying());
    EXPECT_EQ(Alpha(gift.decor), 0.0f);
    EXPECT_FALSE(gift.nav->clicked);

    EXPECT_EQ(Alpha(game.noti), 0.0f) << "the control marked the game tab as seen";
    // The control's start writes both "gamenoti" and "game", so this tab has neither a dot nor a
    // bouncing icon although nobody opened it.
    EXPECT_FALSE(game.iconAnimation->IsPlaying());

    // Tab 0's dot stays hidden because of its id and not because of a stored mark: no mark exists.
    EXPECT_FALSE(store.HasKey("callnoti"));
    EXPECT_EQ(Alpha(call.noti), 0.0f) << "tab 0 never shows the dot";
    EXPECT_FALSE(call.iconAnimation->IsPlaying());
}

TEST_F(BottomNavTest, TabZeroNeverShowsTheDot) {
    // The control has to start before its current tab is set and the bar is built.
    Frame();
    control->SetCurrent(1);
    MakeBar({{"call", 0}, {"letter", 1}});
    RunFor(0.3);
    const Tab &call = tabs[0], &letter = tabs[1];
    // Deselecting, showing the bar and playing the animations all leave tab 0's dot hidden.
    driver.Tap(letter.nav->gameObject());
    EventDispatcher::Instance()->PostEvent(EventID::ShowBottmNav);
    driver.Tap(letter.nav->gameObject());
    bar->PlayButtonAnimation();
    RunFor(0.3);
    EXPECT_FALSE(store.HasKey("callnoti"));
    EXPECT_EQ(Alpha(call.noti), 0.0f);
    EXPECT_FALSE(call.iconAnimation->IsPlaying());
}

TEST_F(BottomNavTest, TappingATabMakesItCurrentAndSeen) {
    Frame();
    MakeBar({{"call", 0}, {"letter", 1}});
    RunFor(0.3);
    const Tab &call = tabs[0], &letter = tabs[1];
    ASSERT_EQ(Alpha(letter.noti), 1.0f);
    ASSERT_TRUE(letter.iconAnimation->IsPlaying());
    // Drops the modes posted while the bar was built, so that what follows comes from the tap.
    modes.clear();

    ASSERT_TRUE(driver.Tap(letter.nav->gameObject()));
    RunFor(0.2);
    EXPECT_EQ(control->GetCurrent(), 1);
    EXPECT_EQ(store.GetInt("letternoti"), 1);
    // The two keys have separate jobs: "letternoti" keeps the dot away, while the missing "letter"
    // lets the icon bounce again once the tab is deselected, as the end of this test shows.
    EXPECT_FALSE(store.HasKey("letter")) << "only the dot's mark is written";
    EXPECT_EQ(modes.back(), 1);
    EXPECT_TRUE(letter.nav->clicked);
    EXPECT_EQ(Alpha(letter.noti), 0.0f);
    EXPECT_EQ(Alpha(letter.decor), 1.0f);
    EXPECT_FALSE(letter.iconAnimation->IsPlaying());
    EXPECT_EQ(letter.icon->color(), Engine::Color::white());
    EXPECT_EQ(letter.background->color(), BottomNavButton::kSelectedColor);

    EXPECT_FALSE(call.nav->clicked);
    EXPECT_EQ(call.background->color(), BottomNavButton::kNormalColor);
    EXPECT_EQ(Alpha(call.decor), 0.0f);
    // A deselected tab gets its normal icon back along with the normal background.
    EXPECT_EQ(call.icon->sprite(), normalIcon);

    // Selected again later (the bar shown), an already opened tab stays without its dot.
    ASSERT_TRUE(driver.Tap(call.nav->gameObject()));
    RunFor(0.2);
    EXPECT_EQ(Alpha(letter.noti), 0.0f);
    EXPECT_TRUE(letter.iconAnimation->IsPlaying()) << "no key 'letter' and no longer clicked";
}

TEST_F(BottomNavTest, TheBusHidesAndShowsTheBar) {
    Frame();
    control->SetCurrent(1);
    MakeBar({{"call", 0}, {"letter", 1}});
    RunFor(0.3);
    auto* group = bar->cvGroup.Get();

    EventDispatcher::Instance()->PostEvent(EventID::HideBottomNav);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "Hide"));
    // No frame runs between the post and this check: the listeners act during PostEvent itself.
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(driver.Tap(tabs[0].nav->gameObject())) << "a hidden bar cannot be tapped";
    // The refused tap must not have moved the control off tab 1.
    EXPECT_EQ(control->GetCurrent(), 1);

    // Emptied so that the later comparison can demand exactly one mode change from showing the
    // bar.
    modes.clear();
    EventDispatcher::Instance()->PostEvent(EventID::ShowBottmNav);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "Show"));
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    // The tab the user was on comes back selected with its panel, so the bar and the panel
    // agree after any way back.
    EXPECT_EQ(UI::EventSystem::current()->currentSelectedGameObject(), tabs[1].nav->gameObject());
    EXPECT_EQ(modes, std::vector<int>{1}) << "selecting the current tab shows its panel";
    EXPECT_EQ(control->GetCurrent(), 1);
}

TEST_F(BottomNavTest, TheFirstControlStaysForTheRun) {
    Frame();
    EXPECT_EQ(BottomNavControl::Instance(), control);
    // The control moves to the scene that is kept alive, so it outlasts a change of scene.
    EXPECT_EQ(control->gameObject()->scene(), &runtime.keepAliveScene());
    EXPECT_EQ(store.GetInt("gamenoti"), 1);
    EXPECT_EQ(store.GetInt("game"), 1);

    // A distinctive value, so that a replaced or reset control would be noticed at the end.
    control->SetCurrent(2);
    // The reference does not keep the object alive; it turns false once the object is destroyed.
    Engine::Ref<GameObject> second = GameObject::Create("Second");
    second->AddComponent<BottomNavControl>();
    // The duplicate removes itself within this frame, so the checks have to come after it.
    Frame();
    EXPECT_FALSE(second) << "a later control removes its own object";
    EXPECT_EQ(BottomNavControl::Instance(), control);
    EXPECT_EQ(control->GetCurrent(), 2);
}

}  // namespace
