/*
 * Holds the callbacks of review requests and of launches in two separate queues, each answered
 * from the front when the test says so.
 */
#include "platform/testing/system/FakeInAppReview.h"

namespace Engine::System {

void FakeInAppReview::RequestReviewFlow(std::function<void(Result<ReviewInfo>)> done) {
    ++requestCount;
    requests_.push_back(std::move(done));
}

void FakeInAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(Status)> done) {
    launchedTokens.push_back(info.token);
    launches_.push_back(std::move(done));
}

bool FakeInAppReview::AnswerRequest(bool success) {
    if (requests_.empty()) return false;
    // The callback leaves the queue before it runs, so it may itself queue another request.
    auto done = std::move(requests_.front());
    requests_.erase(requests_.begin());
    // An empty callback still uses up its turn. Only a success delivered to a callback takes a
    // token: success, failure, success gives 1 and 2.
    if (done)
        done(success ? Result<ReviewInfo>::Ok(ReviewInfo{nextToken_++})
                     : Result<ReviewInfo>::Fail("the review flow could not be prepared"));
    return true;
}

bool FakeInAppReview::AnswerLaunch(bool success) {
    if (launches_.empty()) return false;
    auto done = std::move(launches_.front());
    launches_.erase(launches_.begin());
    if (done) done(success ? Status::Ok() : Status::Fail("the review flow failed"));
    return true;
}

}  // namespace Engine::System
