#pragma once
// The service states of the tests' requests: a server address (a loopback server's), a fixed
// viewer, channel and version, a language the test may change, and nothing device-dependent.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "services/IBaseServiceStates.h"

namespace Tarq::Service::Testing {

class TestServiceStates : public Core::IServiceStates {
public:
    TestServiceStates() = default;
    explicit TestServiceStates(std::string url) : url(std::move(url)) {}
    std::string ServerUrl() override { return url; }
    std::string ViewerId() override { return "viewer-1"; }
    std::string ChannelId() override { return "app-test"; }
    Tarq::Version AppVersion() override { return Tarq::Version(1, 2, 3); }
    std::string Language() override { return language; }
    int32_t TimeZoneOffset() override { return 0; }
    std::vector<std::string> InstalledApps() override { return {}; }
    std::vector<std::string> ExcludedAdTags() override { return {}; }
    Engine::Signal<>& StatesUpdated() override { return updated; }
    void Update() override {}

    std::string url;
    std::string language = "en";
    Engine::Signal<> updated;
};

}  // namespace Tarq::Service::Testing
