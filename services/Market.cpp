/*
 * Turns a request for an app or a publisher into an address and opens it, and keeps numbers and
 * texts in the engine's settings store. A request has its placeholders filled in, is looked up
 * among the known apps, and falls back to an https address or a publisher search. Doubles are
 * stored as text that does not depend on the locale, so the formatting and parsing helpers must
 * stay a pair. Stored text that cannot be parsed as a number gives the caller's default, with a
 * warning in the log.
 */
#include "services/Market.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "framework/Analytics.h"
#include "framework/NativeLog.h"
#include "framework/Versions.h"
#include "services/AppIds.h"
#include "services/OpenURLManager.h"

namespace Tarq {

namespace {
// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again. An empty from would match at every position, so callers must pass some text.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
}
// Invariant text that reads back to the same double.
std::string RoundTrip(double value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}
double ParseInvariant(const std::string& text) {
    std::istringstream in(text);
    // The classic locale keeps the decimal point a dot whatever the global locale is, matching
    // what RoundTrip writes.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Stopping short of the end is allowed only for trailing blanks: "1.5 " gives 1.5, "1.5 km"
    // throws. Text with nothing in it comes back as 0, which is why both readers handle empty text
    // before calling.
    if (in.fail() || !in.eof()) {
        in.clear();
        std::string rest;
        if (in.fail() || (in >> rest, !rest.empty())) throw std::invalid_argument("Input string was not in a correct format: " + text);
    }
    return value;
}
}  // namespace

std::string Market::OpenMarket(const std::string& path, bool, const std::string& source, const std::string& campaign, bool) {
    std::string text = path;
    ReplaceAll(text, "%BUNDLE_ID%", Versions::BundleId());
    ReplaceAll(text, "%TARQ_APPS%", TarqApps);
    auto& ids = Service::Apps::AppIds::Instance();
    // A name match wins over a bundle identifier match.
    const Service::Apps::AppInfo* info = ids.AppByName(text);
    if (!info) info = ids.AppByBundleIdentifier(text);
    std::string url;
    if (info) {
        url = "market://details?id=" + info->MarketIdentifier.value_or("");
        // The referrer needs both parts. Its inner = and & are written as %3D and %26, so the pair
        // stays inside one query parameter.
        if (!campaign.empty() && !source.empty()) url += "&referrer=utm_source%3D" + source + "%26utm_campaign%3D" + campaign;
    } else {
        url = text.rfind("https://", 0) == 0 ? text : "market://search?q=pub:" + text;
    }
    Analytics::LogEvent("Market", "OpenURL", url, false);
    OpenURLManager::OpenURL(url);
    return url;
}

CloudManager& CloudManager::Instance() {
    static CloudManager instance;
    return instance;
}

CloudManager::CloudManager() { Engine::Log::Info("CloudManager configured"); }

// Only passes the key on to the listener, if one is set; nothing is read or stored.
void CloudManager::UpdateValueForKey(const std::string& key) {
    NativeLog::Log("CloudManager.UpdateValueForKey(string) " + key);
    if (OnValueChanged) OnValueChanged(key);
}

double CloudManager::ReadLocalKeyDoubleValue(const std::string& keyString, double defaultValue) {
    // The default travels as text too, so a missing key yields exactly the same double after
    // parsing.
    std::string text = Engine::SettingsStore::Default().GetString(keyString, RoundTrip(defaultValue));
    if (text.empty()) return defaultValue;
    try {
        return ParseInvariant(text);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return defaultValue;
    }
}

double CloudManager::ReadCloudKeyDoubleValue(const std::string& keyString, double defaultValue) {
    std::string text = Engine::SettingsStore::Default().GetString(keyString, RoundTrip(defaultValue));
    try {
        // Empty text is reported as a warning here, while the local read returns the default
        // silently.
        if (text.empty()) throw std::invalid_argument("Input string was not in a correct format: ");
        return ParseInvariant(text);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return defaultValue;
    }
}

void CloudManager::WriteDoubleValue(const std::string& keyString, double doubleValue) {
    Engine::SettingsStore::Default().SetString(keyString, RoundTrip(doubleValue));
}

int CloudManager::ReadLocalKeyIntegerValue(const std::string& keyString, int defaultValue) {
    return Engine::SettingsStore::Default().GetInt(keyString, defaultValue);
}

void CloudManager::WriteIntegerValue(const std::string& keyString, int value) {
    Engine::SettingsStore::Default().SetInt(keyString, value);
}

std::string CloudManager::ReadLocalKeyStringValue(const std::string& keyString, const std::string& defaultValue) {
    try {
        return Engine::SettingsStore::Default().GetString(keyString, defaultValue);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return defaultValue;
    }
}

std::string CloudManager::ReadCloudKeyStringValue(const std::string& keyString, const std::string& defaultValue) {
    return ReadLocalKeyStringValue(keyString, defaultValue);
}

void CloudManager::WriteStringValue(const std::string& keyString, const std::string& value) {
    Engine::SettingsStore::Default().SetString(keyString, value);
}

}  // namespace Tarq
