#pragma once
// In-app review on the desktop: preparing always works (answered on the next frame); launching
// shows a review sheet at the bottom of the overlay canvas with five stars, `ReviewSubmit` and
// `ReviewNotNow`, and answers success when the sheet closes either way, as the phone's flow
// does. Prepared information is used once; launching with any other fails.

#include <functional>
#include <set>

#include "platform/backend/desktop/overlays/OverlayCanvas.h"
#include "platform/system/IInAppReview.h"

namespace Engine::System {

class DesktopInAppReview : public IInAppReview {
public:
    explicit DesktopInAppReview(OverlayCanvas& overlay) : overlay_(overlay) {}
    ~DesktopInAppReview() override;

    void RequestReviewFlow(std::function<void(Result<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(Status)> done) override;

    bool IsSheetShown() const;
    // Stars picked on the sheet (1 to 5), 0 while none is.
    int Stars() const { return stars_; }
    // The rating of the last review submitted, 0 when none was.
    int SubmittedStars() const { return submitted_; }

private:
    void PickStars(int stars);
    void Close(bool submitted);

    OverlayCanvas& overlay_;
    int nextToken_ = 1;
    std::set<int> issued_;
    Ref<GameObject> sheet_;
    std::function<void(Status)> done_;
    int stars_ = 0;
    int submitted_ = 0;
};

}  // namespace Engine::System
