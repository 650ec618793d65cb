#pragma once
// A transfer leg between two states (position and velocity at each end, relative to the parent):
// the cubic Hermite curve through them, optionally pushed to a prescribed distance from the
// parent. An end state is given as numbers or taken from a neighbouring leg through its orbit
// cache, so the drawn trajectory is continuous in position and direction at the joint. Dates
// outside the interval extrapolate the cubic. World axes, Earth radii, world units per day.
#include <functional>
#include <memory>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class TwoPointSplineBodyMath : public BaseBodyMath {
public:
    using AltitudeFunction = std::function<double(double jd)>;

    TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent, const std::shared_ptr<IBodyMath>& from,
                           const std::shared_ptr<IBodyMath>& next, double startJD, double finishJD);
    TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent, const std::shared_ptr<IBodyMath>& from,
                           const MathLib::Vector3D& X2, const MathLib::Vector3D& S2, double startJD, double finishJD);
    TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent, const MathLib::Vector3D& X1,
                           const MathLib::Vector3D& S1, const std::shared_ptr<IBodyMath>& next, double startJD,
                           double finishJD);
    TwoPointSplineBodyMath(const std::shared_ptr<IBodyMath>& parent, const MathLib::Vector3D& X1,
                           const MathLib::Vector3D& S1, const MathLib::Vector3D& X2, const MathLib::Vector3D& S2,
                           double startJD, double finishJD);

    // from's relative position at startJD and its velocity there by a backward difference.
    static void SetStartXS(const IBodyMath& parent, IBodyMath& from, double startJD, MathLib::Vector3D& X1,
                           MathLib::Vector3D& S1);
    // next's relative position at finishJD and its velocity there by a forward difference.
    static void SetFinishXS(const IBodyMath& parent, IBodyMath& next, double finishJD, MathLib::Vector3D& X2,
                            MathLib::Vector3D& S2);
    // The cubic A d^3 + B d^2 + S1 d + X1 (d days from the start) that has value X1 and slope S1
    // at 0 and X2 and S2 at T; for T <= 0 the start state continued in a straight line.
    static void HermiteCoefficients(const MathLib::Vector3D& X1, const MathLib::Vector3D& S1,
                                    const MathLib::Vector3D& X2, const MathLib::Vector3D& S2, double T,
                                    MathLib::Vector3D& A, MathLib::Vector3D& B);

    MathLib::Vector3D GetPosition(double jd) override;

    // When set, the answer keeps the cubic's direction and takes this distance from the parent.
    AltitudeFunction GetAltitude;

    double startJD = 0;
    double T = 0;
    MathLib::Vector3D S1, S2, X1, X2, A, B;

private:
    void FinishInit(double startJD, double finishJD);
};

}  // namespace Tarq::Astronomy
