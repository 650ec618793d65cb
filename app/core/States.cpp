/*
 * Keeps the application's settings in static fields and copies them to and from the settings
 * store. Load goes key by key through the Read helpers, which check each value, and ends by
 * handing the stored place to the observer. Save goes the other way and writes everything at once,
 * so a Save before the first Load would put the defaults over what was stored. The reminder lead
 * time is held and stored in hours, while its accessors and its signal speak in minutes.
 */
#include "app/core/States.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "app/core/DoNotDisturbHelper.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "framework/Localization.h"
#include "framework/PlayerPrefsEx.h"
#include "menus/services/MenusServices.h"
#include "sky/LocationObserver.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Zandrel {

namespace {

using LocationService::Location;

// Asked for on each use instead of being kept, because the tests drop the loaded stores with
// ForgetAll between simulated runs.
Engine::SettingsStore& Store() { return Engine::SettingsStore::Default(); }

// A stored value outside its range (a damaged or hand-edited store) is logged and gives the
// default; the other settings keep theirs.
void OutOfRange(const char* key, const std::string& value) {
    // StatesTest counts these lines by the prefix up to and including the key, so the wording
    // matters there.
    Engine::Log::Warning(std::string("States.Load: the stored ") + key + " " + value + " is out of range; the default is used");
}
// %g keeps extreme values short: 1e30 gives "1e+30", where std::to_string would write out 31
// digits before the point.
std::string Text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Flags are stored as the integers 0 and 1; another number, such as 7, counts as damaged and is
// not taken as true.
bool ReadBool(const char* key, bool defaultValue) {
    const int v = Store().GetInt(key, defaultValue ? 1 : 0);
    if (v == 0 || v == 1) return v == 1;
    OutOfRange(key, std::to_string(v));
    return defaultValue;
}
void WriteBool(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }

// Both bounds are allowed values, so a latitude of exactly 90 is kept; NaN and the infinities give
// the default.
float ReadFloat(const char* key, float defaultValue, float lowest, float highest) {
    const float v = Store().GetFloat(key, defaultValue);
    if (std::isfinite(v) && v >= lowest && v <= highest) return v;
    OutOfRange(key, Text(v));
    return defaultValue;
}
int ReadInt(const char* key, int defaultValue, int lowest, int highest) {
    const int v = Store().GetInt(key, defaultValue);
    if (v >= lowest && v <= highest) return v;
    OutOfRange(key, std::to_string(v));
    return defaultValue;
}
// The quiet-hour bounds are clamped to their range (a value that is no number at all is the default).
float ReadHour(const char* key, float defaultValue) {
    const float v = Store().GetFloat(key, defaultValue);
    if (std::isnan(v)) {
        OutOfRange(key, Text(v));
        return defaultValue;
    }
    // Infinities pass the NaN test above and are clamped here, so they log nothing.
    return DoNotDisturbHelper::FilterHour(v);
}

}  // namespace

Engine::Signal<float, float>& States::ShortTimeDelayUpdated() {
    static Engine::Signal<float, float> updated;
    return updated;
}

const std::shared_ptr<StatesProvider>& States::StatesProvider() {
    // The qualified name is needed because inside this class StatesProvider means this method. The
    // lambda runs once, at the first call.
    static const std::shared_ptr<Zandrel::StatesProvider> provider = [] {
        auto made = Service::MenusStatesProvider();
        made->GetAdUnitIds = [] { return std::vector<std::string>{"menu", "launch", "search", "unlock"}; };
        return made;
    }();
    return provider;
}

void States::Load(Sky::LocationObserver* observer) {
    // Not owned: every later Save, also the one inside SetShortTimeDelay, reads the place through
    // this pointer, so the observer must live until it is replaced or reset.
    _observer = observer;
    Load();
}

void States::Load() {
    Engine::Log::Info("States.Load: load states");
    isSounds = ReadBool(isSoundsKey, true);
    isMusic = ReadBool(isMusicKey, true);
    shouldShowGreeting = ReadBool(shouldShowGreetingKey, true);
    agreePolicy = ReadBool(agreePolicyKey, false);
    // Here the default is the field's present value: the initial one at start, but in a repeated
    // Load whatever the field holds by then.
    doNotDisturbEveningHour = ReadHour(doNotDisturbEveningHourKey, doNotDisturbEveningHour);
    doNotDisturbMorningHour = ReadHour(doNotDisturbMorningHourKey, doNotDisturbMorningHour);
    selectedSatelliteId = ReadInt(selectedSatelliteIdKey, selectedSatelliteId, 1, std::numeric_limits<int>::max());
    isSatelliteNotificationsOn = ReadBool(isSatelliteNotificationsOnKey, isSatelliteNotificationsOn);
    isSilentModeNotificationsOn = ReadBool(isSilentModeNotificationsOnKey, isSilentModeNotificationsOn);
    // The lead time in hours: from none to the longest the reminders list offers.
    const float lead = PlayerPrefsEx::GetFloat(ShortTimeDelayKey, _shortTimeDelay);
    // The longest delay is 120 minutes, so the stored value may be 0 to 2 hours. A longer entry in
    // the list widens this range with it.
    const float longest = static_cast<float>(*std::max_element(AlertReminderDelays.begin(), AlertReminderDelays.end())) / 60;
    if (std::isfinite(lead) && lead >= 0 && lead <= longest)
        _shortTimeDelay = lead;
    else
        OutOfRange(ShortTimeDelayKey, Text(lead));
    RestoreLocation();
}

void States::RestoreLocation() {
    // Read before the observer is looked at, so the flag is set and bad values are logged even
    // without one.
    isHere = ReadBool(isHereKey, true);
    float latitude = ReadFloat(locationLatitudeKey, 0, -90, 90);
    float longitude = ReadFloat(locationLongitudeKey, 0, -180, 180);
    const int id = ReadInt(locationIdKey, -1, -1, std::numeric_limits<int>::max());
    bool byCoordinates = ReadBool(locationByCoordinatesKey, false);
    // Half a place is no place: both coordinates go with either.
    if (latitude != Store().GetFloat(locationLatitudeKey, 0) || longitude != Store().GetFloat(locationLongitudeKey, 0)) {
        latitude = longitude = 0;
        byCoordinates = false;
    }
    if (_observer == nullptr) return;
    if (byCoordinates || latitude != 0 || longitude != 0) {
        // The altitude is not stored, so 100 stands in for it.
        const auto type = id != -1 || isHere ? Location::Type::GPS : Location::Type::User;
        _observer->SetCurrentLocation(Location(latitude, longitude, 100, type));
        return;
    }
    if (id == -1) return;
    auto place = Sky::ObjectsDB::GetLocation(id, Localization::activeLanguage());
    // An id the table does not know leaves the observer's place as it was.
    if (!place) return;
    _observer->SetCurrentLocation(Location(Location::Type::User, *place));
}

void States::Save() {
    Engine::Log::Info("States.Save: save states");
    WriteBool(isSoundsKey, isSounds);
    WriteBool(isMusicKey, isMusic);
    WriteBool(shouldShowGreetingKey, shouldShowGreeting);
    WriteBool(agreePolicyKey, agreePolicy);
    Store().SetFloat(doNotDisturbEveningHourKey, doNotDisturbEveningHour);
    Store().SetFloat(doNotDisturbMorningHourKey, doNotDisturbMorningHour);
    Store().SetInt(selectedSatelliteIdKey, selectedSatelliteId);
    WriteBool(isSatelliteNotificationsOnKey, isSatelliteNotificationsOn);
    WriteBool(isSilentModeNotificationsOnKey, isSilentModeNotificationsOn);
    PlayerPrefsEx::SetFloat(ShortTimeDelayKey, _shortTimeDelay);
    StoreLocation();
    Store().Save();
}

void States::StoreLocation() {
    WriteBool(isHereKey, isHere);
    // Without an observer the place stored earlier stays untouched.
    if (_observer == nullptr) return;
    const Location& location = _observer->CurrentLocation();
    const bool byCoordinates = location.type() == Location::Type::GPS ||
                               (location.type() == Location::Type::User && location.id() == -1);
    const float latitude = byCoordinates ? static_cast<float>(location.Latitude()) : 0;
    const float longitude = byCoordinates ? static_cast<float>(location.Longitude()) : 0;
    const int id = location.type() == Location::Type::User ? location.id() : -1;
    // All four keys are written each time, so nothing of the previous place survives. Place 4711
    // of the table gives 0, 0, 4711 and marker 0.
    Store().SetFloat(locationLatitudeKey, latitude);
    Store().SetFloat(locationLongitudeKey, longitude);
    Store().SetInt(locationIdKey, id);
    Store().SetInt(locationByCoordinatesKey, byCoordinates ? 1 : 0);
}

int States::ShortTimeDelay() { return static_cast<int>(_shortTimeDelay * 60); }

void States::SetShortTimeDelay(int minutes) {
    const float value = static_cast<float>(minutes) / 60;
    // The tolerance is in hours, about 0.04 seconds, far below the one-minute step of the
    // argument.
    if (std::fabs(_shortTimeDelay - value) < 1e-5f) return;
    const float old = _shortTimeDelay;
    // Set before Save and Raise, so that the new value is what gets stored and what subscribers
    // read back.
    _shortTimeDelay = value;
    Save();
    ShortTimeDelayUpdated().Raise(old * 60, _shortTimeDelay * 60);
}

int States::ChosenReminder() {
    auto it = std::find(AlertReminderDelays.begin(), AlertReminderDelays.end(), ShortTimeDelay());
    return it == AlertReminderDelays.end() ? 0 : static_cast<int>(it - AlertReminderDelays.begin());
}

void States::SetChosenReminder(int index) {
    // An index outside the list changes nothing, saves nothing and raises nothing.
    if (index < 0 || index >= static_cast<int>(AlertReminderDelays.size())) return;
    SetShortTimeDelay(AlertReminderDelays[static_cast<size_t>(index)]);
}

void States::ResetForTesting() {
    // The store, the signal's subscribers and the provider are left as they are.
    isHere = isSounds = isMusic = isSatelliteNotificationsOn = isSilentModeNotificationsOn = shouldShowGreeting = true;
    agreePolicy = false;
    doNotDisturbEveningHour = -0.5f;
    doNotDisturbMorningHour = 6.5f;
    selectedSatelliteId = IssId;
    _shortTimeDelay = 0;
    _observer = nullptr;
}

}  // namespace Tarq::Zandrel
