/*
 * Classifies a run of elevation samples by comparing its end points, tests whether a new sample
 * continues the run, and interpolates the time at which the elevation passes zero.
 */
#include "satellites/track/TrackEdge.h"

#include <cmath>
#include <limits>

namespace Corvath::Trellow::Track {

namespace {
int Sign(double v) { return (v > 0) - (v < 0); }
}  // namespace

bool TrackEdge::IsZeroCrossing() const {
    if (IsPoint()) return Points.front().second == 0.0;
    return Sign(Points.front().second) != Sign(Points.back().second);
}

bool TrackEdge::IsSameSlope(double elevation) const {
    if (IsPoint()) return true;
    if (IsRising()) return elevation > Points.back().second;
    // An equal elevation continues a falling edge, which matches the >= in IsFalling.
    return elevation <= Points.back().second;
}

double TrackEdge::EstZero() const {
    if (IsPoint()) return Points.front().second == 0.0 ? Points.front().first
                                                       : std::numeric_limits<double>::quiet_NaN();
    const bool rising = IsRising();
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        const auto& [ta, ea] = Points[i];
        const auto& [tb, eb] = Points[i + 1];
        const bool straddles = rising ? (ea <= 0 && eb > 0) : (ea >= 0 && eb < 0);
        if (!straddles) continue;
        const double sum = std::fabs(ea) + std::fabs(eb);
        // Elevations of -0.01 at minute 10 and 0.03 at minute 11 give 10 + 0.01 / 0.04 = 10.25.
        return sum > 0 ? ta + (tb - ta) * std::fabs(ea) / sum : ta;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace Corvath::Trellow::Track
