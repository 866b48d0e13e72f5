// The minute/second wheel: 62 pooled entries per column with blank "--" ends that stand for
// 0; the entry under each column's centre grows and turns white and gives the column its
// value, the others shrink and turn grey; scrolling selects again.

#include <string>

#include "calls/waiting/ItemMinute.h"
#include "calls/waiting/ScheduleCaller.h"
#include "calls/waiting/SchedulePrefab.h"
#include "platform/engine/SpawnPool.h"
#include "pooling/PoolManager.h"
#include "ui/UITestScene.h"

namespace {

// Drives the schedule panel through its scroll views and buttons and reads the result from two
// sides: the labels shown highlighted, and the minuteEstimate and secondEstimate the panel keeps.
// The constructor builds a fresh panel for each test. Open comes before a column is read, because
// its half second lets the entries and the highlight settle. The tests cover the entries and their
// pool, the selection at the top, at the bottom and after a drag, and the two closing buttons.
class ScheduleCallerTest : public UITestScene {
protected:
    ScheduleCallerTest() {
        Engine::BuildScope scope;
        wheel = SchedulePrefab::Build(root);
    }
    void Open() {
        wheel->OpenPanel();
        RunFor(0.5);
    }
    // The entry of a column whose label is shown large and white.
    static std::vector<std::string> Selected(const std::vector<Engine::Ref<ItemMinute>>& column) {
        // A list rather than one label, so that no highlighted entry, or two at once, fails the
        // comparison instead of passing unnoticed.
        std::vector<std::string> labels;
        for (const auto& item : column) {
            auto* rect = UI::RectTransform::Of(item->tmpTime->gameObject());
            if (rect->localScale().x > 1.05f && item->tmpTime->color() == Engine::Color(1, 1, 1, 1))
                labels.push_back(item->tmpTime->text());
        }
        return labels;
    }

    ScheduleCaller* wheel = nullptr;
};

TEST_F(ScheduleCallerTest, EachColumnHas62PooledEntriesWithBlankEndsStandingForZero) {
    Open();
    for (const auto* column : {&wheel->MinuteItems(), &wheel->SecondItems()}) {
        ASSERT_EQ(column->size(), 62u);
        EXPECT_EQ(column->front()->tmpTime->text(), "--");
        EXPECT_EQ(column->back()->tmpTime->text(), "--");
        EXPECT_EQ(column->front()->time_, 0);
        EXPECT_EQ(column->back()->time_, 0);
        for (int i = 0; i < 60; ++i) {
            char label[8];
            // Label and value sit one place after their number because of the leading blank: 5
            // gives "05" at index 6.
            std::snprintf(label, sizeof label, "%02d", i);
            EXPECT_EQ((*column)[static_cast<size_t>(i + 1)]->tmpTime->text(), label);
            EXPECT_EQ((*column)[static_cast<size_t>(i + 1)]->time_, i);
        }
    }
    // Two columns of 1 + 60 + 1 entries make 124. The count covers the whole pool, so anything
    // else spawned from it would show up here too.
    EXPECT_EQ(PoolManager::Instance()->poolDestroy->SpawnedCount(), 124u) << "every entry comes from the pool";
    wheel->ClosePanel();
    Frame();
    Open();
    EXPECT_EQ(PoolManager::Instance()->poolDestroy->SpawnedCount(), 124u) << "opening again makes no more";
}

TEST_F(ScheduleCallerTest, TheCentredEntriesAreHighlightedAndRemembered) {
    // 42 is a marker: the zeros expected below then prove that opening writes both values.
    wheel->minuteEstimate = wheel->secondEstimate = 42;
    Open();
    EXPECT_EQ(wheel->minuteEstimate, 0);
    EXPECT_EQ(wheel->secondEstimate, 0);
    EXPECT_EQ(Selected(wheel->MinuteItems()), std::vector<std::string>{"00"}) << "at the top, 00 is in the centre";
    // Index 5 is the entry "04", well away from "00" at index 1.
    const ItemMinute& other = *wheel->MinuteItems()[5];
    EXPECT_FLOAT_EQ(UI::RectTransform::Of(other.tmpTime->gameObject())->localScale().x, ItemMinute::kOtherScale);
    EXPECT_EQ(other.tmpTime->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1));

    wheel->scrollSecond->SetVerticalNormalizedPosition(0);
    RunFor(0.3);
    EXPECT_EQ(wheel->secondEstimate, 59) << "at the bottom, 59 is in the centre";
    EXPECT_EQ(Selected(wheel->SecondItems()), std::vector<std::string>{"59"});
    EXPECT_EQ(wheel->minuteEstimate, 0) << "each column keeps its own value";
    EXPECT_EQ(Selected(wheel->MinuteItems()), std::vector<std::string>{"00"});

    driver.Drag(wheel->scrollMinute->gameObject(), {0, 120 * 3}, 0.5);
    RunFor(2);
    EXPECT_GT(wheel->minuteEstimate, 0) << "dragging the column up selects a later minute";
    // The exact minute is left open because it depends on where the scroll comes to rest; what
    // must hold is that label and value agree. This size check also guards the [0] below.
    ASSERT_EQ(Selected(wheel->MinuteItems()).size(), 1u);
    EXPECT_EQ(std::stoi(Selected(wheel->MinuteItems())[0]), wheel->minuteEstimate);
}

TEST_F(ScheduleCallerTest, OkClosesThePanelAndBackClosesItAfterTheAdStep) {
    Open();
    ASSERT_TRUE(driver.Tap(driver.Find("scheduleCaller/Card/btnCall")));
    EXPECT_FALSE(wheel->gameObject()->activeSelf());
    Open();
    ASSERT_TRUE(driver.Tap(driver.Find("scheduleCaller/Card/btnback")));
    EXPECT_FALSE(wheel->gameObject()->activeSelf());
    EXPECT_EQ(AdsManager::forceAdsPosition, "back");
}

}  // namespace
