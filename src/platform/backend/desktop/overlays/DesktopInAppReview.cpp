/*
 * Shows a star rating sheet in two steps. RequestReviewFlow hands out a numbered token, and
 * LaunchReviewFlow takes that token back and builds the sheet. The star buttons then record a
 * count through PickStars, and Close removes the sheet and answers the caller. One sheet shows at
 * a time, so a single done_, stars_ and sheet_ are enough.
 */
#include "platform/backend/desktop/overlays/DesktopInAppReview.h"

#include "platform/engine/Guard.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

namespace Engine::System {

namespace {
constexpr Color kStarOff = Color(0.8f, 0.8f, 0.8f, 1);
constexpr Color kStarOn = Color(1.0f, 0.76f, 0.03f, 1);
}  // namespace

DesktopInAppReview::~DesktopInAppReview() {
    // The sheet hangs under the overlay's root, so it has to be removed here; its buttons call
    // back into this object.
    if (GameObject* sheet = sheet_.Get(); sheet && !sheet->IsMarkedForDestroy()) Destroy(sheet);
}

void DesktopInAppReview::RequestReviewFlow(std::function<void(Result<ReviewInfo>)> done) {
    ReviewInfo info{nextToken_++};
    issued_.insert(info.token);
    // The answer is posted to the dispatcher instead of being called from inside the request.
    MainThreadDispatcher::Post([done = std::move(done), info] {
        if (done) done(Result<ReviewInfo>::Ok(info));
    });
}

bool DesktopInAppReview::IsSheetShown() const {
    GameObject* sheet = sheet_.Get();
    // A sheet already marked for destruction counts as gone, even though its pointer can still be
    // read.
    return sheet && !sheet->IsMarkedForDestroy();
}

void DesktopInAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(Status)> done) {
    // The erase comes first, so each token works once and is used up even when the launch is
    // refused because a sheet is showing. Launching token 3 twice fails the second time, as erase
    // then returns 0.
    if (issued_.erase(info.token) == 0 || IsSheetShown()) {
        std::string why = IsSheetShown() ? "a review flow is already showing" : "the review information is not valid";
        MainThreadDispatcher::Post([done = std::move(done), why] {
            if (done) done(Status::Fail(why));
        });
        return;
    }
    done_ = std::move(done);
    // The count from an earlier sheet must not carry over, or Submit would work before a star is
    // picked.
    stars_ = 0;
    GameObject* sheet = OverlayStyle::CreateBackdrop("ReviewSheet", overlay_.Root());
    GameObject* panel = OverlayStyle::CreatePanel(sheet, 1080, 760, true);
    OverlayStyle::AddLabel(panel, "Title", "Rate Nocturo", 52, 280, 90);
    OverlayStyle::AddLabel(panel, "Message", "Tell others what you think.", 38, 190, 70);
    for (int star = 1; star <= 5; ++star) {
        UI::Button* button = UI::Factory::CreateButton("Star" + std::to_string(star), panel, "\u2605");
        // Centres the row on the third star: the offsets run -300, -150, 0, 150, 300, and a width
        // of 130 leaves gaps of 20.
        UI::Factory::Place(button->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {(star - 3) * 150.0f, 60}, {130, 130});
        button->GetComponent<UI::Image>()->SetColor(Color::clear());  // still takes the tap
        UI::Text* glyph = button->GetComponentInChildren<UI::Text>();
        glyph->SetFontSize(110);
        glyph->SetAlignment(UI::TextAnchor::MiddleCenter);
        glyph->SetColor(kStarOff);
        button->onClick.AddListener([this, star] { PickStars(star); });
    }
    OverlayStyle::AddButton(panel, "ReviewSubmit", "Submit", -110)
        ->GetComponent<UI::Button>()
        ->onClick.AddListener([this] { Close(true); });
    OverlayStyle::AddButton(panel, "ReviewNotNow", "Not now", -260)
        ->GetComponent<UI::Button>()
        ->onClick.AddListener([this] { Close(false); });
    sheet_ = sheet;
}

void DesktopInAppReview::PickStars(int stars) {
    stars_ = stars;
    GameObject* sheet = sheet_.Get();
    if (!sheet) return;
    // Finds the stars by the names LaunchReviewFlow gave them, so the two must match. Picking 3
    // lights stars 1 to 3 and greys 4 and 5, so a lower second choice also works.
    for (int star = 1; star <= 5; ++star)
        if (GameObject* button = sheet->Find("Panel/Star" + std::to_string(star)))
            button->GetComponentInChildren<UI::Text>()->SetColor(star <= stars ? kStarOn : kStarOff);
}

void DesktopInAppReview::Close(bool submitted) {
    // Submitting without a star is what the phone's sheet does not allow: it stays open.
    if (submitted && stars_ == 0) return;
    // Declining leaves the last submitted count as it was.
    if (submitted) submitted_ = stars_;
    if (GameObject* sheet = sheet_.Get()) Destroy(sheet);
    sheet_ = nullptr;
    // The callback is moved out and the state cleared before it is called, so it can launch
    // another review without having its new done_ wiped afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    // Both buttons answer Ok, so the status does not tell the caller whether a rating was given.
    if (done) Guard("review flow answer", [&] { done(Status::Ok()); });
}

}  // namespace Engine::System
