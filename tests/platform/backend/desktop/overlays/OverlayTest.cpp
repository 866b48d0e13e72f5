// The desktop's system UI, driven as a user would: taps through the real event system on the
// objects with the fixed names.
#include <gtest/gtest.h>

#include "platform/backend/desktop/overlays/DesktopInAppReview.h"
#include "platform/backend/desktop/overlays/DesktopPermissionService.h"
#include "platform/backend/desktop/overlays/DesktopToast.h"
#include "platform/backend/desktop/overlays/DesktopTouchKeyboard.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/gui/InputField.h"
#include "platform/gui/UIFixture.h"
#include "platform/gui/UITree.h"
#include "platform/system/MemorySettingsStore.h"

using namespace Engine;
using namespace Engine::System;

namespace {

// Base of the overlay tests. It owns the canvas that the services draw on and finds their objects
// by path, so the object names used in the tests are part of what is checked: renaming one makes
// Overlay return null.
class OverlayTest : public UIFixture {
protected:
    // The dispatcher is static and so outlives a single test; clearing it keeps work queued by an
    // earlier test out of this one's frames.
    OverlayTest() { MainThreadDispatcher::Clear(); }

    // The object of that name under the overlay canvas, or null.
    GameObject* Overlay(const std::string& path) {
        return runtime.Find(std::string(OverlayCanvas::kName) + "/" + path);
    }

    // An object counts as visible when it is active and its node in the overlay tree has an alpha
    // above 0. An object that is null, or that the walk does not meet, gives false.
    bool Visible(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        bool visible = false;
        UI::UITree::Walk(overlay.Root(), [&](const UI::UINode& node) {
            if (node.gameObject == go) visible = node.alpha > 0;
            return true;
        });
        return visible;
    }

    // Taps the middle of an object on screen; the tap lands on whatever is topmost there.
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        // The tap point is worked out from the object's present corners, so the object must
        // already have been laid out; the tests run a Frame after showing something for that
        // reason.
        auto corners = UI::UITree::NodeOf(go).Corners();
        Engine::Rect bounds = UI::UITree::Bounds(corners);
        TapCanvas({bounds.center().x, bounds.center().y});
    }

    // A member of the base class, so it is built before the services that derived fixtures and
    // test bodies hand it to, and destroyed after them.
    OverlayCanvas overlay;
};

// Writes each answer down as a word and the permission's name, so a test can check count, order
// and kind in one comparison. The callbacks hold a pointer to the log, which must still exist when
// they run.
struct PermissionLog {
    std::vector<std::string> answers;
    PermissionCallbacks Callbacks() {
        return {[this](const std::string& p) { answers.push_back("granted " + p); },
                [this](const std::string& p) { answers.push_back("denied " + p); },
                [this](const std::string& p) { answers.push_back("forever " + p); }};
    }
};

class PermissionTest : public OverlayTest {
protected:
    // The store and the overlay canvas are passed to the service below, so the store has to stay
    // declared before it.
    MemorySettingsStore settings;
    DesktopPermissionService permissions{settings, overlay};
    PermissionLog log;
};

TEST_F(PermissionTest, TheDialogAsksOnceAndRemembersAGrant) {
    int appTaps = 0;
    UI::Button* appButton = UI::Factory::CreateButton("AppButton", root);
    // The button fills its parent, standing for the app beneath: a tap that the overlay does not
    // take raises appTaps.
    UI::Factory::Stretch(appButton->gameObject());
    appButton->onClick.AddListener([&] { ++appTaps; });

    EXPECT_FALSE(permissions.HasPermission(kCameraPermission));
    permissions.RequestPermission(kCameraPermission, log.Callbacks());
    permissions.RequestPermission(kCameraPermission, log.Callbacks());  // a second ask joins the first
    Frame();
    ASSERT_TRUE(permissions.IsDialogShown());
    EXPECT_TRUE(Visible(Overlay("PermissionDialog/Panel/PermissionAllow")));
    EXPECT_TRUE(Visible(Overlay("PermissionDialog/Panel/PermissionDeny")));
    EXPECT_TRUE(Visible(Overlay("PermissionDialog/Panel/PermissionDenyForever")));
    EXPECT_TRUE(log.answers.empty());

    TapCanvas({540, 1800});  // the dimmed area above the dialog takes the tap away from the app
    EXPECT_EQ(appTaps, 0);
    EXPECT_TRUE(permissions.IsDialogShown());

    // One tap settles both requests made above, so the log gets two entries from a single dialog.
    Tap(Overlay("PermissionDialog/Panel/PermissionAllow"));
    EXPECT_EQ(log.answers,
              (std::vector<std::string>{"granted android.permission.CAMERA", "granted android.permission.CAMERA"}));
    EXPECT_TRUE(permissions.HasPermission(kCameraPermission));
    EXPECT_EQ(Overlay("PermissionDialog"), nullptr);
    // The grant has been saved by now, which is what lets a second service on the same store know
    // of it.
    EXPECT_GE(settings.SaveCount(), 1);

    // Asked again (also by a new run on the same store): answered on the next frame, no dialog.
    DesktopPermissionService nextRun(settings, overlay);
    nextRun.RequestPermission(kCameraPermission, log.Callbacks());
    // Still two entries: the remembered answer is not given inside the call. The third arrives
    // with the Frame below.
    EXPECT_EQ(log.answers.size(), 2u);
    EXPECT_FALSE(nextRun.IsDialogShown());
    Frame();
    EXPECT_EQ(log.answers.size(), 3u);
    EXPECT_EQ(log.answers.back(), "granted android.permission.CAMERA");
    // With the dialog gone the same full-size button is reachable again, so the count goes from 0
    // to 1.
    Tap(appButton->gameObject());
    EXPECT_EQ(appTaps, 1);
}

TEST_F(PermissionTest, ADenialAsksAgainButDenyForeverAnswersAtOnceFromThenOn) {
    permissions.RequestPermission(kCameraPermission, log.Callbacks());
    Frame();
    Tap(Overlay("PermissionDialog/Panel/PermissionDeny"));
    EXPECT_EQ(log.answers, std::vector<std::string>{"denied android.permission.CAMERA"});
    EXPECT_FALSE(permissions.HasPermission(kCameraPermission));

    // A plain denial is not final, so this second request brings the dialog back. The third
    // request, after the final denial, is answered without one.
    permissions.RequestPermission(kCameraPermission, log.Callbacks());
    Frame();
    ASSERT_TRUE(permissions.IsDialogShown());
    Tap(Overlay("PermissionDialog/Panel/PermissionDenyForever"));
    EXPECT_EQ(log.answers.back(), "forever android.permission.CAMERA");

    permissions.RequestPermission(kCameraPermission, log.Callbacks());
    Frame();
    EXPECT_FALSE(permissions.IsDialogShown());
    EXPECT_EQ(log.answers.size(), 3u);
    EXPECT_EQ(log.answers.back(), "forever android.permission.CAMERA");
    EXPECT_FALSE(permissions.HasPermission(kCameraPermission));
}

TEST_F(PermissionTest, AutomationCanGrantWhileTheDialogIsOpen) {
    permissions.RequestPermission(kCameraPermission, log.Callbacks());
    Frame();
    // Answers in code instead of by a tap. It must settle the waiting request once and take the
    // open dialog down.
    permissions.Answer(kCameraPermission, PermissionAnswer::Granted);
    Frame();
    EXPECT_EQ(log.answers, std::vector<std::string>{"granted android.permission.CAMERA"});
    EXPECT_EQ(Overlay("PermissionDialog"), nullptr);
}

TEST_F(OverlayTest, ToastsShowOneAfterTheOtherForTwoSecondsAndLetTapsThrough) {
    DesktopToast toast(overlay);
    int appTaps = 0;
    UI::Button* appButton = UI::Factory::CreateButton("AppButton", root);
    UI::Factory::Stretch(appButton->gameObject());
    appButton->onClick.AddListener([&] { ++appTaps; });

    // Both are shown before a frame has run, so the second has to wait its turn instead of
    // replacing the first.
    toast.Show("Ads not ready yet!");
    toast.Show("No internet connection!");
    Frame();
    GameObject* card = Overlay("ToastHolder/Toast");
    ASSERT_TRUE(Visible(card));
    EXPECT_EQ(card->GetComponentInChildren<UI::Text>()->text(), "Ads not ready yet!");
    // The card is on top at this point, yet the tap reaches the app's button: toasts do not take
    // input.
    Tap(card);
    EXPECT_EQ(appTaps, 1);

    Time::SetTimeScale(0);                  // toasts run on real time
    for (int i = 0; i < 110; ++i) Frame();  // about 1.9 s
    EXPECT_EQ(card->GetComponentInChildren<UI::Text>()->text(), "Ads not ready yet!");
    // Ten more frames cross the two second mark, and the second text appears on the same card
    // object.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(card->GetComponentInChildren<UI::Text>()->text(), "No internet connection!");
    for (int i = 0; i < 125; ++i) Frame();
    EXPECT_FALSE(Visible(card));
    // The time scale is global, so later tests would inherit 0. The checks since it was changed
    // are EXPECTs, so a failing one does not skip this line.
    Time::SetTimeScale(1);
}

TEST_F(OverlayTest, TheReviewSheetAnswersWhenItClosesAndInformationIsUsedOnce) {
    DesktopInAppReview review(overlay);
    std::optional<ReviewInfo> info;
    review.RequestReviewFlow([&](Result<ReviewInfo> answer) {
        // A failed ASSERT leaves just this lambda; info then stays empty and the ASSERT after the
        // Frame stops the test.
        ASSERT_TRUE(answer);
        info = *answer;
    });
    EXPECT_FALSE(info);  // answered on the next frame, never inside the call
    Frame();
    ASSERT_TRUE(info);

    std::vector<std::string> launches;
    review.LaunchReviewFlow(*info, [&](Status s) { launches.push_back(s ? "ok" : s.error()); });
    Frame();
    ASSERT_TRUE(review.IsSheetShown());
    Tap(Overlay("ReviewSheet/Panel/ReviewSubmit"));  // no star yet: stays open
    EXPECT_TRUE(review.IsSheetShown());
    Tap(Overlay("ReviewSheet/Panel/Star4"));
    EXPECT_EQ(review.Stars(), 4);
    Tap(Overlay("ReviewSheet/Panel/ReviewSubmit"));
    EXPECT_EQ(launches, std::vector<std::string>{"ok"});
    EXPECT_EQ(review.SubmittedStars(), 4);
    EXPECT_EQ(Overlay("ReviewSheet"), nullptr);

    // The information was used up by the first launch, so this one reports an error and opens no
    // sheet.
    review.LaunchReviewFlow(*info, [&](Status s) { launches.push_back(s ? "ok" : "error"); });
    Frame();
    EXPECT_EQ(launches.back(), "error");
    EXPECT_FALSE(review.IsSheetShown());

    review.RequestReviewFlow([&](Result<ReviewInfo> answer) { info = *answer; });
    Frame();
    review.LaunchReviewFlow(*info, [&](Status s) { launches.push_back(s ? "ok" : "error"); });
    Frame();
    // Declining also ends in "ok": the status says that the flow finished, not whether a rating
    // was given. Fresh information was requested above, since the old one no longer works.
    Tap(Overlay("ReviewSheet/Panel/ReviewNotNow"));
    EXPECT_EQ(launches.back(), "ok");
    EXPECT_EQ(launches.size(), 3u);
}

TEST_F(OverlayTest, TheTouchKeyboardShowsWhileAFieldThatWantsItHasFocus) {
    DesktopTouchKeyboard keyboard;
    UI::InputField* field = UI::Factory::CreateUIObject("Field", root)->AddComponent<UI::InputField>();
    UI::Factory::Place(field->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 120});
    field->gameObject()->AddComponent<UI::Image>();
    Frame();
    EXPECT_FALSE(keyboard.IsVisible());
    Tap(field->gameObject());
    EXPECT_TRUE(keyboard.IsVisible());
    // Visibility follows the field's focus at once; no Frame is run between this call and the
    // check.
    field->DeactivateInputField();
    EXPECT_FALSE(keyboard.IsVisible());
    keyboard.SetHideInput(true);
    EXPECT_TRUE(keyboard.HideInput());
}

}  // namespace
