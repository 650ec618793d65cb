#pragma once
// One time-bounded orbit segment of a body: between startJD (inclusive) and finishJD (exclusive)
// the body moves relative to its parent according to a body model, read through the segment's
// orbit cache.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ephemeris/IBodyMath.h"
#include "ephemeris/OrbitCache.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Sky {

class BaseSolarObject;

class SolarOrbit {
public:
    enum class OrbitType : int {
        Orbiting = 0,    // bound to the parent
        Stationary = 1,  // resting on the parent's surface, as a lander
        Passing = 2,     // a transfer or flyby leg
    };
    using GetSelfRotationDelegate = std::function<MathLib::QuaternionD(double JD)>;

    // An Orbiting segment.
    SolarOrbit(std::string name, BaseSolarObject* parent, std::shared_ptr<Astronomy::IBodyMath> bodyMath,
               bool regularOrbit, double accuracy);
    // Accuracy 1 gives the normal spline, 0 bypasses it. The model reads its positions through the
    // new cache from now on.
    SolarOrbit(std::string name, BaseSolarObject* parent, OrbitType orbitType,
               std::shared_ptr<Astronomy::IBodyMath> bodyMath, bool regularOrbit, double accuracy);
    // Shares other's parent, cache, model, type, regular flag and self-rotation; unbounded.
    SolarOrbit(std::string name, const SolarOrbit& other);
    SolarOrbit(const SolarOrbit&) = delete;
    SolarOrbit& operator=(const SolarOrbit&) = delete;

    // The parent's unscaled heliocentric position at jd; zero without a parent.
    MathLib::Vector3D GetRealParentPosition(double jd) const;
    bool IsInside(double JD) const { return startJD <= JD && JD < finishJD; }
    // The model's text, "(", the parent's name, "), type = " and the type's name.
    std::string LogString() const;

    // Public: the mission builders set the bounds right after construction.
    double startJD = -std::numeric_limits<double>::infinity();
    double finishJD = std::numeric_limits<double>::infinity();
    OrbitType orbitType;
    bool regularOrbit;
    std::shared_ptr<Astronomy::IBodyMath> bodyMath;
    std::shared_ptr<Astronomy::OrbitCache> orbit;
    // Not owned: bodies live for the run. Null only for the Sun.
    BaseSolarObject* parent;
    std::string name;
    // Body-fixed to world at a date; set when the model has a rotation.
    GetSelfRotationDelegate GetSelfRotation;

    // Whether an orbit of that eccentricity is regular enough for a cache spline of fixed steps
    // per period: |e| < 0.6.
    static bool IsRegularEccentricity(double eccentricity) { return eccentricity > -0.6 && eccentricity < 0.6; }

    // A body's unscaled heliocentric position through its segment at jd; zero for none.
    static MathLib::Vector3D RealPositionOf(BaseSolarObject* body, double jd);
};

const char* ToString(SolarOrbit::OrbitType type);

}  // namespace Tarq::Sky
