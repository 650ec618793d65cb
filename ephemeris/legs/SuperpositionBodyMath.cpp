/*
 * Adds two motions evaluated at the same date. Positions, periods and sizes are asked of both
 * models on each call, while the valid date range is worked out once, at construction.
 */
#include "ephemeris/legs/SuperpositionBodyMath.h"

#include <algorithm>

namespace Tarq::Astronomy {

SuperpositionBodyMath::SuperpositionBodyMath(std::shared_ptr<IBodyMath> parentBody_,
                                             std::shared_ptr<IBodyMath> childBody_)
    : parentBody(std::move(parentBody_)), childBody(std::move(childBody_)) {
    // The range is the overlap of both: 5 to 50 and 8 to 40 give 8 to 40. Ranges that do not
    // overlap leave the minimum above the maximum.
    minValidDate = std::max(parentBody->MinValidDate(), childBody->MinValidDate());
    maxValidDate = std::min(parentBody->MaxValidDate(), childBody->MaxValidDate());
    curvature = 10000;
}

MathLib::Vector3D SuperpositionBodyMath::GetPosition(double jd) {
    return parentBody->GetPosition(jd) + childBody->GetPosition(jd);
}

double SuperpositionBodyMath::OrbitPeriod(double jd) {
    return std::max(parentBody->OrbitPeriod(jd), childBody->OrbitPeriod(jd));
}

double SuperpositionBodyMath::OrbitSize(double jd) { return parentBody->OrbitSize(jd) + childBody->OrbitSize(jd); }

}  // namespace Tarq::Astronomy
