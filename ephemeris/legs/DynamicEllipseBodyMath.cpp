/*
 * Evaluates an ellipse whose elements may change with the date. GetPosition first lets the
 * optional hooks overwrite the working orbit, then takes the point, scales it, turns it by the
 * frame and mirrors x. CalculateDynamicPeriods can add a list of revolution starts, which from two
 * entries on supplies epoch and period. Asking for a position changes the working orbit, so one
 * object must not serve two threads at once.
 */
#include "ephemeris/legs/DynamicEllipseBodyMath.h"

#include <algorithm>
#include <cmath>

namespace Tarq::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

DynamicEllipseBodyMath::DynamicEllipseBodyMath(const Planets::Orrery::EllipticalOrbit& orbit,
                                               std::shared_ptr<ReferenceFrame> orbitFrame)
    : _work(orbit) {
    _orbitFrame = std::move(orbitFrame);
    orbitPeriod = _work.getPeriod();
    orbitSize = _work.getBoundingRadius() * KilometersToEarthRadii;
}

void DynamicEllipseBodyMath::ApplyHooks(double jd) {
    if (GetInclination) {
        _work.inclination = GetInclination(jd);
        _work.RefreshPlaneRotation();
    }
    if (GetAscendingNode) {
        _work.ascendingNode = GetAscendingNode(jd);
        _work.RefreshPlaneRotation();
    }
    if (GetArgPeriapsis) {
        _work.argOfPeriapsis = GetArgPeriapsis(jd);
        _work.RefreshPlaneRotation();
    }
    if (GetPlaneRotation) _work.orbitPlaneRotation = GetPlaneRotation(jd);  // wins over the three angles
    if (GetPericenter) _work.pericenterDistance = GetPericenter(jd);
    if (GetEccentricity) _work.eccentricity = GetEccentricity(jd);
    if (GetMeanAnomalyInEpoch) _work.meanAnomalyAtEpoch = GetMeanAnomalyInEpoch(jd);
    if (_epoches.size() >= 2) {
        _work.epoch = _epoches[EpochIndex(jd)];
        _work.period = RevolutionLength(jd);
    }
}

// Finds the last start not later than jd. With starts 0, 10 and 25, date 10 gives 1, and dates
// outside the list give the first or last index.
int DynamicEllipseBodyMath::EpochIndex(double jd) const {
    if (_epoches.empty() || jd <= _epoches.front()) return 0;
    if (jd >= _epoches.back()) return static_cast<int>(_epoches.size()) - 1;
    return static_cast<int>(std::upper_bound(_epoches.begin(), _epoches.end(), jd) - _epoches.begin()) - 1;
}

// Needs two starts. The last one has no successor, so it reuses the length before it: 15 for date
// 30 in that list.
double DynamicEllipseBodyMath::RevolutionLength(double jd) const {
    const int k = std::min(EpochIndex(jd), static_cast<int>(_epoches.size()) - 2);
    return _epoches[k + 1] - _epoches[k];
}

Vector3D DynamicEllipseBodyMath::GetPosition(double jd) {
    ApplyHooks(jd);
    Vector3D p = _work.positionAtTime(jd) * KilometersToEarthRadii;
    if (_orbitFrame) p = QuaternionD::Conjugate(_orbitFrame->getOrientation(jd)) * p;
    p = Vector3D(-p.x, p.y, p.z);
    // Added after the mirroring, so the hook must answer in the final axes and in Earth radii.
    if (GetCorrection) p += GetCorrection(jd);
    return p;
}

double DynamicEllipseBodyMath::OrbitPeriod(double jd) {
    return _epoches.size() >= 2 ? RevolutionLength(jd) : _work.period;
}

double DynamicEllipseBodyMath::Eccentricity(double jd) const {
    return GetEccentricity ? GetEccentricity(jd) : _work.eccentricity;
}

double DynamicEllipseBodyMath::Pericenter(double jd) const {
    return GetPericenter ? GetPericenter(jd) : _work.pericenterDistance;
}

double DynamicEllipseBodyMath::OrbitSize(double jd) {
    const double e = Eccentricity(jd), q = Pericenter(jd);
    // The farthest distance, q(1 + e) / (1 - e); e must stay below 1.
    return q * (1 + e) / (1 - e) * KilometersToEarthRadii;
}

double DynamicEllipseBodyMath::CalculateDynamicPeriods(double fromJD, double toJD) {
    _epoches = {fromJD};
    const double e0 = Eccentricity(fromJD), q0 = Pericenter(fromJD);
    const double a0 = q0 / (1 - e0);
    while (fromJD < toJD) {
        const double e = Eccentricity(fromJD), q = Pericenter(fromJD);
        // Kepler's third law: four times the starting axis gives eight times the period.
        // GetPosition overwrites _work.period once two starts exist, so build the list before
        // asking for positions.
        const double step = _work.period * std::pow((q / (1 - e)) / a0, 1.5);
        // Ends at the start nearest to toJD: with a step of 10, 4 days left stop the loop, while 6
        // left add a start 4 days past it.
        if (toJD - fromJD < step / 2) break;
        // A step that is not positive, or too small to move the date, would never end.
        if (!(step > 0) || fromJD + step == fromJD) break;
        fromJD += step;
        _epoches.push_back(fromJD);
    }
    return _epoches.back();
}

}  // namespace Tarq::Astronomy
