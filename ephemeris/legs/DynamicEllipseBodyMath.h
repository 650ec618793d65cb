#pragma once
// One Keplerian ellipse whose elements may change with time through hooks (orbit raising, a
// turning plane), and whose revolutions may each get their own epoch and period (a spiralling
// orbit). The hooks rewrite a private working copy of the ellipse before every evaluation, so the
// answer depends only on the date and the hooks. Positions: km of the ellipse in the orbit
// frame, turned into world axes and Earth radii.
#include <functional>
#include <memory>
#include <vector>

#include "ephemeris/BaseBodyMath.h"
#include "ephemeris/theories/EllipticalOrbit.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class DynamicEllipseBodyMath : public BaseBodyMath {
public:
    using ValueFunction = std::function<double(double jd)>;
    using RotationFunction = std::function<MathLib::QuaternionD(double jd)>;
    using VectorFunction = std::function<MathLib::Vector3D(double jd)>;

    // Works on a copy of orbit; the orbit frame turns its positions into the J2000 ecliptic.
    DynamicEllipseBodyMath(const Planets::Orrery::EllipticalOrbit& orbit, std::shared_ptr<ReferenceFrame> orbitFrame);

    MathLib::Vector3D GetPosition(double jd) override;
    // The working ellipse's period, or with epochs the length of the revolution containing jd.
    double OrbitPeriod(double jd) override;
    // The apocentre distance q (1 + e) / (1 - e) in Earth radii, from the hooks at jd where set.
    double OrbitSize(double jd) override;
    bool HasFixedRotation() const override { return true; }

    // Epochs of the revolutions from fromJD to toJD, each revolution's period scaled from the
    // working ellipse's by Kepler's third law with the hooks' semi-major axis; the last epoch.
    double CalculateDynamicPeriods(double fromJD, double toJD);
    // 0 at or before the first epoch (and for no epochs), the last index at or after the last,
    // else the largest i with epoch i <= jd.
    int EpochIndex(double jd) const;
    const std::vector<double>& Epoches() const { return _epoches; }
    void SetEpoches(std::vector<double> value) { _epoches = std::move(value); }

    ValueFunction GetInclination;       // degrees
    ValueFunction GetAscendingNode;     // degrees
    RotationFunction GetPlaneRotation;  // replaces the plane from the three angles
    ValueFunction GetPericenter;        // km
    ValueFunction GetArgPeriapsis;      // degrees
    ValueFunction GetEccentricity;
    ValueFunction GetMeanAnomalyInEpoch;  // degrees
    VectorFunction GetCorrection;         // world units, added to the answer

private:
    void ApplyHooks(double jd);
    // The length of the revolution that contains jd; needs two epochs.
    double RevolutionLength(double jd) const;
    double Eccentricity(double jd) const;
    double Pericenter(double jd) const;

    Planets::Orrery::EllipticalOrbit _work;
    std::vector<double> _epoches;
};

}  // namespace Tarq::Astronomy
