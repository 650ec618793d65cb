#pragma once
// Rises, sets and culminations of any sky object for an observer, found on a function of time
// whose sign change is the event (by default the object's corrected altitude). The scan walks in
// steps of 0.02 day, probing one second ahead to follow the slope; crossings are bracketed at the
// extrema and bisected to one second. The object forms search a body's altitude, smooth with
// extrema hours apart: on the same grid they take one value a step, solve a bracketed crossing
// directly and locate an extremum only where it could reach across the horizon, finding the same
// events within the scan's 1-second resolution with a fifth of the values. Satellites seen from a
// planet go to the pass search that the satellites layer installs in SatellitePasses. Main thread.
#include <functional>
#include <vector>

#include "sky/Appearance.h"

namespace Tarq::Sky {

class SkyObject;
class INavigator;

// Degrees (or any unit); positive above the horizon.
using VisualAltitudeDelegate = std::function<double(double JD, const INavigator& navigator)>;

class SkyObjectCalculator {
public:
    // The precision (arcseconds) the object forms ask of positions while they search: an
    // altitude changes by up to 15" a second, several arcseconds a second where a body rises or
    // sets at all but the highest latitudes, so 1" moves an event by a fraction of the searches'
    // 1-second resolution.
    static constexpr double SearchPrecision = 1.0;
    static constexpr double DT = 1.1574074074074073e-05;  // one second, days

    // The pass search of satellites, installed by the layer that owns them. When Handles answers
    // true for an (object, navigator) pair, the object forms below hand the search over.
    struct SatellitePassSearch {
        std::function<bool(const SkyObject& obj, const INavigator& navigator)> Handles;
        std::function<Appearance(SkyObject& obj, const INavigator& navigator, double fromJD, double toJD,
                                 double filter, double minAltitude)>
            GetNextAppearance;
        std::function<std::vector<Appearance>(SkyObject& obj, const INavigator& navigator, int count, double fromJD,
                                              double toJD, double filter, double minAltitude)>
            GetAppearances;
    };
    static inline SatellitePassSearch SatellitePasses;

    // The first sign change after fromJD toward toJD (backward when toJD < fromJD), or 0. The
    // scan may answer up to one step (0.02 day) past toJD.
    static double NextCrossZeroTime(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                    double fromJD, double toJD);
    // The same; 0 for a crossing outside the interval unless allowOutOfRange.
    static double NextCrossZeroTime(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                    double fromJD, double toJD, bool allowOutOfRange);
    static double NextCrossZeroTime(SkyObject& obj, const INavigator& navigator, double fromJD, double toJD,
                                    bool allowOutOfRange);

    static Appearance GetNextAppearance(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                        double fromJD, double toJD);
    static Appearance GetNextAppearance(SkyObject& obj, const INavigator& navigator, double fromJD, double toJD);
    // The next pass whose culmination reaches filter, with the horizon raised to minAltitude.
    static Appearance GetNextAppearance(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                        double fromJD, double toJD, double filter, double minAltitude);
    static Appearance GetNextAppearance(SkyObject& obj, const INavigator& navigator, double fromJD, double toJD,
                                        double filter);
    static Appearance GetNextAppearance(SkyObject& obj, const INavigator& navigator, double fromJD, double toJD,
                                        double filter, double minAltitude);

    // The pass in progress at fromJD (or the last before it) and up to count further passes.
    static std::vector<Appearance> GetAppearances(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                                  int count, double fromJD, double toJD, double filter,
                                                  double minAltitude);
    static std::vector<Appearance> GetAppearances(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                                  int count, double fromJD, double toJD, double filter);
    static std::vector<Appearance> GetAppearances(SkyObject& obj, const INavigator& navigator, int count,
                                                  double fromJD, double toJD, double filter);
    static std::vector<Appearance> GetAppearances(SkyObject& obj, const INavigator& navigator, int count,
                                                  double fromJD, double toJD, double filter, double minAltitude);

    // The maximum (sign 1) or minimum (sign -1) within the interval, to one second.
    static double GetCulminationTime(const INavigator& navigator, const VisualAltitudeDelegate& function,
                                     double fromJD, double toJD, int sign);
    static double GetCulminationTime(SkyObject& obj, const INavigator& navigator, double fromJD, double toJD,
                                     int sign);
    // When the object's longitude (degrees) comes closest to observerLongitude; the difference is
    // folded into +-180 degrees, so an observer near the antimeridian finds the transit too.
    static double GetTransitTime(SkyObject& obj, const INavigator& navigator, double observerLongitude,
                                 double fromJD, double toJD);

    // The local day (device zone) containing JD.
    static Appearance GetTodayAppearance(SkyObject& obj, double JD, const INavigator& navigator);
    static double GetTodayRiseTime(SkyObject& obj, double JD, const INavigator& navigator);
    static double GetTodayRiseTime(double JD, const INavigator& navigator, const VisualAltitudeDelegate& function);
    static double GetTodaySetTime(SkyObject& obj, double JD, const INavigator& navigator, double riseTime);
    static double GetTodaySetTime(double JD, const INavigator& navigator, const VisualAltitudeDelegate& function,
                                  double riseTime);
    // The object's altitude at its highest point of that local day.
    static double GetMaximalRise(SkyObject& obj, double JD, const INavigator& navigator);
    // The transit within [jd, jd + 1]; 0 when it falls on either end.
    static double MeridianTime(SkyObject& obj, double jd, const INavigator& navigator);

private:
    static VisualAltitudeDelegate CorrectedAltitude(SkyObject& obj);
    static bool IsSatellitePass(const SkyObject& obj, const INavigator& navigator);
};

}  // namespace Tarq::Sky
