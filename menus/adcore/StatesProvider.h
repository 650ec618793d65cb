#pragma once
// The application's service states: the server, viewer, channel, version and language of
// BaseServiceStates, and the values that depend on the device, read on first use and kept: the
// time-zone offset in minutes, the ad-service tags of the maker's apps installed here and the
// further tags that ad requests exclude. Update re-reads those that have been read and raises
// StatesUpdated once when any of them changed (the tag lists compared as sets). Nothing calls
// Update by itself; a return from the background is a good moment. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "menus/adcore/IStatesProvider.h"

namespace Tarq::Service::AdCore {

class StatesProvider : public Core::BaseServiceStates, public IStatesProvider {
public:
    using ExcludedAdTagsDelegate = std::function<std::vector<std::string>()>;
    using AdUnitIdsDelegate = std::function<std::vector<std::string>()>;

    // Set by the application right after construction.
    ExcludedAdTagsDelegate GetExcludedAdTags;
    AdUnitIdsDelegate GetAdUnitIds;

    std::string ServerUrl() override { return BaseServiceStates::ServerUrl(); }
    std::string ViewerId() override { return BaseServiceStates::ViewerId(); }
    std::string ChannelId() override { return BaseServiceStates::ChannelId(); }
    Tarq::Version AppVersion() override { return BaseServiceStates::AppVersion(); }
    std::string Language() override { return BaseServiceStates::Language(); }

    // GetAdUnitIds' answer, or none without it; never kept.
    std::vector<std::string> AdUnitIds() override;
    int32_t TimeZoneOffset() override;
    std::vector<std::string> InstalledApps() override;
    std::vector<std::string> ExcludedAdTags() override;
    Engine::Signal<>& StatesUpdated() override { return _statesUpdated; }
    void Update() override;

    // The device zone's offset from UTC now, as whole hours × 60 plus the minutes, both with the
    // offset's sign (UTC−05:30 gives −330).
    static int32_t CalculatedTimeZoneOffset();
    // The ad-service tags of the installed apps of the maker's directory, in its order.
    static std::vector<std::string> CalculateInstalledApps();
    std::vector<std::string> CalculateExcludedAdTags() const;

private:
    std::optional<int32_t> _timeZoneOffset;
    std::optional<std::vector<std::string>> _installedAppAdCoreIdentifiers;
    std::optional<std::vector<std::string>> _excludedAdTags;
    Engine::Signal<> _statesUpdated;
};

}  // namespace Tarq::Service::AdCore
