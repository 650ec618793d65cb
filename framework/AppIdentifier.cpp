/*
 * Serves identifiers through Lookup, which fills one cached string for each of them from the
 * configuration constants or a fallback. The returned references point at those cached strings, so
 * a later reset changes what they show. ReplaceAppName builds on the in-app product name.
 */
#include "framework/AppIdentifier.h"

#include "engine/core/Application.h"
#include "framework/ConfigurationConstants.h"

namespace Tarq {
namespace {

std::string appId, productName, productNameInApp, apiKey, pushId;

const std::string& Lookup(std::string& cache, const char* className, const char* field, const std::string& fallback,
                          const char* suffix = "") {
    // Empty means not looked up yet; if the result is empty too, the next call looks again.
    if (cache.empty()) {
        std::string value = ConfigurationConstants::Find(className, field).value_or("");
        if (value.empty()) value = fallback;
        // The suffix follows the fallback too, giving defaultAppID-google.
        cache = value + suffix;
    }
    return cache;
}

}  // namespace

const std::string& AppIdentifier::ApplicationIdentifier() {
    return Lookup(appId, "TarqAppIdentifier", "appID", "defaultAppID", "-google");
}
void AppIdentifier::ResetForTesting() { appId.clear(); }

const std::string& ProductNameIdentifier::ProductName() {
    return Lookup(productName, "TarqProductName", "productName", Engine::Application::productName());
}
const std::string& ProductNameIdentifier::ProductNameInApp() {
    return Lookup(productNameInApp, "TarqProductName", "productNameInApp", ProductName());
}
std::string ProductNameIdentifier::ReplaceAppName(const std::string& text) {
    static const std::string tag = "%{RT_APP_NAME}";
    std::string name;
    // A no-break space takes two bytes in UTF-8. Going byte by byte works because a space byte
    // does not occur inside a longer UTF-8 character.
    for (char c : ProductNameInApp()) name += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    std::string out;
    size_t start = 0;
    // Search resumes after the tag, so inserted names are not scanned again. In "Hi
    // %{RT_APP_NAME}!" the tag is at 3 and start becomes 17, leaving "!".
    for (size_t at; (at = text.find(tag, start)) != std::string::npos; start = at + tag.size())
        out += text.substr(start, at - start) + name;
    return out + text.substr(start);
}
void ProductNameIdentifier::ResetForTesting() {
    productName.clear();
    // Cleared as well because it may hold a copy of the product name.
    productNameInApp.clear();
}

const std::string& AnalyticsServiceIdentifier::ApiKey() {
    return Lookup(apiKey, "AnalyticsServiceKey", "apiKey", "defaultApiKey");
}
void AnalyticsServiceIdentifier::ResetForTesting() { apiKey.clear(); }

const std::string& PushServiceIdentifier::AppID() {
    return Lookup(pushId, "PushServiceId", "pushServiceAppId", "defaultPushServiceAppId");
}
void PushServiceIdentifier::ResetForTesting() { pushId.clear(); }

}  // namespace Tarq
