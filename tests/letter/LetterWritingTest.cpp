// The letter page: the letter writes itself on its timeline, gets its circle and stamp and
// zooms back; back before and after it is done; the borders and envelopes it can have.

#include <gtest/gtest.h>

#include "letter/FlexibleLayout.h"
#include "letter/LetterTestScene.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

namespace {

// Follows one letter from the typed answers to the finished page, mostly by comparing the state
// just before and just after a moment on the simulated clock. SetUp opens the letter scene, so
// every test starts on the start screen with ui set. Tests about what a child can do afterwards go
// through FinishTheLetter, since next, back and the borders only work once the letter reports that
// it is finished. Until measures from a fixed start, so waits do not add up their rounding, and
// its small tolerance avoids one frame too many.
class LetterWritingTest : public LetterTestScene {
protected:
    void SetUp() override {
        OpenLetter();
        ASSERT_NE(ui, nullptr);
    }
    // Every typewriter of the letter at t seconds a character.
    void TypeEvery(float t) {
        // Has to run before the writing starts, because the whole timeline shifts with the time
        // for each character.
        for (typewriterUI* writer :
             {TheLetter()->name.Get(), TheLetter()->age.Get(), TheLetter()->wish.Get(), TheLetter()->sign.Get()})
            writer->timeBtwChars = t;
    }
    // Reads the text on display at this moment, so a half-written line comes back as its first
    // letters.
    static std::string Shown(const Engine::Ref<typewriterUI>& writer) { return writer->_tmpProText->text(); }
    // Runs the frames up to t seconds after start (real time of the clock).
    void Until(double start, double t) {
        while (Engine::Time::realtimeSinceStartup() < start + t - 1e-6) Frame();
    }
    void FinishTheLetter() {
        WriteUpToTheLetter();
        UntilLetterPage();
        // Far longer than the writing takes at the normal speed; the assertion below catches a
        // letter that is still not done.
        RunFor(20);
        ASSERT_TRUE(TheLetter()->IsFinished());
    }
};

// With a tenth of a second a character, "Tom", "7" and "Teddy bear": the age from 1.8 s, the
// circle from 1.9 s, the wish from 2.9 s, the signature from 5.4 s, the stamp at 7.2 s, the
// final congratulation at 7.7 s and the zoom back at 9.2 s.
TEST_F(LetterWritingTest, TheLetterWritesItselfOnItsTimeline) {
    TypeEvery(0.1f);
    WriteUpToTheLetter("Tom", "7", "Teddy bear");
    UntilLetterPage();
    // Taken on the frame where the page first shows; every time below counts from here.
    const double start = Engine::Time::realtimeSinceStartup();
    Letter* letter = TheLetter();
    EXPECT_FALSE(letter->IsFinished());
    EXPECT_FALSE(driver.IsVisible(driver.Find("Page5/NextButton/nextButton"))) << "next waits for the letter";

    // Most moments are checked in pairs, shortly before and shortly after. The wish, due at 2.9 s,
    // is still empty at 2.85 and shows its first letter at 2.95, so a step that drifts by a tenth
    // of a second fails.
    Until(start, 0.95);
    EXPECT_EQ(Shown(letter->name), "");
    Until(start, 1.4);
    EXPECT_EQ(Shown(letter->name), "Tom");
    EXPECT_GT(letter->letterRectTransform->localScale().x, 1.15f) << "zoomed in to write";
    Until(start, 1.75);
    EXPECT_EQ(Shown(letter->age), "");
    Until(start, 1.85);
    EXPECT_EQ(Shown(letter->age), "7");
    EXPECT_FLOAT_EQ(letter->niceCheck->color().a, 0);
    Until(start, 2.1);
    EXPECT_GT(letter->niceCheck->color().a, 0.1f) << "the circle goes round nice";
    // WriteUpToTheLetter picks nice unless told otherwise, so the other circle must stay
    // invisible.
    EXPECT_FLOAT_EQ(letter->naughtyCheck->color().a, 0);
    EXPECT_EQ(LastSound(), "DrawCircle");
    Until(start, 2.85);
    EXPECT_EQ(Shown(letter->wish), "");
    Until(start, 2.95);
    EXPECT_EQ(Shown(letter->wish), "T");
    Until(start, 5.35);
    // Ten characters at 0.1 s each, begun at 2.9 s, are complete by about 3.9 s; the signature
    // still waits until 5.4 s.
    EXPECT_EQ(Shown(letter->wish), "Teddy bear");
    EXPECT_EQ(Shown(letter->sign), "");
    Until(start, 5.45);
    EXPECT_EQ(Shown(letter->sign), "T");
    Until(start, 7.15);
    EXPECT_FLOAT_EQ(letter->stemCheck->color().a, 0);
    Until(start, 7.35);
    EXPECT_GT(letter->stemCheck->color().a, 0.9f) << "the stamp lands";
    EXPECT_TRUE(letter->stampFx->isPlaying());
    Until(start, 7.65);
    EXPECT_FALSE(letter->congratFx->isPlaying());
    Until(start, 7.75);
    EXPECT_TRUE(letter->congratFx->isPlaying());
    EXPECT_EQ(LastSound(), "CongratFinish");
    Until(start, 9.15);
    EXPECT_FLOAT_EQ(letter->letterRectTransform->localScale().x, 1.2f);
    Until(start, 9.4);
    EXPECT_LT(letter->letterRectTransform->localScale().x, 1.2f) << "zooming back";
    EXPECT_FALSE(letter->IsFinished());
    Until(start, 10.3);
    EXPECT_FLOAT_EQ(letter->letterRectTransform->localScale().x, letter->originalScaleValue);
    EXPECT_EQ(letter->letterRectTransform->anchoredPosition(), letter->originalLetter);
    EXPECT_TRUE(letter->IsFinished());
    EXPECT_FALSE(letter->isZoom);
    // The button and the borders come back some time after the letter is finished, not on the same
    // frame.
    RunFor(1.2);
    EXPECT_TRUE(driver.IsVisible(driver.Find("Page5/NextButton/nextButton"))) << "and next shows again";
    EXPECT_TRUE(driver.IsVisible(driver.Find("Page5/BorderList"))) << "with the borders";
}

TEST_F(LetterWritingTest, ALineBreakInTheWishIsWrittenAsASpace) {
    WriteUpToTheLetter("Tom", "7", "A bike\nand a kite");
    UntilLetterPage();
    RunFor(20);
    EXPECT_EQ(Shown(TheLetter()->wish), "A bike and a kite");
    EXPECT_EQ(TheLetter()->infoInput.wish, "A bike\nand a kite") << "the letter keeps what was written";
    // The signature is written after the wish and repeats the name, so this also shows that the
    // line break did not stop the writing.
    EXPECT_EQ(Shown(TheLetter()->sign), "Tom");
}

TEST_F(LetterWritingTest, BackBeforeTheLetterIsDoneOnlySoundsAndStays) {
    WriteUpToTheLetter();
    UntilLetterPage();
    RunFor(2);
    TapOn("Page5/backButton");
    EXPECT_EQ(LastSound(), "ClickBack");
    EXPECT_TRUE(Screen<Page5>()->isShowing);
    EXPECT_FALSE(Screen<Page4>()->isShowing);
    // A leftward swipe is the one that turns to the envelopes once the letter is done, so here it
    // must have no effect.
    Drag({1000, 1500}, {200, 1500});
    RunFor(0.2);
    EXPECT_TRUE(Screen<Page5>()->isShowing) << "swipes wait for the letter too";
}

TEST_F(LetterWritingTest, BackAfterTheLetterIsDoneClearsCircleAndStampAndShowsTheWish) {
    FinishTheLetter();
    Letter* letter = TheLetter();
    EXPECT_GT(letter->niceCheck->color().a, 0.9f);
    EXPECT_GT(letter->stemCheck->color().a, 0.9f);
    TapOn("Page5/backButton");
    EXPECT_EQ(letter->niceCheck->color().a, 0);
    EXPECT_EQ(letter->stemCheck->color().a, 0);
    EXPECT_TRUE(Screen<Page4>()->isShowing);
    EXPECT_FALSE(Screen<Page5>()->isShowing);
    // The wish page fades out before the letter page shows. Without its alpha set back to 1, the
    // child would return to an empty page.
    EXPECT_FLOAT_EQ(Screen<Page4>()->gameObject()->Find("Content")->GetComponent<UI::CanvasGroup>()->alpha(), 1)
        << "the wish page shows in full again";
    // Going on again writes the letter again, once.
    TapOn("Page4/nextButton");
    UntilLetterPage();
    // Going on again must reset the finished state, otherwise next would open before the second
    // writing is over.
    EXPECT_FALSE(letter->IsFinished());
    RunFor(20);
    EXPECT_TRUE(letter->IsFinished());
    EXPECT_GT(letter->stemCheck->color().a, 0.9f);
}

TEST_F(LetterWritingTest, TheFinishedLetterZoomsOnATapAndStaysFinishedAfterTheEnvelopes) {
    FinishTheLetter();
    Letter* letter = TheLetter();
    TapOn("Page5/Letter");
    RunFor(1.2);
    EXPECT_TRUE(letter->isZoom);
    EXPECT_FLOAT_EQ(letter->letterRectTransform->localScale().x, 1.2f);
    EXPECT_FALSE(driver.IsVisible(driver.Find("Page5/BorderList"))) << "the borders make room";
    // The same tap toggles the zoom, so this second one takes the letter back to its place and
    // lets the borders return.
    TapOn("Page5/Letter");
    RunFor(2.5);
    EXPECT_FALSE(letter->isZoom);
    EXPECT_TRUE(driver.IsVisible(driver.Find("Page5/BorderList")));
    TapOn("Page5/NextButton/nextButton");
    ASSERT_TRUE(Screen<Page6>()->isShowing);
    TapOn("Page6/backButton");
    ASSERT_TRUE(Screen<Page5>()->isShowing);
    EXPECT_TRUE(letter->IsFinished()) << "the child is not stuck on the letter page";
    // No wait comes before this tap: returning from the envelopes must not start the writing
    // again, unlike returning from the wish page.
    TapOn("Page5/NextButton/nextButton");
    EXPECT_TRUE(Screen<Page6>()->isShowing);
}

TEST_F(LetterWritingTest, TheBordersAreTheCatalogueInOrderAndPickingOneBordersTheLetter) {
    FinishTheLetter();
    const auto& entries = Screen<Page5>()->borderList->entries();
    const LetterBorder* borders = ContentCatalogues::LetterBorders();
    ASSERT_EQ(entries.size(), 5u);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->item.id, borders->Data[i].id);
        const UI::Sprite& icon = entries[i]->borderImage->sprite();
        ASSERT_TRUE(icon.texture);
        // Icons are the first five pictures, so entry i has colour i.
        EXPECT_TRUE(TestSupport::Near(icon.texture->GetPixel(4, 4), LetterPictures::ColourOf(static_cast<int>(i))))
            << "its own icon";
        // The test catalogue locks borders 3 and 4.
        EXPECT_EQ(entries[i]->lockObj->activeSelf(), i >= 3);
    }
    // The left-most stands before the right-most in the row.
    EXPECT_LT(driver.Bounds(entries[0]->gameObject()).x, driver.Bounds(entries[1]->gameObject()).x);
    EXPECT_TRUE(entries[0]->selectedMark->gameObject()->activeSelf()) << "the first open border starts chosen";
    driver.Tap(entries[1]->gameObject());
    const UI::Sprite& border = TheLetter()->border->sprite();
    ASSERT_TRUE(border.texture);
    // Borders come after the five icons, so holly, border 1, has colour 6.
    EXPECT_TRUE(TestSupport::Near(border.texture->GetPixel(4, 4), LetterPictures::ColourOf(5 + 1)))
        << "the holly border";
    EXPECT_TRUE(entries[1]->selectedMark->gameObject()->activeSelf());
    EXPECT_FALSE(entries[0]->selectedMark->gameObject()->activeSelf());
}

TEST_F(LetterWritingTest, ALockedBorderOpensWithARewardedAdForGood) {
    FinishTheLetter();
    ChoseBorder* stars = Screen<Page5>()->borderList->entries()[3].Get();
    // A copy, not a reference, so it still holds the old border when the live one changes.
    const UI::Sprite before = TheLetter()->border->sprite();
    mediation.FinishInitialization();
    // The rewarded ad must be ready before the tap, as a locked entry does nothing without one.
    mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    ASSERT_TRUE(driver.Tap(stars->gameObject())) << driver.lastError();
    RunFor(0.2);
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 1u);
    EXPECT_EQ(TheLetter()->border->sprite(), before) << "nothing before the reward";
    mediation.PlaysThrough(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    RunFor(1);
    ASSERT_TRUE(TheLetter()->border->sprite().texture);
    EXPECT_TRUE(
        TestSupport::Near(TheLetter()->border->sprite().texture->GetPixel(4, 4), LetterPictures::ColourOf(5 + 3)));
    EXPECT_FALSE(stars->lockObj->activeSelf());
    // The unlock is saved under the border's id, which is what lets it last beyond this page.
    EXPECT_EQ(store.GetInt("border_unlock_stars"), 1);
    // Picked again, it needs no second ad.
    driver.Tap(Screen<Page5>()->borderList->entries()[0]->gameObject());
    // Choosing another border first makes this a real new pick; the ad count has to stay at 1.
    driver.Tap(stars->gameObject());
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 1u);
}

TEST_F(LetterWritingTest, ASwipeOverTheBordersScrollsThemAndTurnsNoPage) {
    FinishTheLetter();
    // Gives the border list time to come back after the letter is finished, so the swipe has
    // something to land on.
    RunFor(1.5);
    // The list stands at 560 of the design, 220 high, from 40 to 1040 across.
    Drag({1000, 560}, {100, 560}, 20);
    RunFor(0.2);
    EXPECT_TRUE(Screen<Page5>()->isShowing);
    EXPECT_FALSE(Screen<Page6>()->isShowing);
    // At a height of 1700 the finger is clear of the list, so the page receives the swipe.
    Drag({900, 1700}, {200, 1700});
    RunFor(0.2);
    EXPECT_TRUE(Screen<Page6>()->isShowing) << "the same swipe beside the list turns the page";
}

TEST_F(LetterWritingTest, TheKeyboardLiftsTheFieldOnceAndItComesBack) {
    TapOn("Home/button");
    RunFor(0.5);
    auto* layout = Screen<Page1>()->gameObject()->Find("Content")->GetComponent<FlexibleLayout>();
    ASSERT_NE(layout, nullptr);
    UI::RectTransform* content = layout->targetRectTransform.Get();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, layout->originalPosition.y);
    EXPECT_TRUE(keyboard.hideInput) << "the keyboard's own input line is hidden";
    keyboard.visible = true;
    Frame();
    // Kill with true completes the move and returns how many it ended. One means a single lift was
    // started, and the field now stands at its end position.
    const int moves = Tween::Kill(layout->targetRectTransform, true);
    EXPECT_EQ(moves, 1) << "one move for the keyboard";
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, FlexibleLayout::kLiftedY);
    RunFor(0.5);
    // The keyboard is still visible, so a layout that started its move every frame would have a
    // tween to kill here.
    EXPECT_EQ(Tween::Kill(layout->targetRectTransform), 0) << "no new move while the keyboard stays";
    keyboard.visible = false;
    RunFor(0.3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, layout->originalPosition.y);
    // Guards the meaning of the lift: the raised position must lie above the resting one.
    EXPECT_LT(layout->originalPosition.y, FlexibleLayout::kLiftedY);
}

}  // namespace
