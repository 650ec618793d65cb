#pragma once
// Per-application constants looked up by class and field name, so that the framework need not
// depend on the application: the application sets them at start (SetConstant); build settings
// that the repository must not hold (service keys, push and ad ids) come from Engine::Config
// under "<Class>.<field>" (for example "AnalyticsServiceKey.apiKey"), empty by default.
#include <optional>
#include <string>

namespace Tarq {

class ConfigurationConstants {
public:
    static void SetConstant(const std::string& className, const std::string& field, std::string value);
    // The value, when the class and field are known (set in code or as a build setting).
    static std::optional<std::string> Find(const std::string& className, const std::string& field);
    static void ResetForTesting();
};

}  // namespace Tarq
