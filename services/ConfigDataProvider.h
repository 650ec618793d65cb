#pragma once
// Remote configuration blocks fetched in one GraphQL operation "app": "config", "rateConfig" and
// the directory of apps "apps" (with the packaged "reserve_apps.json" standing in until a fresh
// one arrives). Fetches at creation, again on the analytics' refresh signal and on every day
// change; with no server address configured it asks nothing and says so in one information line.
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "services/IBaseServiceStates.h"
#include "services/IConfigDataProvider.h"

namespace Tarq::Service::Configs {

struct ConfigQueryDetails {
    static constexpr const char* RequestTag = "app";
    static constexpr const char* ConfigTag = "config";
    static constexpr const char* RateTag = "rateConfig";
    static constexpr const char* AppListTag = "apps";
    static constexpr const char* ConfigDetails = "query app %filter% { app { id %tags% } %apps% }";
};

class ConfigDataProvider : public IConfigDataProvider {
public:
    // states must outlive the provider (the registered service states live for the run).
    ConfigDataProvider(Core::IBaseServiceStates& states, std::vector<std::string> tags);

    std::optional<Json> Data(const std::string& tag) override;
    Engine::Signal<const std::string&>& DataFetchCompleted() override { return _dataFetchCompleted; }

    void RequestData(Core::IBaseServiceStates& states, const std::vector<std::string>& tags, bool editor);
    static std::string OperationText(const std::vector<std::string>& tags);
    static std::optional<Json> GetReserveData(bool editor);
    static std::string ReserveFilePath(bool editor);
    void SaveReserveData(bool editor);

private:
    std::vector<std::string> _tags;
    std::optional<Json> _responseJson;
    std::optional<Json> _responseJsonApps;
    Engine::Signal<const std::string&> _dataFetchCompleted;
    Engine::Connection _refresh, _day;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tarq::Service::Configs

namespace Tarq::Service::Apps {
struct QueryDetails {
    static constexpr const char* Filter = "($filter: AppFilterInput!)";
    static const std::string AppsConfigDetail;
    static constexpr const char* AppsQueryDetail = "query apps %filter% { %apps% }";
};
}  // namespace Tarq::Service::Apps
