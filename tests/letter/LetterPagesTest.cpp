// The letter's pages one by one: the limits and counters of the text pages, the notices of an
// incomplete page, the age in digits, the naughty-or-nice choice and the swipes.

#include <gtest/gtest.h>

#include "letter/LetterTestScene.h"

namespace {

// Walks the letter's pages by typing, tapping and swiping, and checks when each page lets the
// child go on. Every test starts on the start screen, goes forward through the pages' own buttons
// and reads the result from three places: the page's controls, its isComplete flag and the
// letter's infoInput. Pages keep their input while the child moves back and forth, and showing the
// start screen again empties them. A later page can be tested only after the earlier ones are
// filled in, which the UpTo helpers do.
class LetterPagesTest : public LetterTestScene {
protected:
    // A failed ASSERT in SetUp makes the framework skip the test's body, so the tests may use ui
    // and the screens without checking them.
    void SetUp() override {
        OpenLetter();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(Screen<Home>()->isShowing);
    }
    // The notice's text object stays in place and is shown or hidden by its alpha, so 0 means that
    // no notice is seen.
    float NoticeAlpha(PageDefault* page) { return page->tmpNotif->color().a; }
};

TEST_F(LetterPagesTest, TheStartScreenAloneShowsAndStartOpensTheNamePage) {
    EXPECT_FALSE(Screen<Page1>()->isShowing) << "the name page waits behind the start screen";
    EXPECT_FALSE(driver.IsVisible(driver.Find("CurrentStep")));
    TapOn("Home/button");
    EXPECT_EQ(LastSound(), "ClickNext");
    EXPECT_FALSE(Screen<Home>()->isShowing);
    EXPECT_TRUE(Screen<Page1>()->isShowing);
    EXPECT_TRUE(Screen<Page1>()->inputField->isFocused()) << "the keyboard is up for the name";
    EXPECT_TRUE(driver.IsVisible(driver.Find("CurrentStep/Node1/Pen"))) << "the pen writes at step 1";
    EXPECT_FALSE(Screen<Page1>()->nextButton->interactable());
}

TEST_F(LetterPagesTest, ANameCountsItsCharactersAndStopsAtThirty) {
    TapOn("Home/button");
    Page1* page = Screen<Page1>();
    // Letters beyond plain ASCII count as one character each.
    std::string name;
    // Each é is two bytes in UTF-8, so 29 of them are 58 bytes. A limit counted in bytes would cut
    // the name off halfway.
    for (int i = 0; i < 29; ++i) name += "\xC3\xA9";  // é
    Type(name);
    EXPECT_EQ(page->limitCharacter->text->text(), "<color=white>29/30</color>");
    EXPECT_TRUE(page->nextButton->interactable());
    Type("Z");
    // The counter turns red when the limit is reached, not when it is passed: 29 is white and 30
    // is red.
    EXPECT_EQ(page->limitCharacter->text->text(), "<color=red>30/30</color>");
    Type("Q");
    EXPECT_EQ(page->inputField->text(), name + "Z") << "no 31st character";
    EXPECT_EQ(page->limitCharacter->text->text(), "<color=red>30/30</color>");
    EXPECT_TRUE(driver.EraseText(1));
    EXPECT_EQ(page->limitCharacter->text->text(), "<color=white>29/30</color>");
}

TEST_F(LetterPagesTest, TheNextButtonWakesWithTheFirstLetterAndSleepsWhenItIsGone) {
    TapOn("Home/button");
    Page1* page = Screen<Page1>();
    // The tap is expected to fail, so the driver is asked directly; TapOn would fail the test.
    EXPECT_FALSE(driver.Tap(driver.Find("Page1/nextButton"))) << "an empty name cannot go on";
    Type("A");
    EXPECT_TRUE(page->nextButton->interactable());
    EXPECT_TRUE(page->nextAttention->IsPlaying()) << "the button bounces when it wakes";
    EXPECT_TRUE(driver.EraseText(1));
    EXPECT_FALSE(page->nextButton->interactable());
    EXPECT_FALSE(page->isComplete);
}

TEST_F(LetterPagesTest, TheAgeTakesTwoDigitsAndNothingElse) {
    TapOn("Home/button");
    Type("Tom");
    TapOn("Page1/nextButton");
    Page2* page = Screen<Page2>();
    ASSERT_TRUE(page->isShowing);
    EXPECT_EQ(page->limitCharacter->text->text(), "<color=white>0/2</color>");
    // A character that is no digit is dropped and typing goes on after it, so "1a2" gives 12 and
    // "4.5" gives 45. Of "123" the third digit is over the limit and is lost.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"-7", "7"}, {"1a2", "12"}, {"six", ""}, {"123", "12"}, {"4.5", "45"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Empties the field so that the digits of the case before do not use up the limit of two.
        page->inputField->SetText("");
        Type(c.typed);
        EXPECT_EQ(page->inputField->text(), c.kept);
        // The page is complete exactly when a digit was kept, so "six" leaves it incomplete.
        EXPECT_EQ(page->isComplete, std::string(c.kept).size() > 0);
    }
    // The last case left "45" in the field, two of two characters, and that is the age the letter
    // gets below.
    EXPECT_EQ(page->limitCharacter->text->text(), "<color=red>2/2</color>");
    TapOn("Page2/nextButton");
    EXPECT_EQ(TheLetter()->infoInput.age, "45");
    EXPECT_EQ(TheLetter()->infoInput.name, "Tom");
    EXPECT_TRUE(Screen<Page3>()->isShowing);
}

TEST_F(LetterPagesTest, AnEmptyWishShowsItsNoticeAndStays) {
    UpToTheWish();
    Page4* page = Screen<Page4>();
    ASSERT_TRUE(page->isShowing);
    // Unlike the name and age pages, this one leaves next on while it is empty. That is how a tap
    // can reach the notice.
    EXPECT_TRUE(page->nextButton->interactable()) << "the wish page opens with next on";
    EXPECT_FLOAT_EQ(NoticeAlpha(page), 0);
    TapOn("Page4/nextButton");
    // The notice is looked at 0.3 s into its shake and again after 1.8 s, when it has faded.
    RunFor(0.3);
    EXPECT_EQ(page->tmpNotif->text(), "Let Santa known your wish");
    EXPECT_GT(NoticeAlpha(page), 0.9f) << "the notice shows while it shakes";
    EXPECT_TRUE(driver.IsVisible(driver.FindByText("Let Santa known your wish")));
    RunFor(1.5);
    EXPECT_FLOAT_EQ(NoticeAlpha(page), 0) << "and goes after its shake";
    EXPECT_TRUE(page->isShowing);
    EXPECT_FALSE(Screen<Page5>()->isShowing);
    EXPECT_EQ(TheLetter()->infoInput.wish, "");
}

TEST_F(LetterPagesTest, NaughtyOrNiceIsOneOfTheTwoAndTellsTheLetter) {
    UpToNaughtyOrNice();
    Page3* page = Screen<Page3>();
    EXPECT_FALSE(page->nextButton->interactable()) << "nothing is chosen yet";
    // The tint of a button that is not chosen: half grey and slightly see-through. The chosen one
    // is plain white.
    const Engine::Color grey(0.5f, 0.5f, 0.5f, 0.8f);
    EXPECT_EQ(page->naughtyBtn->imgButton->color(), grey);
    EXPECT_EQ(page->niceBtn->imgButton->color(), grey);
    TapOn("naughtyBtn");
    EXPECT_EQ(LastSound(), "ClickNaughty");
    EXPECT_TRUE(TheLetter()->infoInput.naughty);
    EXPECT_EQ(page->naughtyBtn->imgButton->color(), Engine::Color::white());
    EXPECT_TRUE(page->naughtyBtn->clickFx->isPlaying());
    // Either choice wakes next. The letter's naughty flag alone could not tell, since false stands
    // both for nice and for no choice yet.
    EXPECT_TRUE(page->nextButton->interactable());
    TapOn("niceBtn");
    EXPECT_EQ(LastSound(), "ClickNice");
    EXPECT_FALSE(TheLetter()->infoInput.naughty);
    EXPECT_EQ(page->naughtyBtn->imgButton->color(), grey);
    EXPECT_EQ(page->niceBtn->imgIcon->color(), Engine::Color::white());
    // Back from the wish, the choice is still in sight.
    TapOn("Page3/nextButton");
    // Going back shows the page as it was left. The choice is cleared by the start screen, not by
    // showing the page again.
    TapOn("Page4/backButton");
    ASSERT_TRUE(page->isShowing);
    EXPECT_EQ(page->niceBtn->imgButton->color(), Engine::Color::white());
    EXPECT_EQ(page->naughtyBtn->imgButton->color(), grey);
    EXPECT_TRUE(page->nextButton->interactable());
}

TEST_F(LetterPagesTest, ANewLetterAsksNaughtyOrNiceAgain) {
    UpToNaughtyOrNice();
    TapOn("naughtyBtn");
    ASSERT_TRUE(Screen<Page3>()->isComplete);
    // The start screen empties every page for the next letter.
    ui->HideScreen<Page3>();
    ui->ShowScreen<Home>();
    EXPECT_FALSE(Screen<Page3>()->isComplete);
    EXPECT_FALSE(Screen<Page3>()->nextButton->interactable());
    EXPECT_EQ(Screen<Page1>()->inputField->text(), "");
    EXPECT_FALSE(Screen<Page1>()->nextButton->interactable());
    EXPECT_EQ(TheLetter()->infoInput.name, "");
    // False would also be the value for nice, so the sleeping next button above is what shows that
    // no choice is left.
    EXPECT_FALSE(TheLetter()->infoInput.naughty);
    // Fills in a second name and age, which shows that the emptied pages can be used again.
    UpToNaughtyOrNice("Ann", "6");
    ASSERT_TRUE(Screen<Page3>()->isShowing);
    EXPECT_FALSE(driver.Tap(driver.Find("Page3/nextButton"))) << "next waits for a choice";
}

TEST_F(LetterPagesTest, ShortOrUprightSwipesTurnNoPage) {
    TapOn("Home/button");
    Type("Tom");
    TapOn("Page1/nextButton");
    ASSERT_TRUE(Screen<Page2>()->isShowing);
    // With the age filled in the page may be left, so a page that stays does so because of the
    // swipe and not for want of input.
    Type("7");
    // Screen pixels: the test screen is the canvas, one unit a pixel.
    const struct {
        // The first two move 15 and 18 px, too short to count. The last two go 100 px sideways but
        // 150 px up or down, and the longer direction decides.
        Engine::Vector2 from, to;
    } ignored[] = {{{600, 1100}, {585, 1100}},   // 15 px to the left
                   {{600, 1100}, {618, 1100}},   // 18 px to the right
                   {{600, 1100}, {500, 1250}},   // more up than sideways
                   {{600, 1300}, {700, 1150}}};  // more down than sideways
    for (const auto& swipe : ignored) {
        Drag(swipe.from, swipe.to);
        RunFor(0.1);
        EXPECT_TRUE(Screen<Page2>()->isShowing);
    }
    EXPECT_FALSE(log->Contains("Swipe Left"));
    EXPECT_FALSE(log->Contains("Swipe Right"));
    // The two slanted swipes were noticed and judged upright, while the two short ones left no
    // line for left or right.
    EXPECT_TRUE(log->Contains("Swipe UP"));
    EXPECT_TRUE(log->Contains("Swipe Down"));
    // 300 px to the left on a level line is a clear swipe, and shows that the page could be turned
    // all along.
    Drag({800, 1100}, {500, 1100});
    RunFor(0.1);
    EXPECT_TRUE(log->Contains("Swipe Left"));
    EXPECT_TRUE(Screen<Page3>()->isShowing) << "a swipe to the left goes on";
}

TEST_F(LetterPagesTest, SwipesOnTheNamePageGoOnOnlyWithAName) {
    TapOn("Home/button");
    EXPECT_TRUE(Screen<Page1>()->inputField->isFocused());
    // To the right means back. The name page has no such step and shows no notice either.
    Drag({300, 1100}, {800, 1100});
    RunFor(0.1);
    EXPECT_TRUE(Screen<Page1>()->isShowing) << "a swipe to the right does nothing here";
    EXPECT_FLOAT_EQ(Screen<Page1>()->tmpNotif->color().a, 0);
    // To the left asks to go on, so with an empty name it brings up the notice and the page stays.
    Drag({800, 1100}, {300, 1100});
    RunFor(0.2);
    EXPECT_EQ(Screen<Page1>()->tmpNotif->text(), "Mr.Santa want to known your name");
    EXPECT_GT(Screen<Page1>()->tmpNotif->color().a, 0.9f);
    EXPECT_TRUE(Screen<Page1>()->isShowing);
    // The finger on the page took the field's focus; a tap on the field gives it back.
    TapOn("Page1/Content/Card/Paper/inputField");
    Type("Tom");
    Drag({800, 1100}, {300, 1100});
    RunFor(0.1);
    EXPECT_TRUE(Screen<Page2>()->isShowing);
}

TEST_F(LetterPagesTest, OneLongDragTurnsOnePageOnly) {
    UpToTheWish();
    ASSERT_TRUE(Screen<Page4>()->isShowing);
    // Far enough for several pages, with the finger checked on the way.
    Drag({80, 1100}, {1000, 1100}, 30);
    RunFor(0.1);
    EXPECT_TRUE(Screen<Page3>()->isShowing) << "back one page";
    EXPECT_FALSE(Screen<Page2>()->isShowing) << "not two";
    // Counting the log lines catches a second swipe even if the page shown happened to be right.
    EXPECT_EQ(log->Count("Swipe Right"), 1);
}

TEST_F(LetterPagesTest, TheWishPageFadesIntoTheLetterAndTakesNoWayBackMeanwhile) {
    UpToTheWish();
    Type("A kite");
    TapOn("Page4/nextButton");
    auto* content = Screen<Page4>()->gameObject()->Find("Content")->GetComponent<UI::CanvasGroup>();
    // Half a second falls inside the fade, so the alpha must lie strictly between 0 and 1.
    RunFor(0.5);
    EXPECT_GT(content->alpha(), 0.f);
    EXPECT_LT(content->alpha(), 1.f) << "the wish fades away";
    // The button is still there to be tapped while the page fades. Obeying it would bring up Page3
    // while the letter is on its way.
    TapOn("Page4/backButton");
    // By 1.2 s after the tap on next the fade is over and the letter's page has taken the place of
    // the wish.
    RunFor(0.7);
    EXPECT_FALSE(Screen<Page3>()->isShowing) << "no turning back while it fades";
    EXPECT_TRUE(Screen<Page5>()->isShowing);
    EXPECT_FALSE(Screen<Page4>()->isShowing);
    EXPECT_EQ(TheLetter()->infoInput.wish, "A kite");
}

TEST_F(LetterPagesTest, TheBackKeyClosesTheKeyboardThenWalksThePagesBack) {
    TapOn("Home/button");
    Type("Tom");
    TapOn("Page1/nextButton");
    ASSERT_TRUE(Screen<Page2>()->isShowing);
    // The field takes the focus as the page opens, and without it the first back would already
    // leave the page.
    ASSERT_TRUE(Screen<Page2>()->inputField->isFocused());
    driver.PressBack();
    EXPECT_FALSE(Screen<Page2>()->inputField->isFocused()) << "the first back closes the keyboard";
    EXPECT_TRUE(Screen<Page2>()->isShowing);
    driver.PressBack();
    // The second back sounds like a tap on the back button and goes one page back, not to the
    // start screen.
    EXPECT_EQ(LastSound(), "ClickBack");
    EXPECT_TRUE(Screen<Page1>()->isShowing);
    EXPECT_FALSE(Screen<Page2>()->isShowing);
}

}  // namespace
