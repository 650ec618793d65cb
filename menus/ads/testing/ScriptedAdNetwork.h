#pragma once
// Tests only: an ad network whose loads and shows the test answers, and a remote configuration
// provider whose "config" answers the test sets.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "menus/ads/AdNetwork.h"
#include "services/IConfigDataProvider.h"

namespace Tarq::Service::Ads::Testing {

class ScriptedAdNetwork : public IAdNetwork {
public:
    void Load(const std::string& adUnit, LoadCompletion completion) override {
        loads.push_back(adUnit);
        pending[adUnit] = std::move(completion);
    }
    void Show(const std::string& adUnit, ShowCallbacks callbacks) override {
        shows.push_back(adUnit);
        shown[adUnit] = std::move(callbacks);
    }
    void Release(const std::string& adUnit) override { released.push_back(adUnit); }

    // Answers the load of the unit: an advert, or the error.
    void Answer(const std::string& adUnit, bool loaded, const std::string& error = "no fill") {
        auto completion = std::move(pending.at(adUnit));
        pending.erase(adUnit);
        completion(loaded, error);
    }
    void Open(const std::string& adUnit) { shown.at(adUnit).opened(); }
    void Click(const std::string& adUnit) { shown.at(adUnit).clicked(); }
    void Close(const std::string& adUnit) { shown.at(adUnit).closed(); }
    void FailShow(const std::string& adUnit, const std::string& message) { shown.at(adUnit).failed(message); }

    std::vector<std::string> loads, shows, released;
    std::map<std::string, LoadCompletion> pending;
    std::map<std::string, ShowCallbacks> shown;
};

class ScriptedConfigProvider : public Configs::IConfigDataProvider {
public:
    std::optional<nlohmann::ordered_json> Data(const std::string& tag) override {
        auto it = data.find(tag);
        return it == data.end() ? std::nullopt : std::optional<nlohmann::ordered_json>(it->second);
    }
    Engine::Signal<const std::string&>& DataFetchCompleted() override { return fetched; }
    // A "config" answer whose options each have one variant of the given value.
    void AnswerOptions(const nlohmann::ordered_json& values) {
        nlohmann::ordered_json config = nlohmann::ordered_json::object();
        for (auto& [key, value] : values.items())
            config[key] = {{"version", std::to_string(++version)}, {"variants", {{{"variant_value", value}}}}};
        data["config"] = config;
        fetched.Raise("config");
    }
    std::map<std::string, nlohmann::ordered_json> data;
    Engine::Signal<const std::string&> fetched;
    int version = 0;
};

}  // namespace Tarq::Service::Ads::Testing
