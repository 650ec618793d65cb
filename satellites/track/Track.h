#pragma once
// The pass search: rises (AOS), sets (LOS) and culminations of a satellite over an observer, on a
// propagated orbit in minutes past its element epoch. The elevation is sampled with a step that
// shrinks near the horizon, grouped into monotone runs, and every run that crosses the horizon is
// refined to its crossing; rises are paired with sets and the highest point of each pass is found.
//
// Two families: over an elevation function (which may stop at the first complete pass), and over
// a geodetic site (which keeps azimuths and may split long spans into tiles searched in parallel).
//
// The orbit's geometry: equator crossings found by stepping back or forward until the latitude
// changes sign and then by Newton steps; apsides by sampling the distance and narrowing the
// window around the extreme; ground and orbit tracks by time step or by ground distance; lighting
// of a satellite (the Earth's and the Sun's apparent discs) and of a site (the Sun's elevation).
//
// Contours on the ground: a beam's footprint by intersecting the lines from the satellite through
// the beam's edge with the ellipsoid (and, where a line misses, the horizon point between a line
// that meets and one that misses); the circle from which a point is seen at one elevation, from its
// northern and southern points on the subpoint's meridian (found by bisection) turned about the
// axis through the point; the solar terminator as that circle of elevation 0 around the Sun.
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "satellites/track/AzElTime.h"
#include "satellites/track/GeoTime.h"
#include "satellites/track/LatLonTime.h"
#include "satellites/track/PassData.h"
#include "satellites/track/Solar.h"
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

    // ---- Orbit geometry. Times in minutes past the epoch or UTC; the orbit's Earth model. ----
    // A step of a track in time.
    using TimeStep = std::chrono::duration<double, std::ratio<60>>;

    // The point below the satellite, its altitude replaced by kmLoft; and that point Earth-fixed.
    static GeoTime Subpoint(const Sgp4::Orbit& sat, double mpe, double kmLoft);
    static GeoTime Subpoint(const Sgp4::Orbit& sat, const Sgp4::DateTime& utc, double kmLoft);
    static EcfTime SubpointEcf(const Sgp4::Orbit& sat, double mpe, double kmLoft);
    static EcfTime SubpointEcf(const Sgp4::Orbit& sat, const Sgp4::DateTime& utc, double kmLoft);

    // The ascending node that begins the revolution holding mpe; the next descending node at or
    // after a northern mpe (the last one before a southern mpe). None once the satellite has
    // decayed. Throw std::invalid_argument "orbit" for a missing orbit.
    static std::optional<Node> CalcAscendingNode(const Sgp4::Orbit* orbit, double mpe);
    static std::optional<Node> CalcDescendingNode(const Sgp4::Orbit* orbit, double mpe);
    // Both, ascending first; empty for an equatorial orbit.
    static std::vector<Node> CalcNodes(const Sgp4::Orbit* orbit, double mpe);
    // Minutes between samples of the node search at a position.
    static double NodeDeltaT(const Sgp4::Eci& position);
    // The equator crossing between t1 and t2 (Newton steps from the midpoint).
    static double FindEquatorTransit(const Sgp4::Orbit& orbit, double t1, double t2);

    // Apogee and perigee of the revolution holding mpe; empty when a node is not found.
    static std::vector<Apsis> CalcApsides(const Sgp4::Orbit* orbit, double mpe);
    // (apogee, perigee) within [mpeStart, mpeStop]. Throws std::invalid_argument "sat" and
    // "t1 must precede t2".
    static std::vector<Apsis> CalcApsides(const Sgp4::Orbit* orbit, double mpeStart, double mpeStop);
    static Apsis FindApsis(const Sgp4::Orbit& orbit, double t1, double t2, bool findMax);

    // A satellite in the penumbra counts as lit.
    static bool InSunlight(const Sgp4::Orbit& sat, double julianDate);
    static bool InSunlight(const Sgp4::Orbit& sat, const Sgp4::DateTime& utc);
    static bool InSunlight(const Sgp4::Eci& position, const Sgp4::EarthModel& model);
    // The Sun stands above degTwilight seen from the site.
    static bool InSunlight(const Sgp4::Site& site, const Sgp4::DateTime& utc, double degTwilight);
    static bool InSunlight(const Sgp4::Site& site, double julianDate, double degTwilight);

    // The point below the Sun at altitude kmLoft. Throw std::invalid_argument "ellipsoid".
    static GeoTime SolarSubpoint(const Sgp4::EarthModel* model, double julianDate, double kmLoft);
    static GeoTime SolarSubpoint(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc, double kmLoft);
    static Sgp4::Eci SolarSubpointEci(const Sgp4::EarthModel* model, double julianDate, double kmLoft);
    static Sgp4::Eci SolarSubpointEci(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc, double kmLoft);
    static EcfTime SolarSubpointEcf(const Sgp4::EarthModel* model, double julianDate, double kmLoft);
    static EcfTime SolarSubpointEcf(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc, double kmLoft);

    // Ground tracks from t1 to t2, always ending at t2: by time step, or with points about
    // kmSpacing apart on the ground. Throw std::invalid_argument "Start time must be prior to Stop
    // time", "Invalid time span", "Distance value must be greater than zero".
    static std::vector<GeoTime> GroundTrack(const Sgp4::Orbit& sat, double t1, double t2, TimeStep step, double kmLoft);
    static std::vector<GeoTime> GroundTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                            TimeStep step, double kmLoft);
    static std::vector<GeoTime> GroundTrack(const Sgp4::Orbit& sat, double t1, double t2, double kmSpacing, double kmLoft);
    static std::vector<GeoTime> GroundTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                            double kmSpacing, double kmLoft);
    static std::vector<EcfTime> GroundTrackEcf(const Sgp4::Orbit& sat, double t1, double t2, TimeStep step, double kmLoft);
    static std::vector<EcfTime> GroundTrackEcf(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1,
                                               const Sgp4::DateTime& t2, TimeStep step, double kmLoft);
    static std::vector<EcfTime> GroundTrackEcf(const Sgp4::Orbit& sat, double t1, double t2, double kmSpacing,
                                               double kmLoft);
    static std::vector<EcfTime> GroundTrackEcf(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1,
                                               const Sgp4::DateTime& t2, double kmSpacing, double kmLoft);
    // Positions in space (with velocity) from t1 to t2, by time step or about kmSpacing apart.
    static std::vector<Sgp4::Eci> OrbitTrack(const Sgp4::Orbit& sat, double t1, double t2, TimeStep step);
    static std::vector<Sgp4::Eci> OrbitTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                             TimeStep step);
    static std::vector<Sgp4::Eci> OrbitTrack(const Sgp4::Orbit& sat, double t1, double t2, double kmSpacing);
    static std::vector<Sgp4::Eci> OrbitTrack(const Sgp4::Orbit& sat, const Sgp4::DateTime& t1, const Sgp4::DateTime& t2,
                                             double kmSpacing);

    // ---- Contours on the ground. ----
    // The footprint of a beam aimed from the satellite at the target site: numPoints edge points
    // where they meet the Earth; with closedPath, horizon points where they miss. Throws
    // std::invalid_argument "sat" or "beamTarget" when missing.
    static std::vector<GeoTime> CoverageContour(const Sgp4::Orbit* sat, double mpe, const Sgp4::Site* beamTarget,
                                                const IBeamProfile& beamProfile, int numPoints, bool closedPath,
                                                double kmLoft);
    static std::vector<GeoTime> CoverageContour(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                const Sgp4::Site* beamTarget, const IBeamProfile& beamProfile,
                                                int numPoints, bool closedPath, double kmLoft);
    static std::vector<Sgp4::Eci> CoverageContourEci(const Sgp4::Orbit* sat, double mpe, const Sgp4::Site* beamTarget,
                                                     const IBeamProfile& beamProfile, int numPoints, bool closedPath,
                                                     double kmLoft);
    static std::vector<Sgp4::Eci> CoverageContourEci(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                     const Sgp4::Site* beamTarget, const IBeamProfile& beamProfile,
                                                     int numPoints, bool closedPath, double kmLoft);
    // Where the line from ptSat meets the Earth's limb, between ptOrigin (whose line meets the
    // Earth) and ptEnd (whose line misses it); none when no line met the Earth.
    static std::optional<Sgp4::Vector> CalcHorizonPoint(const Sgp4::EarthModel& model, const Sgp4::Vector& ptSat,
                                                        Sgp4::Vector ptEnd, Sgp4::Vector ptOrigin);
    // The point on the subpoint's meridian, north or south of it, from which the target stands at
    // degAngle above the horizon.
    static GeoTime CoordOfLookAngle(const GeoTime& subpoint, double degAngle, const Sgp4::Vector& target,
                                    bool searchNorth);

    // The ground points from which a target is seen at degAngle, about kmSpacing apart. Throw
    // std::invalid_argument naming "ellipsoid", "subpoint", "target", "sat" or "site" when missing,
    // std::out_of_range "Value must be in range 0..90 (degElevation)" and "Value must exceed zero
    // (kmSpacing)".
    static std::vector<GeoTime> IsoElevationCircle(const Sgp4::EarthModel* model, const GeoTime* subpoint,
                                                   const Sgp4::Vector* target, double degAngle, double kmSpacing,
                                                   double kmLoft);
    static std::vector<GeoTime> IsoElevationCircle(const Sgp4::Orbit* sat, double mpe, double degAngle, double kmSpacing,
                                                   double kmLoft);
    static std::vector<GeoTime> IsoElevationCircle(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc, double degAngle,
                                                   double kmSpacing, double kmLoft);
    // Around a point kmTargetAlt above the site.
    static std::vector<GeoTime> IsoElevationCircle(const Sgp4::Site* site, double julianDate, double kmTargetAlt,
                                                   double degAngle, double kmSpacing, double kmLoft);
    static std::vector<GeoTime> IsoElevationCircle(const Sgp4::Site* site, const Sgp4::DateTime& utc,
                                                   double kmTargetAlt, double degAngle, double kmSpacing, double kmLoft);
    static std::vector<Sgp4::Eci> IsoElevationCircleEci(const Sgp4::EarthModel* model, const GeoTime* subpoint,
                                                        const Sgp4::Vector* target, double degAngle, double kmSpacing,
                                                        double kmLoft);
    static std::vector<Sgp4::Eci> IsoElevationCircleEci(const Sgp4::Orbit* sat, double mpe, double degAngle,
                                                        double kmSpacing, double kmLoft);
    static std::vector<Sgp4::Eci> IsoElevationCircleEci(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                        double degAngle, double kmSpacing, double kmLoft);
    static std::vector<Sgp4::Eci> IsoElevationCircleEci(const Sgp4::Site* site, double julianDate, double kmTargetAlt,
                                                        double degAngle, double kmSpacing, double kmLoft);
    static std::vector<Sgp4::Eci> IsoElevationCircleEci(const Sgp4::Site* site, const Sgp4::DateTime& utc,
                                                        double kmTargetAlt, double degAngle, double kmSpacing,
                                                        double kmLoft);
    static std::vector<EcfTime> IsoElevationCircleEcf(const Sgp4::EarthModel* model, const GeoTime* subpoint,
                                                      const Sgp4::Vector* target, double degAngle, double kmSpacing,
                                                      double kmLoft);
    static std::vector<EcfTime> IsoElevationCircleEcf(const Sgp4::Orbit* sat, double mpe, double degAngle,
                                                      double kmSpacing, double kmLoft);
    static std::vector<EcfTime> IsoElevationCircleEcf(const Sgp4::Orbit* sat, const Sgp4::DateTime& utc,
                                                      double degAngle, double kmSpacing, double kmLoft);
    static std::vector<EcfTime> IsoElevationCircleEcf(const Sgp4::Site* site, double julianDate, double kmTargetAlt,
                                                      double degAngle, double kmSpacing, double kmLoft);
    static std::vector<EcfTime> IsoElevationCircleEcf(const Sgp4::Site* site, const Sgp4::DateTime& utc,
                                                      double kmTargetAlt, double degAngle, double kmSpacing,
                                                      double kmLoft);

    // The line between day and night on the ground.
    static std::vector<GeoTime> SolarTerminator(const Sgp4::EarthModel* model, double julianDate, double kmSpacing,
                                                double kmLoft);
    static std::vector<GeoTime> SolarTerminator(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc,
                                                double kmSpacing, double kmLoft);
    static std::vector<Sgp4::Eci> SolarTerminatorEci(const Sgp4::EarthModel* model, double julianDate,
                                                     double kmSpacing, double kmLoft);
    static std::vector<Sgp4::Eci> SolarTerminatorEci(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc,
                                                     double kmSpacing, double kmLoft);
    static std::vector<EcfTime> SolarTerminatorEcf(const Sgp4::EarthModel* model, double julianDate, double kmSpacing,
                                                   double kmLoft);
    static std::vector<EcfTime> SolarTerminatorEcf(const Sgp4::EarthModel* model, const Sgp4::DateTime& utc,
                                                   double kmSpacing, double kmLoft);
};

}  // namespace Corvath::Trellow::Track
