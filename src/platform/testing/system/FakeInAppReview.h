#pragma once
// In-app review for tests: requests and launches wait until the test answers them.

#include <functional>
#include <string>
#include <vector>

#include "platform/system/IInAppReview.h"

namespace Engine::System {

class FakeInAppReview : public IInAppReview {
public:
    void RequestReviewFlow(std::function<void(Result<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(Status)> done) override;

    // Answer the oldest waiting request: with a fresh ReviewInfo, or with an error.
    bool AnswerRequest(bool success);
    // Answer the oldest waiting launch.
    bool AnswerLaunch(bool success);

    size_t WaitingRequests() const { return requests_.size(); }
    size_t WaitingLaunches() const { return launches_.size(); }
    int requestCount = 0;
    std::vector<int> launchedTokens;

private:
    std::vector<std::function<void(Result<ReviewInfo>)>> requests_;
    std::vector<std::function<void(Status)>> launches_;
    int nextToken_ = 1;
};

}  // namespace Engine::System
