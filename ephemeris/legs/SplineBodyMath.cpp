/*
 * Evaluates a trajectory stored as dated cubic pieces and can shift its two ends to meet
 * neighbouring legs. Both constructors fill JD, periods, A, B, S and X to one length, and
 * GetPosition and OrbitPeriod use the index from FindJDInList for all of them; the dates must
 * ascend for its binary search. The correction methods store the gap between a wanted absolute
 * position and the present one, and GetPosition adds a fading share of it.
 */
#include "ephemeris/legs/SplineBodyMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "ephemeris/legs/LegGeometry.h"
#include "math/MathEx.h"

namespace Tarq::Astronomy {

using MathLib::MathEx;
using MathLib::Vector3D;

namespace {

constexpr const char* kWho = "SplineBodyMath";

// Little-endian IEEE 754, whatever the machine's order.
double ReadDouble(const uint8_t* p) {
    uint64_t bits = 0;
    // Starts at the last byte, the most significant one, and shifts the others in below it.
    for (int k = 7; k >= 0; --k) bits = (bits << 8) | p[k];
    return std::bit_cast<double>(bits);
}

}  // namespace

SplineBodyMath::SplineBodyMath(std::span<const uint8_t> table) {
    if (table.size() % 8 != 0)
        throw std::invalid_argument("trajectory table: " + std::to_string(table.size()) +
                                    " bytes are not a whole number of doubles");
    const size_t count = table.size() / 8;
    const size_t n = count / 14;
    // 29 doubles give n = 2, which needs 30, so they are refused rather than read as one record.
    // With 31 the last double is ignored.
    if (n == 0 || count < 14 * n + 2)
        throw std::invalid_argument(
            "trajectory table: " + std::to_string(count) +
            " doubles hold no record and its two trailing values (at least 16 needed, 14 n + 2)");
    // Checks no bounds itself: the size test above covers the highest index used, 14 n + 1.
    auto at = [&](size_t k) { return ReadDouble(table.data() + 8 * k); };
    // Right-handed J2000 ecliptic (x, y, z) into the world layout (-x, z, -y).
    auto vec = [&](size_t k) { return Vector3D(-at(k), at(k + 2), -at(k + 1)); };
    JD.resize(n);
    periods.resize(n);
    A.resize(n);
    B.resize(n);
    S.resize(n);
    X.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t r = 14 * i;
        JD[i] = at(r);
        periods[i] = at(r + 1);
        A[i] = vec(r + 2);
        B[i] = vec(r + 5);
        S[i] = vec(r + 8);
        X[i] = vec(r + 11);
    }
    // Needs JD filled, because the period is derived from its first and last dates.
    SetPeriodFromAngle(at(14 * n));
    orbitSize = at(14 * n + 1);
    curvature = 10000;
    minValidDate = JD[0];
}

SplineBodyMath::SplineBodyMath(std::vector<Vector3D> positions, std::vector<Vector3D> speeds, std::vector<double> JDs)
    : JD(std::move(JDs)), S(std::move(speeds)), X(std::move(positions)) {
    // Counts the member, since the parameter has already been moved from.
    const size_t n = X.size();
    if (n == 0 || S.size() != n || JD.size() != n)
        throw std::invalid_argument(
            "SplineBodyMath: positions, speeds and dates must be lists of one length of at least one");
    // The last entries stay zero, which leaves S d + X, a straight line, after the last sample.
    A.assign(n, Vector3D::zero);
    B.assign(n, Vector3D::zero);
    periods.assign(n, 0);
    double total = 0;
    for (size_t i = 1; i < n; ++i) {
        const size_t a = i - 1;
        const double d = JD[i] - JD[a];
        // Cubic Hermite coefficients: the piece meets position and velocity at both samples. From
        // 0 to 1 in one day with zero speeds, A is -2 and B is 3, which gives 0.5 at half a day.
        // Neighbouring dates must differ, as d is a divisor.
        A[a] = (S[i] + S[a]) / (d * d) + 2 * (X[a] - X[i]) / (d * d * d);
        B[a] = 3 * (X[i] - X[a]) / (d * d) - S[i] / d - 2 * S[a] / d;
        const double g = Vector3D::Angle(X[a], X[i]);
        // The time of a full turn at this step's rate: a quarter turn in one day gives 4 days. The
        // floor of 0.01 radian keeps the period finite when the direction hardly changes.
        periods[a] = d * 2 * std::numbers::pi / std::max(0.01, g);
        total += g;
    }
    SetPeriodFromAngle(total);
    // No step follows the last sample, so it takes the mean period, which must be computed first.
    periods[n - 1] = orbitPeriod;
    orbitSize = 0;
    for (const Vector3D& x : X) orbitSize = std::max(orbitSize, x.magnitude());
    curvature = 10000;
    minValidDate = JD[0];
}

void SplineBodyMath::SetPeriodFromAngle(double totalAngle) {
    const double span = JD.back() - JD.front();
    orbitPeriod = span * 2 * std::numbers::pi / totalAngle;
    if (std::isnan(orbitPeriod)) orbitPeriod = std::numeric_limits<double>::infinity();  // no span, no angle
}

int SplineBodyMath::FindJDInList(double jd) const {
    const int n = static_cast<int>(JD.size());
    if (jd <= JD.front()) return 0;
    if (jd >= JD.back()) return n - 1;
    return static_cast<int>(std::upper_bound(JD.begin(), JD.end(), jd) - JD.begin()) - 1;
}

namespace {
// The parent's absolute position at jd through the model's own cache (none for a body without one).
Vector3D ParentOf(OrbitCache& own, double jd) {
    return own.GetParentPosition ? own.ParentPosition(jd) : Vector3D::zero;
}
}  // namespace

Vector3D SplineBodyMath::GetPosition(double jd) {
    const int i = FindJDInList(jd);
    const double d = jd - JD[i];
    // d is negative before the first date, so the first cubic runs backwards there.
    Vector3D p = ((A[i] * d + B[i]) * d + S[i]) * d + X[i];
    // The infinite defaults keep both branches off until a correction is set, so the zero
    // durations are never divided by. Halfway through a fade half the offset remains; the clamp
    // holds it whole before the fade begins.
    if (jd < startCorrectionFinishJD)
        p += startCorrection *
             LegGeometry::Ease(MathEx::clamp((startCorrectionFinishJD - jd) / startCorrectionDuration, 0.0, 1.0));
    if (jd > finishCorrectionStartJD)
        p += finishCorrection *
             LegGeometry::Ease(MathEx::clamp((jd - finishCorrectionStartJD) / finishCorrectionDuration, 0.0, 1.0));
    return p;
}

double SplineBodyMath::OrbitPeriod(double jd) {
    const int i = FindJDInList(jd);
    // The last record has no successor to interpolate toward.
    if (i + 1 >= static_cast<int>(JD.size())) return periods[i];
    // Before the first record the first period holds: extrapolating it could make it negative.
    const double s = std::max(0.0, (jd - JD[i]) / (JD[i + 1] - JD[i]));
    return periods[i] + (periods[i + 1] - periods[i]) * s;
}

void SplineBodyMath::StartCorrection(const Vector3D& realPos, double jd, double duration) {
    OrbitCache& own = LegGeometry::CacheOf(*this, kWho);
    // GetPosition is relative to the parent, so the parent's position is taken off the absolute
    // one. The gap is measured before the new window is set.
    startCorrection = realPos - ParentOf(own, jd) - GetPosition(jd);
    startCorrectionFinishJD = jd + duration;
    startCorrectionDuration = duration;
    // Positions cached before the change lack the new offset.
    own.ResetCache();
}

void SplineBodyMath::StartCorrection(const IBodyMath& from, double jd, double duration) {
    StartCorrection(LegGeometry::CacheOf(from, kWho).GetRealPositionFromCache(jd), jd, duration);
}

void SplineBodyMath::FinishCorrection(const Vector3D& realPos, double jd, double duration) {
    OrbitCache& own = LegGeometry::CacheOf(*this, kWho);
    // A start correction still fading at jd is already part of GetPosition(jd), so this offset
    // makes up only the rest.
    finishCorrection = realPos - ParentOf(own, jd) - GetPosition(jd);
    finishCorrectionStartJD = jd - duration;
    finishCorrectionDuration = duration;
    own.ResetCache();
}

void SplineBodyMath::FinishCorrection(const IBodyMath& next, double jd, double duration) {
    FinishCorrection(LegGeometry::CacheOf(next, kWho).GetRealPositionFromCache(jd), jd, duration);
}

}  // namespace Tarq::Astronomy
