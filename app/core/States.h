#pragma once
// The application's own settings as statics: read from the engine's settings store once at
// start (Load), written back whole on every change (Save). Also the observer's stored place and
// the application's service-states provider. Main thread.
//
// A place given by coordinates (or a device fix) is stored by its coordinates with the marker
// "LocationByCoordinates" = 1 beside them, so that a place at exactly 0°, 0° comes back; a store
// written without the marker reads as before (coordinates of 0, 0 meaning none). A place of the
// places table is stored by its id alone, a default place not at all.
#include <memory>
#include <vector>

#include "app/core/StatesProvider.h"
#include "engine/core/Signal.h"

namespace Tarq::Sky {
class LocationObserver;
}

namespace Tarq::Zandrel {

class States {
public:
    States() = delete;

    static constexpr int IssId = 25544;

    static inline bool isHere = true;
    static inline bool isSounds = true;
    static inline bool isMusic = true;
    static inline bool isSatelliteNotificationsOn = true;
    static inline bool isSilentModeNotificationsOn = true;
    static inline bool shouldShowGreeting = true;
    static inline bool agreePolicy = false;
    static inline float doNotDisturbEveningHour = -0.5f;
    static inline float doNotDisturbMorningHour = 6.5f;
    static inline int selectedSatelliteId = IssId;
    // Never changed; the location list reads it.
    static inline bool isLocationServiceEnabled = true;

    static constexpr const char* isHereKey = "Here";
    static constexpr const char* isSoundsKey = "Sounds";
    static constexpr const char* isMusicKey = "Music";
    static constexpr const char* shouldShowGreetingKey = "Greeting";
    static constexpr const char* agreePolicyKey = "AgreePolicy";
    static constexpr const char* locationIdKey = "LocationId";
    static constexpr const char* locationLatitudeKey = "LocationLatitude";
    static constexpr const char* locationLongitudeKey = "LocationLongitude";
    static constexpr const char* locationByCoordinatesKey = "LocationByCoordinates";
    static constexpr const char* doNotDisturbEveningHourKey = "DoNotDisturbEveningHour";
    static constexpr const char* doNotDisturbMorningHourKey = "DoNotDisturbMorningHour";
    static constexpr const char* selectedSatelliteIdKey = "SelectedSatelliteId";
    static constexpr const char* ShortTimeDelayKey = "ShortTimeDelay";
    static constexpr const char* isSatelliteNotificationsOnKey = "SatelliteNotificationsOn";
    static constexpr const char* isSilentModeNotificationsOnKey = "SilentModeNotificationsOn";

    // The reminder lead times the reminders list offers, in minutes.
    static inline const std::vector<int> AlertReminderDelays = {0, 5, 15, 30, 60, 120};

    // Reads every setting, and restores the stored place into observer (kept for Save; none: the
    // place is neither restored nor stored).
    static void Load(Sky::LocationObserver* observer);
    static void Load();
    // Writes every setting and the observer's place, then flushes the store.
    static void Save();

    // The reminder lead time in whole minutes.
    static int ShortTimeDelay();
    // Saves and raises ShortTimeDelayUpdated (old, new minutes) unless the value is the current one.
    static void SetShortTimeDelay(int minutes);
    // The index of ShortTimeDelay in AlertReminderDelays, 0 when it is not there.
    static int ChosenReminder();
    static void SetChosenReminder(int index);
    static Engine::Signal<float, float>& ShortTimeDelayUpdated();

    // The one provider of the application; its ad-unit ids are "menu", "launch", "search", "unlock".
    static const std::shared_ptr<Zandrel::StatesProvider>& StatesProvider();

    // Tests: the defaults again, no observer.
    static void ResetForTesting();

private:
    static void RestoreLocation();
    static void StoreLocation();

    static inline float _shortTimeDelay = 0;  // hours
    static inline Sky::LocationObserver* _observer = nullptr;
};

}  // namespace Tarq::Zandrel
