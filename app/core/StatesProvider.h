#pragma once
// The application's service-states provider: the identity every server request carries (the
// framework's base states: server, viewer, channel, version, language) and the ad-unit ids the
// application names. A least stand-in of the in-house ad core's provider, until the advertising
// subsystem brings its own: no time-zone offset (0), no installed apps, no updates of its own.
#include <functional>
#include <string>
#include <vector>

#include "services/IBaseServiceStates.h"

namespace Tarq::Zandrel {

class StatesProvider : public Service::Core::IServiceStates {
public:
    std::string ServerUrl() override { return _base.ServerUrl(); }
    std::string ViewerId() override { return _base.ViewerId(); }
    std::string ChannelId() override { return _base.ChannelId(); }
    Tarq::Version AppVersion() override { return _base.AppVersion(); }
    std::string Language() override { return _base.Language(); }
    int32_t TimeZoneOffset() override { return 0; }
    std::vector<std::string> InstalledApps() override { return {}; }
    Engine::Signal<>& StatesUpdated() override { return _statesUpdated; }
    void Update() override {}

    // Set by the application.
    std::function<std::vector<std::string>()> GetAdUnitIds;

private:
    Service::Core::BaseServiceStates _base;
    Engine::Signal<> _statesUpdated;
};

}  // namespace Tarq::Zandrel
