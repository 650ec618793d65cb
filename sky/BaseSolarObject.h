#pragma once
// The motion of one moving body (the Sun, a planet, a moon, a small body, a spacecraft, a
// satellite) as a time-ordered list of orbit segments, each relative to its own parent.
// Heliocentric positions sum the parent chain; orientation comes from the model's rotation or, for
// a model without one, from the motion relative to the parent, blended at segment boundaries.
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "ephemeris/ReferenceFrame.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "sky/SolarOrbit.h"

namespace Tarq::Sky {

class BaseSolarObject {
public:
    using OrbitList = std::vector<std::shared_ptr<SolarOrbit>>;

    // One Orbiting segment around parent for all time; radius in km.
    BaseSolarObject(std::string name, std::shared_ptr<Astronomy::IBodyMath> body, BaseSolarObject* parent,
                    double radius, bool isRegular, double accuracy);
    // For derived classes, which set orbits themselves.
    BaseSolarObject(std::string name, double radius);
    BaseSolarObject(std::string name, std::shared_ptr<SolarOrbit> orbit, double radius);
    BaseSolarObject(std::string name, OrbitList orbits, double radius);
    virtual ~BaseSolarObject() = default;
    BaseSolarObject(const BaseSolarObject&) = delete;
    BaseSolarObject& operator=(const BaseSolarObject&) = delete;

    const std::string& Name() const { return _name; }
    // Earth radii.
    double Radius() const { return _radius; }

    // The segment in force at JD: the first one before its end, the last one from its start on,
    // else the one containing JD. In a gap between segments the segment found last, or, when none
    // was found yet, the segment that ends before the gap.
    SolarOrbit* OrbitByJD(double JD);
    // The index of that segment; -1 (logged) in a gap.
    int OrbitIndexByJD(double JD) const;
    BaseSolarObject* Parent(double JD);
    std::optional<std::string> ParentName(double JD);
    // The parent of every segment, in segment order (nulls and repeats included).
    std::vector<BaseSolarObject*> AllParents() const;

    // Days; 0 without a segment.
    virtual double Period(double JD);
    // The model's rotation period when it has a finite one, else the orbit period.
    double SpinPeriod(double JD);
    virtual double OrbitSize(double JD);
    // Parent-relative position, without the end clamp and the memo.
    virtual MathLib::Vector3D GetEclipticPosition(double JD);
    // Heliocentric; scaled positions enlarge each level's own offset by its multipliers. A date
    // past the end of the last segment freezes the body where that segment ends.
    MathLib::Vector3D GetHeliocentricEclipticPosition(double JD, bool scaled);
    MathLib::Vector3D GetPosition(double JD, const MathLib::Vector3D& zeroPoint) {
        return GetHeliocentricEclipticPosition(JD, true) - zeroPoint;
    }
    // Replaces every segment by one unbounded Orbiting segment over body (name, parent, regular
    // flag of the first old segment, accuracy of its cache) and raises OrbitsNeedToUpdate.
    void ChangeBody(std::shared_ptr<Astronomy::IBodyMath> body);
    // A surface point, a TLE satellite or a dynamic ellipse.
    static bool FixedRotationOrbit(const SolarOrbit* orbit);
    // Body-fixed to world.
    virtual MathLib::QuaternionD GetLocalRotation(double JD);
    // The orientation composed up the parent chain.
    virtual MathLib::QuaternionD GetRotationEquatorialToVsop(double JD);
    // A new mean-equator frame over the model in force at J2000.
    std::shared_ptr<Astronomy::ReferenceFrame> EquatorFrame();

    // Raised when the segments are replaced.
    Engine::Signal<> OrbitsNeedToUpdate;

    float OrbitLocalMultiplier = 1;
    float OrbitGlobalMultiplier = 1;
    // The segments in time order.
    OrbitList orbits;
    // The segment found by the last successful OrbitByJD.
    std::shared_ptr<SolarOrbit> currentOrbit;

private:
    std::string _name;
    double _radius;
    double _lastPositionJD = 0;
    double _lastPositionPrecision = 0;
    MathLib::Vector3D _lastPosition;
    MathLib::Vector3D _lastLocalPosition;
    MathLib::Vector3D _lastPositionScaled;
};

}  // namespace Tarq::Sky
