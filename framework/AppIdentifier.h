#pragma once
// The per-application identifiers, looked up once by class and field name (ConfigurationConstants)
// and cached; a missing or empty value falls back to the default.
#include <string>

namespace Tarq {

class AppIdentifier {
public:
    // TarqAppIdentifier.appID (default "defaultAppID") followed by "-google".
    static const std::string& ApplicationIdentifier();
    static void ResetForTesting();
};

class ProductNameIdentifier {
public:
    // TarqProductName.productName, else the engine's product name.
    static const std::string& ProductName();
    // TarqProductName.productNameInApp, else ProductName.
    static const std::string& ProductNameInApp();
    // Every "%{RT_APP_NAME}" becomes ProductNameInApp with its spaces made no-break spaces.
    static std::string ReplaceAppName(const std::string& text);
    static void ResetForTesting();
};

class AnalyticsServiceIdentifier {
public:
    // AnalyticsServiceKey.apiKey, else "defaultApiKey".
    static const std::string& ApiKey();
    static void ResetForTesting();
};

class PushServiceIdentifier {
public:
    // PushServiceId.pushServiceAppId, else "defaultPushServiceAppId".
    static const std::string& AppID();
    static void ResetForTesting();
};

}  // namespace Tarq
