/*
 * Answers a review request later through the dispatcher, with the error code read when the request
 * was made, and a launch at once with its own code.
 */
#include "menus/alerts/ReviewClient.h"

#include "framework/Dispatcher.h"

namespace Tarq::Service {

void ReviewClient::RequestReviewFlow(RequestCompletion completion) {
    ++_requests;
    const int error = requestError;
    const ReviewInfo info{_requests};
    Dispatcher::Add([completion = std::move(completion), error, info] {
        if (completion) completion(error, info);
    });
}

int ReviewClient::LaunchReviewFlow(const ReviewInfo&) {
    ++_launches;
    return launchError;
}

}  // namespace Tarq::Service
