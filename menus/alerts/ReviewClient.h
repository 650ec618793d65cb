#pragma once
// The platform's in-app review, as far as this platform has one: a request for a review flow,
// answered on a later frame with an error code (0: none) and the flow's information, then the
// launch of that flow, which reports an error code at once. The desktop has no review service,
// so both answer ApiNotAvailable unless a test sets other codes. Main thread.
#include <functional>
#include <string>

namespace Tarq::Service {

class ReviewClient {
public:
    static constexpr int NoError = 0;
    static constexpr int ApiNotAvailable = -1;

    struct ReviewInfo {
        int token = 0;
    };
    using RequestCompletion = std::function<void(int errorCode, ReviewInfo info)>;

    // The completion runs through the main-thread dispatcher.
    void RequestReviewFlow(RequestCompletion completion);
    int LaunchReviewFlow(const ReviewInfo& info);

    int Requests() const { return _requests; }
    int Launches() const { return _launches; }

    // Tests: the codes the stand-in answers.
    static inline int requestError = ApiNotAvailable;
    static inline int launchError = ApiNotAvailable;
    static void ResetForTesting() {
        requestError = ApiNotAvailable;
        launchError = ApiNotAvailable;
    }

private:
    int _requests = 0;
    int _launches = 0;
};

}  // namespace Tarq::Service
