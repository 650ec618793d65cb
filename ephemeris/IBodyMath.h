#pragma once
// The one interface through which any moving body answers for its motion: where it is relative to
// its parent, how its equator is oriented and how it spins, how long and large its orbit is, and
// for which dates the model holds. Positions are in Earth radii (6371 km) in the world frame: the
// J2000 ecliptic written left-handed with y up (ecliptic X, Y, Z stored as -X, Z, -Y). Julian
// dates are the clock's UTC; a model whose theory runs on another scale converts inside.
#include <string>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class OrbitCache;

class IBodyMath {
public:
    virtual ~IBodyMath() = default;

    // Spin and equator orientation are meaningful.
    virtual bool HasRotation() const = 0;
    // Rotation of the body about its own pole at jd.
    virtual MathLib::QuaternionD GetSpin(double jd) = 0;
    // Orientation of the body's equator at jd.
    virtual MathLib::QuaternionD GetEquatorOrientation(double jd) = 0;
    // Position relative to the parent, world frame, Earth radii. A pure function of jd and the
    // model's settings: the orbit cache evaluates it in any order.
    virtual MathLib::Vector3D GetPosition(double jd) = 0;
    // Period of the orbit in force at jd, days.
    virtual double OrbitPeriod(double jd) = 0;
    // A radius around the parent that contains the orbit, Earth radii.
    virtual double OrbitSize(double jd) = 0;
    // Refinement factor for orbit trails.
    virtual double Curvature() const = 0;
    // jd lies in the validity range, both ends included.
    virtual bool Validate(double jd) const = 0;
    // The orbit cache that fronts this model; set by the orbit segment that owns the cache.
    virtual void SetCache(OrbitCache* cache) = 0;
    virtual OrbitCache* Cache() const = 0;
    // Rotation period of the body, days.
    virtual double RotationPeriod() const = 0;
    virtual double MaxValidDate() const = 0;
    virtual double MinValidDate() const = 0;

    // Kind questions asked instead of testing classes: a point fixed on a rotating body's surface
    // (which keeps a one-node cache) ...
    virtual bool IsStationary() const { return false; }
    // ... and a model whose attitude follows its track with its up axis away from the parent
    // (surface points, TLE satellites, dynamic ellipses).
    virtual bool HasFixedRotation() const { return false; }
    // ... and a model whose positions follow the precision a PrecisionScope asks (a truncated
    // theory); the others answer the same in any scope.
    virtual bool FollowsPrecision() const { return false; }

    // The model's text for logs: its type name.
    virtual std::string ToString() const;
};

}  // namespace Tarq::Astronomy
