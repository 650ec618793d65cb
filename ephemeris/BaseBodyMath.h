#pragma once
// Stored defaults shared by every body model: unbounded validity, infinite period and size, the
// trail refinement factor 100, and an optional rotation model with the frame of its equator.
#include <limits>
#include <memory>

#include "ephemeris/IBodyMath.h"
#include "ephemeris/ReferenceFrame.h"
#include "ephemeris/theories/RotationModel.h"

namespace Tarq::Astronomy {

class BaseBodyMath : public IBodyMath {
public:
    static constexpr double KilometersToEarthRadii = 0.0001569612305760477;  // 1 / 6371
    static constexpr double AUToEarthRadii = 23481.065876628472;            // 149597870.7 / 6371

    bool Validate(double jd) const override { return minValidDate <= jd && jd <= maxValidDate; }
    void SetCache(OrbitCache* value) override { cache = value; }
    OrbitCache* Cache() const override { return cache; }
    double RotationPeriod() const override;
    double MaxValidDate() const override { return maxValidDate; }
    double MinValidDate() const override { return minValidDate; }
    // The mission builders clip a leg with these before its first evaluation.
    void SetMaxValidDate(double value) { maxValidDate = value; }
    void SetMinValidDate(double value) { minValidDate = value; }
    double OrbitPeriod(double) override { return orbitPeriod; }
    double OrbitSize(double) override { return orbitSize; }
    double Curvature() const override { return curvature; }
    bool HasRotation() const override { return _rotation != nullptr; }
    MathLib::QuaternionD GetSpin(double jd) override;
    // The rotation model's equator, turned by the body frame when one is set: a rotation of J2000
    // ecliptic coordinates into the body's equatorial ones.
    MathLib::QuaternionD GetEquatorOrientation(double jd) override;

protected:
    OrbitCache* cache = nullptr;
    double orbitPeriod = std::numeric_limits<double>::infinity();
    double orbitSize = std::numeric_limits<double>::infinity();
    double minValidDate = -std::numeric_limits<double>::infinity();
    double maxValidDate = std::numeric_limits<double>::infinity();
    double curvature = 100;
    std::unique_ptr<Planets::Orrery::RotationModel> _rotation;
    std::shared_ptr<ReferenceFrame> _bodyFrame;
    std::shared_ptr<ReferenceFrame> _orbitFrame;
};

}  // namespace Tarq::Astronomy
