// The letter beside the bottom ad slot: with the MREC drawn in the slot, every page is walked
// as a child goes through it, and the centre of every control a finger can reach must reach
// that control (never the ad, never another control), with no control down in the slot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "letter/LetterTestScene.h"
#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"
#include "platform/sdk/BottomAdSize.h"
#include "support/SlotWalk.h"
#include "ui/AdSlotFrame.h"

namespace {

using Engine::GameObject;

class LetterAdSlotTest : public LetterTestScene {
protected:
    LetterAdSlotTest() { Sdk::SdkOverlayCanvas::Create(overlay, slot); }

    void ShowMrec() {
        TestSupport::PutInSlot(slot, Sdk::HouseAdFormat::MRec, 300, 250);
        Frames(2);
    }
    // Checks the controls of the page at path; returns how many there are.
    int Check(const std::string& path) {
        GameObject* page = driver.Find(path);
        EXPECT_NE(page, nullptr) << path;
        return page ? TestSupport::CheckControlsAboveSlot(driver, path, Sdk::BottomAdSize::kMrec.y, page) : 0;
    }

    Sdk::SdkOverlay overlay;
    Sdk::BottomAdSlot slot;
};

TEST_F(LetterAdSlotTest, EveryPageKeepsItsControlsAboveTheMrec) {
    OpenLetter();
    ShowMrec();
    AdSlotFrame* frame = driver.Find("Canvas")->GetComponent<AdSlotFrame>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->slotHeight(), Sdk::BottomAdSize::kMrec.y) << "the letter keeps the MREC's room";
    ASSERT_NE(driver.FindByPath("SdkOverlay/BottomAd"), nullptr);

    EXPECT_EQ(Check("Canvas/Letter/Home"), 2) << "start and back";
    TapOn("Home/button");
    EXPECT_EQ(Check("Canvas/Letter/Page1"), 2) << "the field and back; next waits for a name";
    Type("Tom");
    EXPECT_EQ(Check("Canvas/Letter/Page1"), 3);
    TapOn("Page1/nextButton");
    Type("7");
    EXPECT_EQ(Check("Canvas/Letter/Page2"), 3);
    TapOn("Page2/nextButton");
    EXPECT_EQ(Check("Canvas/Letter/Page3"), 3) << "naughty, nice and back";
    TapOn("niceBtn");
    TapOn("Page3/nextButton");
    EXPECT_EQ(Check("Canvas/Letter/Page4"), 3);
    Type("A kite");
    TapOn("Page4/nextButton");
    UntilLetterPage();
    RunFor(3);
    EXPECT_EQ(Check("Canvas/Letter/Page5"), 1) << "only back while the letter is written";
    RunFor(20);
    EXPECT_EQ(Check("Canvas/Letter/Page5"), 3 + 1 + 5) << "the letter, back, next, the list and its five borders";
    TapOn("Page5/Letter");
    RunFor(1.5);
    EXPECT_EQ(Check("Canvas/Letter/Page5"), 3) << "zoomed: the letter, back and next below it";
    TapOn("Page5/Letter");
    RunFor(2.5);
    TapOn("Page5/NextButton/nextButton");
    EXPECT_EQ(Check("Canvas/Letter/Page6"), 2 + 1 + 3) << "back, send, the list and its three envelopes";
    TapOn("Page6/sendButton");
    RunFor(12);
    EXPECT_EQ(Check("Canvas/Letter/Page7"), 1) << "home";
}

}  // namespace

namespace {

TEST_F(LetterAdSlotTest, ASwipeThatStartsOnTheAdTurnsNoPage) {
    OpenLetter();
    ShowMrec();
    UpToNaughtyOrNice();
    TapOn("Page3/backButton");
    ASSERT_TRUE(Screen<Page2>()->isShowing);
    // Canvas points: the MREC stands in the bottom 750 units.
    driver.Swipe({900, 400}, {200, 400}, 0.2);
    RunFor(0.2);
    EXPECT_TRUE(Screen<Page2>()->isShowing) << "the swipe was the ad's";
    driver.Swipe({800, 1300}, {300, 1300}, 0.2);
    RunFor(0.2);
    EXPECT_TRUE(Screen<Page3>()->isShowing) << "the same swipe on the page turns it";
}

}  // namespace
