#pragma once
// Opening the app store (an app's page with an optional referral, or the publisher search), and
// a small key-value facade over the engine's settings store with no cloud behind it.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Tarq {

class Market {
public:
    static constexpr const char* TarqApps = "Brevantis";
    // The address opened (also handed to the URL opener and the "Market" analytics event).
    static std::string OpenMarket(const std::string& path, bool showInsideApp, const std::string& source,
                                  const std::string& campaign, bool openToRate);
    static std::string OpenMarketToRate(const std::string& path, bool showInsideApp, const std::string& source,
                                        const std::string& campaign) {
        return OpenMarket(path, false, source, campaign, false);
    }
};

class CloudManager {
public:
    static CloudManager& Instance();
    void Finish() {}
    void CleanPrefs() {}
    void UpdateValueForKey(const std::string& key);
    double ReadLocalKeyDoubleValue(const std::string& keyString, double defaultValue);
    double ReadCloudKeyDoubleValue(const std::string& keyString, double defaultValue);
    void WriteDoubleValue(const std::string& keyString, double doubleValue);
    int ReadLocalKeyIntegerValue(const std::string& keyString, int defaultValue);
    int ReadCloudKeyIntegerValue(const std::string&, int defaultValue) { return defaultValue; }
    void WriteIntegerValue(const std::string& keyString, int value);
    std::string ReadLocalKeyStringValue(const std::string& keyString, const std::string& defaultValue);
    std::string ReadCloudKeyStringValue(const std::string& keyString, const std::string& defaultValue);
    void WriteStringValue(const std::string& keyString, const std::string& value);
    std::function<void(const std::string&)> OnValueChanged;

private:
    CloudManager();
};

class CloudHandler : public Engine::Component {
public:
    void UpdateValueForKey(const std::string& msg) {
        if (OnUpdatedValue) OnUpdatedValue(msg);
    }
    std::function<void(const std::string&)> OnUpdatedValue;
};

}  // namespace Tarq
