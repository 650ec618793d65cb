#pragma once
// The values every request to the API server carries, and the richer states of the advertising
// subsystem. BaseServiceStates reads them from the settings, the viewer id, the application id,
// the versions and the active language.
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "framework/Version.h"

namespace Tarq::Service::Core {

class IBaseServiceStates {
public:
    virtual ~IBaseServiceStates() = default;
    virtual std::string ServerUrl() = 0;
    virtual std::string ViewerId() = 0;
    virtual std::string ChannelId() = 0;
    virtual Tarq::Version AppVersion() = 0;
    virtual std::string Language() = 0;
};

class IServiceStates : public IBaseServiceStates {
public:
    virtual int32_t TimeZoneOffset() = 0;
    virtual std::vector<std::string> InstalledApps() = 0;
    // Further ad-service tags that ad requests exclude (an application setting).
    virtual std::vector<std::string> ExcludedAdTags() = 0;
    virtual Engine::Signal<>& StatesUpdated() = 0;
    virtual void Update() = 0;
};

class BaseServiceStates : public IBaseServiceStates {
public:
    // The engine setting "ServerURL" (Paths::ServerURL): empty unless configured.
    std::string ServerUrl() override;
    std::string ViewerId() override;
    // ApplicationIdentifier of AppIdentifier.
    std::string ChannelId() override;
    Tarq::Version AppVersion() override;
    // The active language in server form ("zh-TW").
    std::string Language() override;
};

// The anonymous viewer id: read once per run from the setting "ViewerState.Id", created (a new
// GUID, stored and saved at once) when that is empty.
class ViewerState {
public:
    static constexpr const char* IdKey = "ViewerState.Id";
    static const std::string& Id();
    static void ResetForTesting();
};

}  // namespace Tarq::Service::Core
