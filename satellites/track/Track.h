#pragma once
// The pass search: rises (AOS), sets (LOS) and culminations of a satellite over an observer, on a
// propagated orbit in minutes past its element epoch. The elevation is sampled with a step that
// shrinks near the horizon, grouped into monotone runs, and every run that crosses the horizon is
// refined to its crossing; rises are paired with sets and the highest point of each pass is found.
//
// Two families: over an elevation function (which may stop at the first complete pass), and over
// a geodetic site (which keeps azimuths and may split long spans into tiles searched in parallel).
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "satellites/track/AzElTime.h"
#include "satellites/track/PassData.h"
#include "satellites/track/Station.h"
#include "satellites/track/TrackEdge.h"
#include "sgp4/DateTime.h"
#include "sgp4/Orbit.h"
#include "sgp4/Site.h"

namespace Corvath::Trellow::Track {

// A crossing that could not be refined.
class TrackError : public std::runtime_error {
public:
    explicit TrackError(const std::string& message) : std::runtime_error(message) {}
};

class Track {
public:
    // Elevation in radians at a time in minutes past the epoch. Throws Sgp4::DecayError once the
    // satellite has decayed.
    using VisualAltitudeDelegate = std::function<double(double mpe)>;

    static constexpr double ElevSearchMaxDeltaT = 12.0;
    static constexpr double MinSample = 0.25;

    // Sampling step in minutes for an elevation in radians.
    static double DeltaTime(double radEl);
    static double Elevation(const TrackSample& s) { return s.second; }
    static double Time(const TrackSample& s) { return s.first; }

    // --- Over an elevation function. A propagation error other than decay is logged and gives
    // no passes. Throws std::invalid_argument "sat" when sat is missing and "Start time must be
    // prior to Stop time" when t1 >= t2.
    static std::vector<PassData> CalcPassData(const VisualAltitudeDelegate& altitude, const Sgp4::Orbit* sat,
                                              const Sgp4::DateTime& t1, const Sgp4::DateTime& t2, bool includeMax,
                                              bool single);
    static std::vector<PassData> CalcPassData(const VisualAltitudeDelegate& altitude, const Sgp4::Orbit* sat,
                                              double t1, double t2, bool includeMax, bool single);

    // --- Over a site. Propagation errors reach the caller.
    static std::vector<PassData> CalcPassData(const Sgp4::Site* site, const Sgp4::Orbit* sat, double t1, double t2,
                                              bool includeMax, bool useParallel);
    static std::vector<PassData> CalcPassData(const Sgp4::Site* site, const Sgp4::Orbit* sat,
                                              const Sgp4::DateTime& t1, const Sgp4::DateTime& t2, bool includeMax,
                                              bool useParallel);
    static std::vector<PassData> CalcPassData(const Station* station, const Sgp4::Orbit* sat, double t1, double t2,
                                              bool includeMax, bool includeSegments, bool useParallel);
    static std::vector<PassData> CalcPassData(const Station* station, const Sgp4::Orbit* sat,
                                              const Sgp4::DateTime& t1, const Sgp4::DateTime& t2, bool includeMax,
                                              bool includeSegments, bool useParallel);
    static bool IsInRangeMpe(const AzElTime& p, double t1, double t2) { return t1 <= p.TimeMpe && p.TimeMpe <= t2; }

    // A rising edge is followed later by a falling one, both near and across the horizon.
    static bool HasGoodEdges(const std::vector<TrackEdge>& edges);

    // The steps of the search over an elevation function, for tests and callers that drive it.
    static std::vector<PassData> PassDataWorker(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude,
                                                double t1, double t2, bool includeMax, bool single);
    // Time of the local maximum (or minimum) in [t1, t2]; NaN after a decay.
    static double FindLocalMinMax(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude, double t1,
                                  double t2, bool findMax);
    static bool FindTransit(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude, double minZero,
                            double maxZero, double estZero, AzElTime& transit, int validSlope);
    static std::optional<AzElTime> FindMax(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude,
                                           double t1, double t2, const std::vector<TrackEdge>& edges);
    static std::optional<AzElTime> FindMax(const Sgp4::Orbit& orbit, const VisualAltitudeDelegate& altitude,
                                           double t1, double t2);
};

}  // namespace Corvath::Trellow::Track
