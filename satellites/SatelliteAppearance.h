#pragma once
// When a satellite next passes over the observer, and which passes follow, as Julian dates: the
// pass search runs on the propagator orbit in force, seen from a WGS-84 station at the observer's
// place, filtered by the culmination's height and optionally cut to the stretches above a minimum
// altitude. Main thread; each call builds its own orbit reference and station.
#include <memory>
#include <optional>
#include <vector>

#include "satellites/Satellite.h"
#include "satellites/track/PassData.h"
#include "satellites/track/Station.h"
#include "sgp4/Orbit.h"
#include "sky/Appearance.h"
#include "sky/PlanetNavigator.h"

namespace Tarq::Sky {

class Satellite_Appearance {
public:
    using PassData = Corvath::Trellow::Track::PassData;
    using PassSegment = Corvath::Trellow::Track::PassSegment;
    using Station = Corvath::Trellow::Track::Station;
    using OrbitPtr = std::shared_ptr<const Sgp4::Orbit>;

    // How far past the last set the filtered search starts again, minutes.
    static constexpr double NextAppearanceFilterShift = 10.0;

    // The next pass whose culmination reaches filter degrees, cut to its first stretch above
    // minAltitude degrees when that is above 0; (0, 0, 0) when none, or when fromJD >= toJD.
    static Appearance GetNextAppearance(Satellite& obj, const PlanetNavigator& navigator, double fromJD, double toJD,
                                        double filter = 0, double minAltitude = 0);
    // Up to count passes (or visible stretches). Throws std::invalid_argument "Start time must be
    // prior to Stop time" when fromJD >= toJD.
    static std::vector<Appearance> GetAppearances(Satellite& obj, const PlanetNavigator& navigator, int count,
                                                  double fromJD, double toJD, double filter, double minAltitude = 0);

    // The propagator orbit of the element set in use at jd; null when the satellite's model at jd
    // is not a TLE model.
    static OrbitPtr CreateSatellite(Satellite& sat, double jd);
    static Station CreateStation(const PlanetNavigator& navigator, double minAltitude);
    static double Altitude(double mpe, const Sgp4::Orbit& sat, const Sgp4::Site& site);

    static Appearance Convert(const PassData& pass, double epoch);
    static Appearance Convert(const PassSegment& segment, double epoch, double maxJD);

    // t1 and t2 (minutes past the epoch) stand in for the rise or set of a pass in progress at
    // either end of the searched interval.
    static Appearance FindAppearance(std::vector<PassData>& passes, const Station& station, const Sgp4::Orbit& satellite,
                                     double minAltitude, double t1 = PassData::NoTime, double t2 = PassData::NoTime);
    static std::vector<Appearance> FindAppearances(std::vector<PassData>& passes, const Station& station,
                                                   const Sgp4::Orbit& satellite, double filter, double minAltitude,
                                                   double t1 = PassData::NoTime, double t2 = PassData::NoTime);
    static std::optional<Appearance> FindAppearance(PassData& pass, const Station& station,
                                                    const Sgp4::Orbit& satellite, double t1 = PassData::NoTime,
                                                    double t2 = PassData::NoTime);

    // Sends the rise and set searches of satellites seen from a planet here.
    static void Install();
};

}  // namespace Tarq::Sky
