/*
 * Supplies the device-dependent values of ad requests, each calculated by its own function and
 * kept in an optional. The getters fill an empty optional; Update recalculates only the filled
 * ones, so a value not yet asked for cannot cause a signal. The ad unit ids are fetched anew on
 * each call, and Update does not watch them.
 */
#include "menus/adcore/StatesProvider.h"

#include <set>

#include "engine/text/DateTime.h"
#include "engine/text/TimeZone.h"
#include "framework/Extensions.h"
#include "services/AppIds.h"

namespace Tarq::Service::AdCore {
namespace {

// Order and repeats do not count: {a, b, a} equals {b, a}, and Update then keeps the old list.
bool SameSet(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::set<std::string>(a.begin(), a.end()) == std::set<std::string>(b.begin(), b.end());
}

}  // namespace

// Calling an empty std::function would throw, hence the test.
std::vector<std::string> StatesProvider::AdUnitIds() { return GetAdUnitIds ? GetAdUnitIds() : std::vector<std::string>{}; }

int32_t StatesProvider::TimeZoneOffset() {
    if (!_timeZoneOffset) _timeZoneOffset = CalculatedTimeZoneOffset();
    return *_timeZoneOffset;
}

std::vector<std::string> StatesProvider::InstalledApps() {
    if (!_installedAppAdCoreIdentifiers) _installedAppAdCoreIdentifiers = CalculateInstalledApps();
    return *_installedAppAdCoreIdentifiers;
}

std::vector<std::string> StatesProvider::ExcludedAdTags() {
    if (!_excludedAdTags) _excludedAdTags = CalculateExcludedAdTags();
    return *_excludedAdTags;
}

int32_t StatesProvider::CalculatedTimeZoneOffset() {
    // The offset is taken for the present moment, since daylight saving can shift it; the kept
    // value follows at the next Update.
    Engine::TimeSpan offset = Engine::TimeZone::Local()->GetUtcOffset(Engine::DateTime::UtcNow());
    // Hours and minutes of a span carry its sign.
    return offset.Days() * 24 * 60 + offset.Hours() * 60 + offset.Minutes();
}

std::vector<std::string> StatesProvider::CalculateInstalledApps() {
    std::vector<std::string> tags;
    for (const auto* app : Apps::AppIds::Instance().InstalledApps())
        if (app->AdCoreIdentifier) tags.push_back(*app->AdCoreIdentifier);
    return tags;
}

std::vector<std::string> StatesProvider::CalculateExcludedAdTags() const {
    return GetExcludedAdTags ? GetExcludedAdTags() : std::vector<std::string>{};
}

void StatesProvider::Update() {
    bool changed = false;
    if (_timeZoneOffset) {
        int32_t now = CalculatedTimeZoneOffset();
        if (now != *_timeZoneOffset) {
            _timeZoneOffset = now;
            changed = true;
        }
    }
    if (_installedAppAdCoreIdentifiers) {
        auto now = CalculateInstalledApps();
        if (!SameSet(now, *_installedAppAdCoreIdentifiers)) {
            _installedAppAdCoreIdentifiers = std::move(now);
            changed = true;
        }
    }
    if (_excludedAdTags) {
        auto now = CalculateExcludedAdTags();
        if (!SameSet(now, *_excludedAdTags)) {
            _excludedAdTags = std::move(now);
            changed = true;
        }
    }
    // Raised after all the values are stored, so a handler that calls the getters sees the new
    // ones.
    if (changed) Extensions::Raise(_statesUpdated);
}

}  // namespace Tarq::Service::AdCore
