#pragma once
// The platform's in-app review: prepare a flow, then launch it once with what was prepared.
// Answers come on the main thread.

#include <functional>

#include "platform/system/Result.h"

namespace Engine::System {

// What a prepared flow hands to its launch; used once.
struct ReviewInfo {
    int token = 0;
};

class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    virtual void RequestReviewFlow(std::function<void(Result<ReviewInfo>)> done) = 0;
    // Answers when the flow is over (which says nothing about whether a review was written).
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(Status)> done) = 0;
};

}  // namespace Engine::System
