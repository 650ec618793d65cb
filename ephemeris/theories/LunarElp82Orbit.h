#pragma once
// The Moon's geocentric position from the lunar theory ELP 2000-82B (main problem and
// perturbations, 37,511 terms), in km in the J2000 ecliptic frame, (X, Z, -Y) layout.
//
// The series is stored as a tree of trigonometric arguments. Each of the 17 arguments (below)
// has a table of its multiples, cos_sin_lambda: four doubles per multiple m (cos m, sin m,
// cos m, -sin m), so pair index 2 (base + m - 1) is +m times the argument and the next one -m.
// The byte stream walks the tree from the root level (1, 0):
//   0xFF            end
//   0xFE            pop back to the parent level
//   b0 b1           push: pair index ((b0 & 0x0F) << 8) | b1; the new level is the current one
//                   turned by that angle; then b0 >> 4 term bytes follow
//   k (0-8)         accumulator k += c re + s im, with (re, im) the level just pushed and (c, s)
//                   the next coefficient pair
// Accumulators: 0-2 longitude, latitude (arcseconds) and distance (km) of t^0, 3-5 of t^1, 6-8 of
// t^2. The tables are generated at build time from the published files.
//
// A series evaluation is costly, so positions come from a one-hour grid of evaluations that
// follows the dates asked for, interpolated linearly in between. A caller that needs less than the
// full theory (a rise and set search) asks a precision through a PrecisionScope: its positions come
// from a grid of its own filled from a truncated series (Truncation below), many times cheaper,
// and the full grid the sky reads is left as it was.
#include <functional>
#include <vector>

#include "ephemeris/theories/LunarOrbit.h"

namespace Tarq::Astronomy::Planets::Orrery {

class LunarElp82Orbit : public LunarOrbit {
public:
    // Fills dim elements for t Julian centuries from J2000.
    using CalcFuncDelegate = std::function<void(double t, double* elem)>;

    static constexpr int ArgumentCount = 17;
    static constexpr int AccumulatorCount = 9;
    static constexpr int StackLevels = 17;
    static constexpr int CosSinCount = 1212;  // 4 per multiple, 303 multiples

    static constexpr double delta_t = 1.1407711613050422e-6;  // one hour in Julian centuries
    // Laskar's precession quantities P and Q: t (k1 + t (k2 + t (k3 + t (k4 + t k5)))).
    static constexpr double p1 = 1.0180391e-5, p2 = 4.7020439e-7, p3 = -5.417367e-10, p4 = -2.507948e-12,
                            p5 = 4.63486e-15;
    static constexpr double q1 = -1.13469002e-4, q2 = 1.2372674e-7, q3 = 1.265417e-9, q4 = -1.371808e-12,
                            q5 = -3.20334e-15;
    // Delaunay arguments D, l', l, F: rates (radians per century), then the t^2, t^3, t^4 coefficients.
    static constexpr double del[16] = {
        7771.377146811759,        628.301955168488,        8328.691426955555,       8433.46615813054,
        -2.8449351621188683e-05,  -2.680534842854624e-06,  0.00015702775761561094,  -5.93921000043237e-05,
        3.1973462269173895e-08,   7.126761112310178e-10,   2.504111144298864e-07,   -4.949947684128363e-09,
        -1.5436467606527627e-10,  7.272205216643039e-13,   -1.1863390776750345e-09, 2.021673050226763e-11};
    // The Moon's mean longitude plus precession, radians per century.
    static constexpr double zeta = 8399.709113522269;
    // Mean longitudes of Mercury, Venus, the Earth-Moon barycentre, Mars ... Neptune, radians per century.
    static constexpr double p[8] = {2608.7903141574106, 1021.3285546211089, 628.3075849621554,
                                    334.06124314922965, 52.96909650947205,  21.329909543800007,
                                    7.4781598567143535, 3.8133035637584562};
    // The Moon's mean longitude W1 in arcseconds, coefficients of t^0 ... t^4.
    static constexpr double w[5] = {785939.95571, 1732559343.73604, -5.8883, 0.006604, -3.169e-5};
    // a0 / a_th over the astronomical unit in km: the distance series' km to AU.
    static constexpr double a0_div_ath_times_au = 6.684587122159438e-9;
    // Highest multiple of each argument in the series.
    static constexpr int elp82b_max_lambda_factor[ArgumentCount] = {10, 6,  8,  6,  2,  8, 4, 6, 5,
                                                                    17, 61, 65, 71, 14, 12, 4, 4};

    // Generated tables: starting values of the accumulators, the coefficient pairs in stream
    // order, and the byte stream.
    static const double elp82b_constants[AccumulatorCount];
    static const double elp82b_coefficients[75022];
    static const unsigned char elp82b_instructions[124941];

    // The series without its smallest terms. Terms are dropped smallest first while the sum of
    // their amplitudes (a term c cos x + s sin x of power k of t weighs hypot(c, s) Span^k) stays
    // within the precision asked, so for |t| <= Span each coordinate of the truncated series differs
    // from the full one by at most its bound (the triangle inequality; no term can add more than
    // its amplitude). The precision is an arc in arcseconds: longitude and latitude within it, the
    // distance within the length it spans at the Moon's mean distance.
    struct Truncation {
        double precision = 0;  // arcseconds
        std::vector<unsigned char> instructions;
        std::vector<double> coefficients;
        int factors[ArgumentCount] = {};  // highest multiple of each argument still used
        double bound[3] = {0, 0, 0};      // longitude ("), latitude ("), distance (km)
        int terms = 0;
    };
    // Dates the truncation's bound covers: |t| <= Span centuries from J2000 (1800 to 2200).
    static constexpr double Span = 2.0;
    // The Moon's mean distance (km) that turns the precision's arc into a length.
    static constexpr double MeanDistance = 385000.56;

    // The truncation for a precision (arcseconds, > 0), built once and kept.
    static const Truncation& Truncated(double precision);
    static Truncation Truncate(double precision);

    LunarElp82Orbit() = default;

    MathLib::Vector3D computePosition(double jd) override;
    bool followsPrecision() const override { return true; }

    // Evaluations from the truncated series of this precision (arcseconds) from now on, whatever
    // a scope asks; 0 (the default) is the full series, or a scope's. Dates beyond Span always use
    // the full series.
    void SetPrecision(double precision);
    double Precision() const { return truncation_ ? truncation_->precision : 0; }

    // (longitude rad, latitude rad, distance AU) in the mean ecliptic and equinox of date.
    static void GetElp82bSphericalCoor(double t, double* elem);
    // The same from a truncated series; the full one when |t| > Span.
    static void GetElp82bSphericalCoor(double t, double* elem, const Truncation& truncation);
    // cos_sin_lambda of count arguments from their values. The table is laid out by maxFactors;
    // when computed is given, only the multiples up to computed[i] are filled.
    static void PrepareElp82bLambdaArray(int count, const int* maxFactors, const double* lambda, double* cosSin,
                                         const int* computed = nullptr);
    // Runs the byte stream; stack holds 2 * StackLevels doubles.
    static void AccumulateElp82bTerms(const unsigned char* instructions, const double* coefficients,
                                      const double* cosSin, double* accu, double* stack);
    // The interpolating cache over a grid of step delta_t: three evaluations at t0, t1, t2 (one
    // step apart when filled; below -1e99 means empty), linear interpolation in between.
    static void CalcInterpolatedElements(double t, double* elem, int dim, const CalcFuncDelegate& culc_func, double& t0,
                                         double* e0, double& t1, double* e1, double& t2, double* e2);

private:
    static void Evaluate(double t, double* elem, const unsigned char* instructions, const double* coefficients,
                         const int* factors);

    struct Grid {
        const Truncation* truncation = nullptr;  // none: the full series
        double t_0 = -1e100, t_1 = -1e100, t_2 = -1e100;
        double r_0[3] = {0, 0, 0};
        double r_1[3] = {0, 0, 0};
        double r_2[3] = {0, 0, 0};
        void Interpolate(double t, double* elem);
    };
    const Truncation* truncation_ = nullptr;
    Grid grid_;        // the orbit's own precision
    Grid searchGrid_;  // a scope's precision
};

}  // namespace Tarq::Astronomy::Planets::Orrery
