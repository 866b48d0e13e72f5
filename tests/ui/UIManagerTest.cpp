// The screen and popup registries of the letter and character-video scenes, both classes.

#include <string>
#include <vector>

#include "ui/Tobrin/UIManager.h"
#include "ui/UIManager.h"
#include "ui/UITestScene.h"

using Engine::GameObject;
using Engine::Ref;

namespace {

// One list for all screens and popups, so the order of hooks across different objects can be
// compared. It outlives a single test, so the fixture empties it.
std::vector<std::string> journal;

// A screen that notes its hooks under its object's name and takes the back key when told to.
template <class Base>
class Noting : public Base {
public:
    // The answer OnBack gives; true ends the round of asking.
    bool takesBack = false;
    void OnInit() override {
        // The note comes before the base call, so if the base sets off another hook, that entry
        // lands after this one.
        Note("init");
        Base::OnInit();
    }
    void OnShow() override {
        Note("show");
        Base::OnShow();
    }
    void OnHide() override {
        Note("hide");
        Base::OnHide();
    }
    void OnRelease() override { Note("release"); }
    // Does not ask the base, so the answer is the test's alone.
    bool OnBack() override {
        Note("back");
        return takesBack;
    }

private:
    // An entry reads like "P1 back". The this-> is required because Base is a template parameter
    // and its members are not looked up otherwise.
    void Note(const char* what) { journal.push_back(this->gameObject()->name() + " " + what); }
};

// The managers register by type, so the tests need separate classes and not just separate objects.
class PageOne : public Noting<ScreenBase> {
    ENGINE_TYPE("Tests.PageOne")
};
class PageTwo : public Noting<ScreenBase> {
    ENGINE_TYPE("Tests.PageTwo")
};
class PageNeverAdded : public ScreenBase {
    ENGINE_TYPE("Tests.PageNeverAdded")
};
class PopupOne : public Noting<PopupBase> {
    ENGINE_TYPE("Tests.PopupOne")
};
class PopupTwo : public Noting<PopupBase> {
    ENGINE_TYPE("Tests.PopupTwo")
};

// Each test below runs once per manager class, with TypeParam naming the class under test. Both
// must therefore offer the same members.
template <class Manager>
class UIManagerTest : public UITestScene {
protected:
    UIManagerTest() { journal.clear(); }

    template <class T>
    T* Add(const std::string& name) {
        // Starts visible and taking raycasts, so that hiding it during setup makes a change the
        // tests can see.
        UI::CanvasGroup* group = MakePanel(name, root, 1);
        T* t = group->gameObject()->template AddComponent<T>();
        // Screens expose the group as a field, popups through a setter. The branch not chosen is
        // dropped at compile time for the given T.
        if constexpr (std::is_base_of_v<ScreenBase, T>) t->cvGroup = group;
        else t->SetCanvasGroup(group);
        return t;
    }
    // The manager with its lists set, as the scene builder leaves it; it starts in the next frame.
    Manager* MakeManager(std::vector<Ref<ScreenBase>> screens, std::vector<Ref<PopupBase>> popups) {
        // Keeps the manager's hooks waiting until both lists are in place.
        Engine::BuildScope scope;
        Manager* m = GameObject::Create("UIManager")->template AddComponent<Manager>();
        m->arrScreens = std::move(screens);
        m->SetPopups(std::move(popups));
        return m;
    }
};

using Managers = ::testing::Types<UIManager, Tobrin::UIManager>;
// Gives the two runs readable names in the test output in place of the numbers 0 and 1.
class ManagerNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, UIManager> ? "Root" : "Tobrin";
    }
};
TYPED_TEST_SUITE(UIManagerTest, Managers, ManagerNames);

TYPED_TEST(UIManagerTest, TwoScreensOfOneTypeKeepTheFirstAndBothAreSetUp) {
    auto* first = this->template Add<PageOne>("First");
    auto* second = this->template Add<PageOne>("Second");
    auto* other = this->template Add<PageTwo>("Other");
    auto* popupA = this->template Add<PopupOne>("PopupA");
    auto* popupB = this->template Add<PopupOne>("PopupB");
    TypeParam* manager = this->MakeManager({first, second, other}, {popupA, popupB});
    this->Frame();

    EXPECT_TRUE(this->log->Contains(Engine::LogLevel::Error, "Invalid screen name Tests.PageOne of gameObject Second"));
    // Three screens go in, but the two PageOne share one entry: First and Other remain.
    EXPECT_EQ(manager->dicScreens.size(), 2u);
    EXPECT_EQ(manager->template GetScreen<PageOne>(), first);
    EXPECT_EQ(manager->template GetPopup<PopupOne>(), popupA);
    EXPECT_FALSE(this->log->Contains("PopupB")) << "a repeated popup is skipped silently";
    // Setup goes through the lists in order, screens before popups, and includes the repeated
    // ones.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"First init", "First hide", "Second init", "Second hide", "Other init",
                                        "Other hide", "PopupA init", "PopupA hide", "PopupB init", "PopupB hide"}));
    // Second began at alpha 1 and cannot be reached by type, so if setup skipped it, it would stay
    // on view.
    EXPECT_EQ(second->cvGroup->alpha(), 0.0f);
    EXPECT_FALSE(second->isShowing);
}

TYPED_TEST(UIManagerTest, LookUpsByType) {
    auto* page = this->template Add<PageOne>("Page");
    auto* popup = this->template Add<PopupOne>("Popup");
    // Turned off beforehand, because MakePanel turned it on: a ShowPopup that touched raycasts
    // would now be noticed.
    popup->gameObject()->template GetComponent<UI::CanvasGroup>()->SetBlocksRaycasts(false);
    TypeParam* manager = this->MakeManager({page}, {popup});
    this->Frame();
    // Drops the init and hide entries of setup, so the journal holds only what the lookups cause.
    journal.clear();

    EXPECT_EQ(manager->template ShowScreen<PageNeverAdded>(), nullptr);
    EXPECT_EQ(manager->template HideScreen<PageTwo>(), nullptr);
    EXPECT_EQ(manager->template ShowPopup<PopupTwo>(), nullptr);
    EXPECT_EQ(manager->template GetScreen<PageTwo>(), nullptr);
    EXPECT_TRUE(journal.empty()) << "nothing is shown for a type that is not registered";

    EXPECT_EQ(manager->template ShowScreen<PageOne>(), page);
    EXPECT_TRUE(page->isShowing);
    EXPECT_EQ(page->cvGroup->alpha(), 1.0f);
    EXPECT_TRUE(page->cvGroup->blocksRaycasts());
    EXPECT_EQ(manager->template HideScreen<PageOne>(), page);
    EXPECT_FALSE(page->cvGroup->blocksRaycasts());

    UI::CanvasGroup* popupGroup = popup->gameObject()->template GetComponent<UI::CanvasGroup>();
    EXPECT_EQ(manager->template ShowPopup<PopupOne>(), popup);
    EXPECT_EQ(popupGroup->alpha(), 1.0f);
    EXPECT_FALSE(popupGroup->blocksRaycasts()) << "popups change only their opacity";
    EXPECT_EQ(manager->template HidePopup<PopupOne>(), popup);
    EXPECT_EQ(popupGroup->alpha(), 0.0f);

    manager->OnRelease();
    EXPECT_EQ(journal, (std::vector<std::string>{"Page show", "Page hide", "Popup show", "Popup hide", "Page release"}))
        << "release reaches the screens, not the popups";
}

TYPED_TEST(UIManagerTest, TheBackKeyGoesToPopupsLastFirstThenScreens) {
    struct Case {
        const char* taker;
        std::vector<std::string> asked;
    };
    // Popups are asked before screens, and each list from its end. With S2 as taker, P2 and P1
    // decline, S2 accepts and S1 is not asked. S1 is last in line, so its case lists the same four
    // as the one where nobody takes the key.
    const std::vector<Case> cases = {
        {"", {"P2 back", "P1 back", "S2 back", "S1 back"}},
        {"P1", {"P2 back", "P1 back"}},
        {"S2", {"P2 back", "P1 back", "S2 back"}},
        {"S1", {"P2 back", "P1 back", "S2 back", "S1 back"}},
    };
    auto* s1 = this->template Add<PageOne>("S1");
    auto* s2 = this->template Add<PageTwo>("S2");
    auto* p1 = this->template Add<PopupOne>("P1");
    auto* p2 = this->template Add<PopupTwo>("P2");
    // All four are hidden by setup and never shown here, yet they are asked: the back key does not
    // depend on what is visible.
    this->MakeManager({s1, s2}, {p1, p2});
    this->Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("taken by ") + (*c.taker ? c.taker : "nobody"));
        s1->takesBack = std::string(c.taker) == "S1";
        s2->takesBack = std::string(c.taker) == "S2";
        p1->takesBack = std::string(c.taker) == "P1";
        p2->takesBack = false;
        journal.clear();
        this->driver.PressBack();
        // Further frames after the press would bring a second round of entries if the key were
        // acted on more than once.
        this->Frames(2);
        EXPECT_EQ(journal, c.asked) << "asked once, in the frame the key went down";
    }
}

TYPED_TEST(UIManagerTest, EmptySlotsAreNamedAndSkipped) {
    auto* page = this->template Add<PageOne>("Page");
    auto* gone = this->template Add<PageTwo>("Gone");
    Engine::DestroyImmediate(gone->gameObject());
    // The empty slot comes first, so Page at index 1 shows that setup carries on after it.
    TypeParam* manager = this->MakeManager({nullptr, page}, {});
    this->Frame();
    EXPECT_TRUE(this->log->Contains(Engine::LogLevel::Error, "Missing screen at index 0"));
    EXPECT_EQ(manager->template GetScreen<PageOne>(), page);
    // Page declines the key, so asking is not cut short by an answer and the empty slot must do no
    // harm here either.
    this->driver.PressBack();
    EXPECT_EQ(journal.back(), "Page back");
}

}  // namespace
