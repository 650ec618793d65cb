#pragma once
// The maker of a mission's trajectory: one subclass per orbit kind turns a record of the mission
// list into a chain of time-bounded orbit segments (launch, parking orbit, transfer, capture,
// landing, flyby), each over a leg of the ephemeris layer. The base holds what the builders share:
// the launch, Kepler, landed, hovering and fallback segments, the readers of the packaged
// trajectory tables and the numeric guards. A builder that cannot build its mission throws
// MissionBuildError before it returns; the segments it made until then are dropped. Main thread.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephemeris/IBodyMath.h"
#include "ephemeris/ReferenceFrame.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "sky/SkyObjectType.h"
#include "sky/SolarOrbit.h"
#include "sky/catalogue/MissionData.h"

namespace Tarq::Astronomy {
class SplineBodyMath;
class MultiEllipseBodyMath;
}  // namespace Tarq::Astronomy

namespace Tarq::Sky {

class BaseSolarObject;
class IObjects;
class SolarObject;

// Why a mission was not built. Whoever builds a list of missions leaves that one out and goes on.
class MissionBuildError : public std::runtime_error {
public:
    enum class Reason {
        UnknownMission,  // an id outside a builder's table ("Unknown Vostok")
        MissingTable,    // a trajectory table that is not packaged
        MissingBody,     // the parent, a carrier or another body is not in the registry
        NoOrbitData,     // a record without orbit data
        BadElements,     // orbit elements that cannot make an orbit (a period or axis not above 0)
        NoBuilder,       // a kind whose builder is not part of this build
    };
    MissionBuildError(Reason reason, const std::string& message) : std::runtime_error(message), reason(reason) {}
    Reason reason;
};

class OrbitBuilder {
public:
    using Orbits = std::vector<std::shared_ptr<SolarOrbit>>;
    using Leg = std::shared_ptr<Astronomy::IBodyMath>;

    // A landed craft sits at 1.01 times the radius of its body, just above the surface.
    static constexpr double MagicStationaryLift = 1.01;
    // The inclination of a launch from site 1 (Baikonur); every other site launches eastward.
    static constexpr double BaikonurInclination = 56.1;

    // The builder finds the Sun, the Earth, the Moon and other bodies in objects.
    explicit OrbitBuilder(IObjects& objects) : Objects(objects) {}
    virtual ~OrbitBuilder() = default;
    OrbitBuilder(const OrbitBuilder&) = delete;
    OrbitBuilder& operator=(const OrbitBuilder&) = delete;

    // The mission's segments in time order. obj is the mission object under construction (its name
    // and id); parent is the record's parent body, null when the registry has none.
    virtual Orbits CreateOrbits(SolarObject& obj, const MissionData& missionData, SolarObject* parent) = 0;

    // An orbit regular enough for a spline of fixed steps per period: |eccentricity| < 0.6.
    static bool IsRegular(double eccentricity) { return SolarOrbit::IsRegularEccentricity(eccentricity); }
    // The launch site as (longitude, latitude, 1); longitude -80.5, latitude 28.5 (Cape Canaveral)
    // when the site list has no such site.
    static MathLib::Vector3D LaunchLonLatAlt(const MissionData& missionData);
    // The landing point of the record on the parent: (longitude, latitude, 1.01 parent radii).
    static MathLib::Vector3D StationaryLonLatAlt(const MissionData& missionData, SolarObject& parent);
    // 56.1 for site 1, else 0.
    static double SiteInclination(const MissionData& missionData);

    // The bytes of a tabulated trajectory: a path ending in ".bin" from the packaged data folder,
    // any other path the packaged text resource of that name; none when missing.
    static std::optional<std::string> LoadSpline(const std::string& path);
    // The non-empty lines of an element table (".txt" from the packaged data folder, else the
    // packaged text resource); none when missing.
    static std::optional<std::vector<std::string>> LoadEllipseElements(const std::string& path);
    // The legs over those tables; a missing or unreadable table throws MissingTable.
    static std::shared_ptr<Astronomy::SplineBodyMath> SplineTable(const std::string& path);
    static std::shared_ptr<Astronomy::MultiEllipseBodyMath> EllipseTable(const std::string& path);

    // The ascent from the record's launch site on fromObject that meets next at finishJD, as the
    // segment "<name> launch" from the record's launch date.
    std::shared_ptr<SolarOrbit> CreateLaunch(const MissionData& missionData, BaseSolarObject& fromObject, Leg next,
                                             double finishJD);
    // One Kepler segment from the record's elements for all time (orbitFrame: the ellipse's plane).
    std::shared_ptr<SolarOrbit> CreateOrbiting(const MissionData& missionData, SolarObject& parent,
                                               std::shared_ptr<Astronomy::ReferenceFrame> orbitFrame);
    // The craft landed at the record's point, 1.01 parent radii from the centre.
    std::shared_ptr<SolarOrbit> CreateStationary(const MissionData& missionData, SolarObject& parent);
    // The craft held above the record's point at Orbit parent radii.
    std::shared_ptr<SolarOrbit> CreatePassing(const MissionData& missionData, SolarObject& parent);
    // The fallback point: two radii above latitude 0, longitude 0 of the parent, or of the Sun
    // (logged) when there is no parent.
    std::shared_ptr<SolarOrbit> CreateDefault(const MissionData& missionData, SolarObject* parent);

    IObjects& Objects;

    // Numeric guards: asin and acos of an argument clamped to -1 ... 1 (rounding may push a
    // cosine just past 1), and the unit vector of v, zero for a zero vector.
    static double Asin(double x);
    static double Acos(double x);
    static MathLib::Vector3D Unit(const MathLib::Vector3D& v);
    // The cosine ease 0.5 + 0.5 cos((1 - t) pi): 0 at t = 0, 1 at t = 1.
    static double Ease(double t);

protected:
    // The registry's bodies; a missing one throws MissingBody.
    SolarObject& Sun() const;
    SolarObject& Earth() const;
    SolarObject& Moon() const;
    // The registry object of that type and id (a carrier mission, Saturn, a comet); a missing one
    // throws MissingBody naming what.
    SolarObject& Lookup(SkyObjectType type, int id, const std::string& what) const;
    // The registry object of that tag ("Venus", "Saturn"); a missing one throws MissingBody.
    SolarObject& Tagged(const std::string& tag) const;
    // The ascent from the record's launch site on the Earth from the launch date to finishJD at
    // inclination, its parking orbit turned into the plane of aim's motion when aim is given, as the
    // segment "<name> launch"; the ascent is the segment's bodyMath. No Earth throws MissingBody.
    std::shared_ptr<SolarOrbit> EarthLaunch(const std::string& name, const MissionData& missionData, double finishJD,
                                            double inclination, const Leg& aim) const;
    // The leg a carrier mission flies at jd. Carriers are built before their probes; a carrier
    // missing from the registry, or one not flying at jd, throws MissingBody.
    Leg CarrierLeg(int carrierID, double jd) const;
    // The parent the record names; a missing one throws MissingBody.
    static SolarObject& Require(SolarObject* parent, const MissionData& missionData);
    // The leg of a body: the model of its first segment.
    static Leg LegOf(BaseSolarObject& node);
    static Leg LegOf(SolarObject& obj);
    // A segment over leg from start to finish (infinite ends stay open).
    static std::shared_ptr<SolarOrbit> Segment(std::string name, BaseSolarObject* parent, SolarOrbit::OrbitType type,
                                               Leg leg, bool regular, double accuracy, double startJD, double finishJD);
    // The record's orbit data; a record without it throws NoOrbitData.
    static const OrbitData& Elements(const MissionData& missionData);
    // A period and a semi-major axis above 0, else BadElements.
    static const OrbitData& PositiveElements(const MissionData& missionData);
    // The invalid-operation error of an id outside a builder's table.
    [[noreturn]] static void Unknown(const std::string& what);
    static std::string NameOf(const MissionData& missionData) { return missionData.name.value_or(""); }
    // v pushed d Earth radii farther from the origin on the same line.
    static MathLib::Vector3D PushedOut(const MathLib::Vector3D& v, double d);
    // A leg's heliocentric position through the cache its segment gave it.
    static MathLib::Vector3D RealPosition(Astronomy::IBodyMath& leg, double jd);
};

}  // namespace Tarq::Sky
