// The driver against the desktop ad stand-in's bottom slot: an MREC drawn over a control takes
// the finger, so a tap on the control is refused and names the ad.
#include "automation/UIDriver.h"
#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"
#include "platform/gui/UIFixture.h"

using namespace Engine;
using namespace UI;
using Nocturo::Automation::UIDriver;

namespace {

class DriverAdTest : public UIFixture {
protected:
    DriverAdTest() {
        Canvas* canvas = Factory::CreateCanvas("SdkOverlay", Sdk::SdkOverlayCanvas::kSortingOrder);
        canvas->gameObject()->AddComponent<Sdk::SdkOverlayCanvas>()->Bind(&overlay, &slot);
        // A bottom bar's button and a button well above the slot.
        bar = Button("Home", {540, 115});
        above = Button("btnCall", {540, 1200});
    }

    UI::Button* Button(const char* name, Vector2 at) {
        UI::Button* b = Factory::CreateButton(name, root, name);
        Factory::Place(b->gameObject(), {0, 0}, {0, 0}, at, {300, 190});
        b->onClick.AddListener([this, name] { taps.push_back(name); });
        return b;
    }

    void ShowMrec() {
        Sdk::BottomAdView view;
        view.owner = "mediation.mrec:unit";
        view.format = Sdk::HouseAdFormat::MRec;
        view.width = 300;
        view.height = 250;
        view.creative.headline = "Write a letter to Santa!";
        slot.Put(view, [this] { taps.push_back("ad"); });
        Frame();
    }

    Sdk::SdkOverlay overlay;
    Sdk::BottomAdSlot slot;
    UI::Button* bar = nullptr;
    UI::Button* above = nullptr;
    std::vector<std::string> taps;
    UIDriver driver{UIDriver::ManualStepper(clock, runtime)};
};

TEST_F(DriverAdTest, AControlUnderTheMrecCannotBeTappedAndTheAdIsNamed) {
    EXPECT_TRUE(driver.Tap(bar->gameObject())) << driver.lastError();
    ShowMrec();
    ASSERT_TRUE(driver.IsVisible(driver.FindByPath("SdkOverlay/BottomAd")));

    EXPECT_FALSE(driver.Tap(bar->gameObject()));
    EXPECT_EQ(driver.lastError(), "Home is covered by SdkOverlay/BottomAd");
    EXPECT_FALSE(driver.Tap(driver.FindByText("Home")));
    EXPECT_EQ(driver.lastError(), "Text is covered by SdkOverlay/BottomAd");
    // What lies clear of the slot is tapped, and the ad itself takes its own taps.
    EXPECT_TRUE(driver.Tap(above->gameObject())) << driver.lastError();
    EXPECT_TRUE(driver.Tap(driver.FindByPath("SdkOverlay/BottomAd"))) << driver.lastError();
    EXPECT_EQ(taps, (std::vector<std::string>{"Home", "btnCall", "ad"}));

    slot.Remove("mediation.mrec:unit");
    Frame();
    EXPECT_TRUE(driver.Tap(bar->gameObject())) << driver.lastError();
    EXPECT_EQ(taps.back(), "Home");
}

}  // namespace
