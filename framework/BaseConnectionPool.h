#pragma once
// A plain request sender that hands the answer text to a parser, the device's network state, and
// the network analytics filter that gives request-failure events their parameters.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ParameterAnalyticsFilter.h"

namespace Tarq {

class BaseConnectionPool {
public:
    enum class RequestStatus : int32_t { Sended = 0, Failed = 1, Received = 2, Parsed = 3 };
    using Details = std::optional<std::map<std::string, std::string>>;
    using CompleteDelegate = std::function<void(RequestStatus status, const Details& details)>;
    using ParseDelegate = std::function<void(const std::string& message, const CompleteDelegate& complete)>;

    // "Accept: */*", "Content-Type: application/octet-stream", "Pragma: no-cache", then form 2.
    static Engine::Routine SendRequest(const std::string& serverURL, const std::string& message,
                                       CompleteDelegate complete, ParseDelegate parse);
    // A non-empty message goes as the UTF-8 body with "Content-Length" added to the caller's map;
    // an empty one sends a GET.
    static Engine::Routine SendRequest(const std::string& serverURL, std::map<std::string, std::string>& headers,
                                       const std::string& message, CompleteDelegate complete, ParseDelegate parse);
    static Engine::Routine SendRequest(std::string serverURL, std::map<std::string, std::string> headers,
                                       std::optional<std::string> data, CompleteDelegate complete, ParseDelegate parse);
};

class Reachability {
public:
    enum class NetworkReachability : int32_t { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };
    // A non-loopback interface that is up and has an address counts as a local-area network.
    static NetworkReachability networkReachability();
    // Tests pin the answer; none goes back to the interfaces.
    static void SetForTesting(std::optional<NetworkReachability> value);
};

namespace Network {

class AnalyticsFilter : public ParameterAnalyticsFilter {
protected:
    std::optional<AnalyticsParameters> Parameters(const std::string& eventCategory, const std::string& eventAction,
                                                  const std::optional<std::string>& eventLabel,
                                                  std::string& newEventCategory) override;
};

}  // namespace Network
}  // namespace Tarq
