#pragma once
// A trajectory tabulated as piecewise cubic polynomials, from a binary trajectory table or from
// lists of positions and velocities, with optional start and finish corrections that fade the
// table into its neighbouring legs. The binary table is a sequence of little-endian IEEE 754
// doubles without a header: n records of 14 doubles (JD, local period in days, then the cubic,
// quadratic, velocity and position vectors A, B, S, X, each (x, y, z) in right-handed J2000
// ecliptic axes relative to the parent, Earth radii and days) and 2 trailing doubles (the total
// angle swept, radians, and the largest distance from the parent). Within [JD i, JD i+1) the
// position is A d^3 + B d^2 + S d + X with d = jd - JD i; the first and last polynomials are
// extrapolated outside. A table is outside input: anything shorter than one record and the two
// trailing doubles (14 n + 2 doubles) is refused with std::invalid_argument.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "ephemeris/BaseBodyMath.h"
#include "math/Vector3D.h"

namespace Tarq::Astronomy {

class SplineBodyMath : public BaseBodyMath {
public:
    explicit SplineBodyMath(std::span<const uint8_t> table);
    // Samples already in world axes (taken as they are); the cubic Hermite joins each pair, and
    // after the last sample the position continues along its velocity. The three lists must have
    // one length of at least one.
    SplineBodyMath(std::vector<MathLib::Vector3D> positions, std::vector<MathLib::Vector3D> speeds,
                   std::vector<double> JDs);

    double FirstJD() const { return JD.front(); }
    double LastJD() const { return JD.back(); }

    // Fade in from a position (absolute, world) or from a leg's absolute position: the whole
    // offset at JD, none from JD + duration on. They need this model's orbit cache (std::logic_error
    // before it exists).
    void StartCorrection(const MathLib::Vector3D& realPos, double JD, double duration);
    void StartCorrection(const IBodyMath& from, double JD, double duration);
    // The mirror image: none until JD - duration, the whole offset at JD and after.
    void FinishCorrection(const MathLib::Vector3D& realPos, double JD, double duration);
    void FinishCorrection(const IBodyMath& next, double JD, double duration);

    // The record in force: 0 at or before the first date, the last at or after the last date,
    // else i with JD i <= jd < JD i+1 (bisection).
    int FindJDInList(double jd) const;

    MathLib::Vector3D GetPosition(double jd) override;
    // The local period, linearly interpolated between the records; the first one before them.
    double OrbitPeriod(double jd) override;

    std::vector<double> JD;
    std::vector<double> periods;
    std::vector<MathLib::Vector3D> A, B, S, X;
    MathLib::Vector3D finishCorrection;
    double finishCorrectionStartJD = std::numeric_limits<double>::infinity();
    double finishCorrectionDuration = 0;
    MathLib::Vector3D startCorrection;
    double startCorrectionFinishJD = -std::numeric_limits<double>::infinity();
    double startCorrectionDuration = 0;

private:
    // orbitPeriod from the span and the total angle; a table that turns no angle has no period.
    void SetPeriodFromAngle(double totalAngle);
};

}  // namespace Tarq::Astronomy
