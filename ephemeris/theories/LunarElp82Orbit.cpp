/*
 * Computes the Moon's place from a long trigonometric series stored as a byte stream and a
 * parallel list of coefficients. computePosition asks a grid for longitude, latitude and distance;
 * the grid interpolates between nodes and calls the series only when it needs a new node. Evaluate
 * builds a table of cosines and sines, walks the stream into nine accumulators and combines these
 * as polynomials in t. Truncate makes a shorter stream for a given precision, which Truncated
 * caches and SetPrecision or a PrecisionScope selects. Each grid belongs to one series, so
 * changing the series means starting a new grid.
 */
#include "ephemeris/theories/LunarElp82Orbit.h"

#include "ephemeris/theories/PrecisionScope.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <stdexcept>

namespace Tarq::Astronomy::Planets::Orrery {

using MathLib::Vector3D;

namespace {
constexpr double kArcsecond = 4.84813681109536e-6;  // radians
// A node time below this marks an empty node; restart writes -1e100, which lies under it.
constexpr double kEmpty = -1e99;
constexpr double kArcsecondsPerRadian = 206264.80624709636;
}  // namespace

// Each multiple m takes four doubles: cos, sin, cos, -sin. The second pair is the multiple -m, so
// the stream can choose the sign by its index alone.
void LunarElp82Orbit::PrepareElp82bLambdaArray(int count, const int* maxFactors, const double* lambda,
                                               double* cosSin, const int* computed) {
    double* entry = cosSin;
    for (int i = 0; i < count; ++i) {
        // Multiple m of this argument sits at entry + 4 (m - 1).
        double c = std::cos(lambda[i]), s = std::sin(lambda[i]);
        entry[0] = c;
        entry[1] = s;
        entry[2] = c;
        entry[3] = -s;
        // A truncated series may stop at a smaller multiple, but entry still advances by
        // maxFactors, so the stream's indices stay valid.
        const int last = computed ? std::min(computed[i], maxFactors[i]) : maxFactors[i];
        for (int m = 2; m <= last; ++m) {
            // The multiple m is the sum of its two halves, both already filled: m = 5 is built
            // from 2 and 3.
            const double* a = entry + 4 * (m / 2 - 1);
            const double* b = entry + 4 * ((m + 1) / 2 - 1);
            double cm = a[0] * b[0] - a[1] * b[1];
            double sm = a[1] * b[0] + a[0] * b[1];
            double* e = entry + 4 * (m - 1);
            e[0] = cm;
            e[1] = sm;
            e[2] = cm;
            e[3] = -sm;
        }
        entry += 4 * maxFactors[i];
    }
}

// The stream is a tree walk. A push byte holds the term count in its high four bits and, with the
// next byte, a 12-bit index; 0xFE pops a level and 0xFF ends the walk. Each level holds the cosine
// and sine of the sum of the arguments on its path, so terms with a common beginning share that
// work. Coefficients are taken strictly in stream order.
void LunarElp82Orbit::AccumulateElp82bTerms(const unsigned char* instructions, const double* coefficients,
                                            const double* cosSin, double* accu, double* stack) {
    double* level = stack;
    level[0] = 1;
    level[1] = 0;
    const unsigned char* ip = instructions;
    const double* cp = coefficients;
    for (;;) {
        unsigned b0 = *ip++;
        if (b0 == 0xFF) break;
        if (b0 == 0xFE) {
            level -= 2;
            continue;
        }
        // Bytes 0x21 0x04 give index 0x104 = 260 and two terms, and read cosSin[520] and
        // cosSin[521].
        unsigned index = ((b0 & 0x0Fu) << 8) | *ip++;
        double C = cosSin[2 * index], S = cosSin[2 * index + 1];
        double re = level[0], im = level[1];
        level += 2;
        level[0] = C * re - S * im;
        level[1] = C * im + S * re;
        for (unsigned n = b0 >> 4; n > 0; --n, cp += 2) accu[*ip++] += cp[0] * level[0] + cp[1] * level[1];
    }
}

void LunarElp82Orbit::Evaluate(double t, double* elem, const unsigned char* instructions,
                               const double* coefficients, const int* factors) {
    double lambda[ArgumentCount];
    for (int i = 0; i < 4; ++i) {
        // Every argument is zero at t = 0, so the phase of a term lies in its pair of cosine and
        // sine coefficients.
        lambda[i] = t * (del[i] + t * (del[4 + i] + t * (del[8 + i] + t * del[12 + i])));
        lambda[5 + i] = del[i] * t;
    }
    lambda[4] = zeta * t;
    for (int k = 0; k < 8; ++k) lambda[9 + k] = p[k] * t;

    double cosSin[CosSinCount];
    PrepareElp82bLambdaArray(ArgumentCount, elp82b_max_lambda_factor, lambda, cosSin, factors);

    double a[AccumulatorCount];
    // Accumulator k belongs to coordinate k % 3 and to the power k / 3 of t.
    for (int i = 0; i < AccumulatorCount; ++i) a[i] = elp82b_constants[i];
    double stack[2 * StackLevels];
    AccumulateElp82bTerms(instructions, coefficients, cosSin, a, stack);

    // The longitude is left unreduced: a jump of one turn between two grid nodes would ruin the
    // linear interpolation.
    elem[0] = (a[0] + w[0] + t * (a[3] + w[1] + t * (a[6] + w[2] + t * (w[3] + w[4] * t)))) * kArcsecond;
    elem[1] = (a[1] + t * (a[4] + t * a[7])) * kArcsecond;
    elem[2] = a0_div_ath_times_au * (a[2] + t * (a[5] + t * a[8]));
}

void LunarElp82Orbit::GetElp82bSphericalCoor(double t, double* elem) {
    Evaluate(t, elem, elp82b_instructions, elp82b_coefficients, nullptr);
}

void LunarElp82Orbit::GetElp82bSphericalCoor(double t, double* elem, const Truncation& truncation) {
    // The dropped terms were weighed for |t| up to Span only, so beyond it the full series
    // answers.
    if (std::fabs(t) > Span) {
        GetElp82bSphericalCoor(t, elem);
        return;
    }
    Evaluate(t, elem, truncation.instructions.data(), truncation.coefficients.data(), truncation.factors);
}

LunarElp82Orbit::Truncation LunarElp82Orbit::Truncate(double precision) {
    // Written as a negation so that NaN is rejected too.
    if (!(precision > 0)) throw std::invalid_argument("LunarElp82Orbit.Truncate: the precision must be positive");
    const int pairs = static_cast<int>(sizeof(elp82b_coefficients) / sizeof(double) / 2);

    // Each term's weight in its coordinate's unit at the span's edge, from one walk of the stream.
    std::vector<double> weight(pairs);
    std::vector<int> coordinate(pairs);
    {
        int term = 0;
        for (const unsigned char* ip = elp82b_instructions;;) {
            unsigned b0 = *ip++;
            if (b0 == 0xFF) break;
            if (b0 == 0xFE) continue;
            ++ip;
            for (unsigned n = b0 >> 4; n > 0; --n, ++term) {
                const int acc = *ip++;
                const double* cs = elp82b_coefficients + 2 * term;
                // No term can exceed hypot(c, s) times its power of t. Accumulator 7, for example,
                // is latitude with t squared.
                weight[term] = std::hypot(cs[0], cs[1]) * std::pow(Span, acc / 3);
                coordinate[term] = acc % 3;
            }
        }
    }

    // Per coordinate, drop the lightest terms while their sum stays within the budget.
    Truncation out;
    out.precision = precision;
    // For the distance, the angle is turned into the length it spans at the mean distance.
    const double budget[3] = {precision, precision, precision / kArcsecondsPerRadian * MeanDistance};
    std::vector<char> keep(pairs, 1);
    std::vector<int> order(pairs);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight[a] < weight[b]; });
    for (int i : order) {
        const int c = coordinate[i];
        // One order serves three coordinates, so a full budget must not end the loop. With a
        // budget of 1 and weights 0.2, 0.3 and 0.6, the first two go and the third stays, since
        // 1.1 is too much.
        if (out.bound[c] + weight[i] > budget[c]) continue;
        out.bound[c] += weight[i];
        keep[i] = 0;
    }

    // Copy the stream without the dropped terms; a level left with nothing below it goes too.
    struct Open {
        size_t start;  // where its push sits in the new stream
        bool used;
        int argument, multiple;
    };
    std::vector<Open> open;
    int argumentStart[ArgumentCount + 1] = {0};
    for (int i = 0; i < ArgumentCount; ++i) argumentStart[i + 1] = argumentStart[i] + elp82b_max_lambda_factor[i];
    int term = 0;
    for (const unsigned char* ip = elp82b_instructions;;) {
        unsigned b0 = *ip++;
        if (b0 == 0xFF) break;
        if (b0 == 0xFE) {
            Open level = open.back();
            open.pop_back();
            // Its unused children were cut before it, so cutting back to its start removes just
            // this push.
            if (!level.used) {
                out.instructions.resize(level.start);
                continue;
            }
            out.instructions.push_back(0xFE);
            out.factors[level.argument] = std::max(out.factors[level.argument], level.multiple);
            if (!open.empty()) open.back().used = true;
            continue;
        }
        const unsigned b1 = *ip++;
        const int multipleIndex = static_cast<int>(((b0 & 0x0Fu) << 8) | b1) / 2;
        // With maxima 3 and 2 the starts are 0, 3, 5; index 4 falls to argument 1 as multiple 4 -
        // 3 + 1 = 2.
        const int argument =
            static_cast<int>(std::upper_bound(argumentStart, argumentStart + ArgumentCount + 1, multipleIndex) -
                             argumentStart) - 1;
        open.push_back({out.instructions.size(), false, argument, multipleIndex - argumentStart[argument] + 1});
        out.instructions.push_back(static_cast<unsigned char>(b0 & 0x0Fu));
        out.instructions.push_back(static_cast<unsigned char>(b1));
        unsigned kept = 0;
        for (unsigned n = b0 >> 4; n > 0; --n, ++term) {
            const unsigned char acc = *ip++;
            if (!keep[term]) continue;
            out.instructions.push_back(acc);
            out.coefficients.push_back(elp82b_coefficients[2 * term]);
            out.coefficients.push_back(elp82b_coefficients[2 * term + 1]);
            ++kept;
        }
        // The count is known only now, so it is put into the push byte written earlier, found by
        // position because the vector may have moved.
        out.instructions[open.back().start] |= static_cast<unsigned char>(kept << 4);
        if (kept) open.back().used = true;
    }
    out.instructions.push_back(0xFF);
    out.terms = static_cast<int>(out.coefficients.size() / 2);
    return out;
}

// The lock is held while a series is built, so callers asking for the same precision share one
// object. Entries are not removed, which keeps the returned reference valid and lets SetPrecision
// compare pointers.
const LunarElp82Orbit::Truncation& LunarElp82Orbit::Truncated(double precision) {
    static std::mutex mutex;
    static std::map<double, std::unique_ptr<Truncation>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[precision];
    if (!slot) slot = std::make_unique<Truncation>(Truncate(precision));
    return *slot;
}

void LunarElp82Orbit::SetPrecision(double precision) {
    const Truncation* next = precision > 0 ? &Truncated(precision) : nullptr;
    if (next == truncation_) return;
    truncation_ = next;
    // The grid's values came from the other series.
    grid_ = Grid{next};
}

void LunarElp82Orbit::Grid::Interpolate(double t, double* elem) {
    if (truncation) {
        const Truncation& cut = *truncation;
        CalcInterpolatedElements(
            t, elem, 3, [&cut](double at, double* e) { GetElp82bSphericalCoor(at, e, cut); }, t_0, r_0, t_1, r_1,
            t_2, r_2);
    } else {
        CalcInterpolatedElements(
            t, elem, 3, [](double at, double* e) { GetElp82bSphericalCoor(at, e); }, t_0, r_0, t_1, r_1, t_2, r_2);
    }
}

// Keeps up to three nodes, t0 < t1 < t2, spaced by delta_t, and interpolates linearly between two
// of them. A time within two steps of t1 shifts the grid by at most one node; a farther one
// restarts it at t with the exact series value. The nodes therefore depend on the earlier calls.
void LunarElp82Orbit::CalcInterpolatedElements(double t, double* elem, int dim, const CalcFuncDelegate& culc_func,
                                               double& t0, double* e0, double& t1, double* e1, double& t2,
                                               double* e2) {
    const double h = delta_t;
    auto restart = [&] {
        t0 = -1e100;
        t2 = -1e100;
        t1 = t;
        culc_func(t, e1);
        for (int i = 0; i < dim; ++i) elem[i] = e1[i];
    };
    auto copy = [dim](double* to, const double* from) {
        for (int i = 0; i < dim; ++i) to[i] = from[i];
    };
    if (t1 < kEmpty) {
        restart();
        return;
    }
    if (t <= t1) {
        if (t >= t1 - h) {
            if (t0 < kEmpty) {
                t0 = t1 - h;
                culc_func(t0, e0);
            }
        } else if (t >= t1 - 2 * h) {
            if (t0 < kEmpty) {
                t0 = t1 - h;
                culc_func(t0, e0);
            }
            // With t1 = 10, h = 1 and t = 8.5 the nodes become 8, 9, 10. e1 must be copied to e2
            // before e0 overwrites it.
            t2 = t1;
            t1 = t0;
            copy(e2, e1);
            copy(e1, e0);
            t0 = t1 - h;
            culc_func(t0, e0);
        } else {
            restart();
            return;
        }
        for (int i = 0; i < dim; ++i) elem[i] = ((t1 - t) * e0[i] + (t - t0) * e1[i]) / h;
        return;
    }
    if (t <= t1 + h) {
        if (t2 < kEmpty) {
            t2 = t1 + h;
            culc_func(t2, e2);
        }
    } else if (t <= t1 + 2 * h) {
        if (t2 < kEmpty) {
            t2 = t1 + h;
            culc_func(t2, e2);
        }
        t0 = t1;
        t1 = t2;
        copy(e0, e1);
        copy(e1, e2);
        t2 = t1 + h;
        culc_func(t2, e2);
    } else {
        restart();
        return;
    }
    for (int i = 0; i < dim; ++i) elem[i] = ((t2 - t) * e1[i] + (t - t1) * e2[i]) / h;
}

Vector3D LunarElp82Orbit::computePosition(double jd) {
    double t = (jd - 2451545.0) / 36525.0;
    double r[3];
    const double asked = PrecisionScope::Current();
    // A precision set on the orbit wins over the scope's. The scope uses its own grid, so its
    // coarser nodes do not mix with those of grid_.
    if (!truncation_ && asked > 0) {
        if (!searchGrid_.truncation || searchGrid_.truncation->precision != asked) searchGrid_ = Grid{&Truncated(asked)};
        searchGrid_.Interpolate(t, r);
    } else {
        grid_.Interpolate(t, r);
    }
    double lon = r[0], lat = r[1], rho = r[2];
    double x = rho * std::cos(lat) * std::cos(lon);
    double y = rho * std::cos(lat) * std::sin(lon);
    double z = rho * std::sin(lat);

    // From the mean ecliptic and equinox of date to the J2000 ecliptic.
    double P = t * (p1 + t * (p2 + t * (p3 + t * (p4 + t * p5))));
    double Q = t * (q1 + t * (q2 + t * (q3 + t * (q4 + t * q5))));
    double s = 1 - P * P - Q * Q;
    // The polynomials P and Q grow without limit far from J2000; the test keeps the root real.
    double l = s > 0 ? 2 * std::sqrt(s) : 0;
    double X = (1 - 2 * P * P) * x + 2 * P * Q * y + P * l * z;
    double Y = 2 * P * Q * x + (1 - 2 * Q * Q) * y - Q * l * z;
    double Z = -P * l * x + Q * l * y + (1 - 2 * P * P - 2 * Q * Q) * z;
    return Vector3D(X, Z, -Y) * 149597870.7;
}

}  // namespace Tarq::Astronomy::Planets::Orrery
