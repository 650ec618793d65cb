// The near-Earth part of SGP4 (see Orbit.cpp for the equations and their sources) for many orbits
// at one instant, written as loops over lanes without branches so that the compiler vectorises
// them: every condition is a select, and what a select cannot settle is sent to Orbit::Propagate.
#include "sgp4/OrbitBatch.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Sgp4 {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * Pi;
// Orbits are propagated a tile at a time, so that the intermediate arrays stay in the L1 cache.
constexpr std::size_t Block = OrbitBatch::TileLanes;
// 1.5 * 2^52: adding and subtracting it rounds a double below 2^51 to the nearest integer.
constexpr double Shifter = 6755399441055744.0;

[[gnu::always_inline]] inline double Nearest(double x) { return (x + Shifter) - Shifter; }

// The integer part of x (|x| < 2^51), as a cast to an integer and back would give it.
[[gnu::always_inline]] inline double Truncate(double x) {
    const double n = Nearest(x);
    const double down = (x >= 0.0) & (n > x) ? n - 1.0 : n;
    return (x < 0.0) & (n < x) ? n + 1.0 : down;
}

// fmod(x, 2 pi) as Orbit.cpp computes it for |x| < 1e15.
[[gnu::always_inline]] inline double Remainder2Pi(double x) { return x - Truncate(x * (1.0 / TwoPi)) * TwoPi; }

// sin and cos of |x| < 1e6: Cody-Waite reduction by pi / 2 in three parts and the kernels of
// fdlibm (Sun Microsystems, k_sin.c and k_cos.c), within an ulp or so of the library's.
[[gnu::always_inline]] inline void SinCos(double x, double& s, double& c) {
    constexpr double TwoOverPi = 6.36619772367581382433e-01;
    constexpr double Pio2_1 = 1.57079632673412561417e+00;
    constexpr double Pio2_2 = 6.07710050630396597660e-11;
    constexpr double Pio2_3 = 2.02226624871116645580e-21;
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double k = Nearest(x * TwoOverPi);
    const double r = ((x - k * Pio2_1) - k * Pio2_2) - k * Pio2_3;
    const double z = r * r;
    const double sr = r + z * r * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    const double cr = w + (((1.0 - w) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));
    // The quadrant k mod 4, in doubles so that the selects stay in floating point.
    const double q = k - 4.0 * Truncate(k * 0.25);
    const double quadrant = q < 0.0 ? q + 4.0 : q;
    const bool odd = (quadrant == 1.0) | (quadrant == 3.0);
    const double ss = odd ? cr : sr;
    const double cc = odd ? sr : cr;
    s = quadrant >= 2.0 ? -ss : ss;
    c = (quadrant == 1.0) | (quadrant == 2.0) ? -cc : cc;
}

// (s, c) turned by the small angle d, as TurnBySmallAngle in Orbit.cpp (whose |d| <= 0.1 the
// caller checks).
[[gnu::always_inline]] inline void Turn(double d, double s, double c, double& ns, double& nc) {
    const double d2 = d * d;
    constexpr double s3 = -1.0 / 6.0, s5 = 1.0 / 120.0, s7 = -1.0 / 5040.0, s9 = 1.0 / 362880.0;
    constexpr double c2 = -0.5, c4 = 1.0 / 24.0, c6 = -1.0 / 720.0, c8 = 1.0 / 40320.0, c10 = -1.0 / 3628800.0;
    const double sd = d * (1.0 + d2 * (s3 + d2 * (s5 + d2 * (s7 + d2 * s9))));
    const double cd = 1.0 + d2 * (c2 + d2 * (c4 + d2 * (c6 + d2 * (c8 + d2 * c10))));
    ns = s * cd + c * sd;
    nc = c * cd - s * sd;
}

// A result this close to an error's threshold is left to the scalar path, so that the error
// codes are its own even where the last bits differ.
constexpr double Margin = 1e-9;

struct BlockOut {
    double x[Block], y[Block], z[Block], vx[Block], vy[Block], vz[Block];
    unsigned char redo[Block];
};

}  // namespace

// The state of Kepler's equation for a block of lanes.
struct KeplerLanes {
    double u[Block], axnl[Block], aynl[Block], eo1[Block], s[Block], c[Block], sineo1[Block], coseo1[Block];
    double active[Block], trig[Block];  // 1 or 0
};

// One Newton step of Kepler's equation for every lane still short of convergence; trig[i] is set
// where the correction was too large to turn the lane's sine and cosine by.
__attribute__((target_clones("avx2", "default"))) void KeplerRound(std::size_t count, KeplerLanes& k) {
    for (std::size_t i = 0; i < count; ++i) {
        // Every array is read and written on every lane, so that the selects need no branches.
        const bool on = k.active[i] != 0.0;
        const double s = k.s[i], c = k.c[i], eo1 = k.eo1[i], lastS = k.sineo1[i], lastC = k.coseo1[i];
        const double sineo1 = on ? s : lastS;
        const double coseo1 = on ? c : lastC;
        const double axnl = k.axnl[i], aynl = k.aynl[i];
        const double denominator = 1.0 - coseo1 * axnl - sineo1 * aynl;
        const double step = (k.u[i] - aynl * coseo1 + axnl * sineo1 - eo1) / denominator;
        const double tem5 = std::fabs(step) >= 0.95 ? std::copysign(0.95, step) : step;
        const bool going = on & (std::fabs(tem5) >= 1.0e-12);
        const double stepped = eo1 + tem5;
        k.eo1[i] = on ? stepped : eo1;
        double ns, nc;
        Turn(tem5, s, c, ns, nc);
        const bool turn = going & (std::fabs(tem5) <= 0.1);
        k.s[i] = turn ? ns : s;
        k.c[i] = turn ? nc : c;
        k.sineo1[i] = sineo1;
        k.coseo1[i] = coseo1;
        k.trig[i] = going & !turn ? 1.0 : 0.0;
        k.active[i] = going ? 1.0 : 0.0;
    }
}

// The first `count` lanes of a tile (count <= Block) at the Julian date.
__attribute__((target_clones("avx2", "default"))) void PropagateLaneBlock(const double* tile, std::size_t count,
                                                                            double julianDate, const EarthModel& model,
                                                                            BlockOut& out) {
    const double re = model.equatorialRadiusKm;
    const double xke = model.xke;
    const double j2 = model.j2;
    const double vkmpersec = re * xke / 60.0;

    double amA[Block], nmA[Block], nodepA[Block];
    KeplerLanes k;
    double* const axnlA = k.axnl;
    double* const aynlA = k.aynl;
    double* const uA = k.u;
    double* const sA = k.s;
    double* const cA = k.c;
    double* const eo1A = k.eo1;
    double* const sineo1A = k.sineo1;
    double* const coseo1A = k.coseo1;
    double* const active = k.active;
    double* const trig = k.trig;
    unsigned char redo[Block];

    const double* __restrict epoch = tile + OrbitBatch::Epoch * Block;
    const double* __restrict mo = tile + OrbitBatch::Mo * Block;
    const double* __restrict mdot = tile + OrbitBatch::Mdot * Block;
    const double* __restrict argpo = tile + OrbitBatch::Argpo * Block;
    const double* __restrict argpdot = tile + OrbitBatch::Argpdot * Block;
    const double* __restrict nodeo = tile + OrbitBatch::Nodeo * Block;
    const double* __restrict nodedot = tile + OrbitBatch::Nodedot * Block;
    const double* __restrict nodecf = tile + OrbitBatch::Nodecf * Block;
    const double* __restrict cc1 = tile + OrbitBatch::Cc1 * Block;
    const double* __restrict bstar = tile + OrbitBatch::Bstar * Block;
    const double* __restrict cc4 = tile + OrbitBatch::Cc4 * Block;
    const double* __restrict t2cof = tile + OrbitBatch::T2cof * Block;
    const double* __restrict omgcof = tile + OrbitBatch::Omgcof * Block;
    const double* __restrict eta = tile + OrbitBatch::Eta * Block;
    const double* __restrict xmcof = tile + OrbitBatch::Xmcof * Block;
    const double* __restrict delmo = tile + OrbitBatch::Delmo * Block;
    const double* __restrict d2 = tile + OrbitBatch::D2 * Block;
    const double* __restrict d3 = tile + OrbitBatch::D3 * Block;
    const double* __restrict d4 = tile + OrbitBatch::D4 * Block;
    const double* __restrict cc5 = tile + OrbitBatch::Cc5 * Block;
    const double* __restrict sinmao = tile + OrbitBatch::Sinmao * Block;
    const double* __restrict t3cof = tile + OrbitBatch::T3cof * Block;
    const double* __restrict t4cof = tile + OrbitBatch::T4cof * Block;
    const double* __restrict t5cof = tile + OrbitBatch::T5cof * Block;
    const double* __restrict ao = tile + OrbitBatch::Ao * Block;
    const double* __restrict no = tile + OrbitBatch::No * Block;
    const double* __restrict ecco = tile + OrbitBatch::Ecco * Block;
    const double* __restrict aycof = tile + OrbitBatch::Aycof * Block;
    const double* __restrict xlcof = tile + OrbitBatch::Xlcof * Block;
    const double* __restrict sinio = tile + OrbitBatch::Sinio * Block;
    const double* __restrict cosio = tile + OrbitBatch::Cosio * Block;
    const double* __restrict con41 = tile + OrbitBatch::Con41 * Block;
    const double* __restrict x1mth2 = tile + OrbitBatch::X1mth2 * Block;
    const double* __restrict x7thm1 = tile + OrbitBatch::X7thm1 * Block;

    // Secular gravity and drag, the long-period periodics and the start of Kepler's equation.
    for (std::size_t i = 0; i < count; ++i) {
        const double t = (julianDate - epoch[i]) * 1440.0;
        const double xmdf = mo[i] + mdot[i] * t;
        const double argpdf = argpo[i] + argpdot[i] * t;
        const double nodedf = nodeo[i] + nodedot[i] * t;
        const double t2 = t * t;
        double nodem = nodedf + nodecf[i] * t2;
        double tempa = 1.0 - cc1[i] * t;
        double tempe = bstar[i] * cc4[i] * t;
        double templ = t2cof[i] * t2;
        // The drag terms of a perigee below 220 km have zero coefficients here, which leaves
        // each sum exactly as the scalar path's that skips them.
        const double delomg = omgcof[i] * t;
        double sinmm, cosmm;
        SinCos(xmdf, sinmm, cosmm);
        const double delmtemp = 1.0 + eta[i] * cosmm;
        const double delm = xmcof[i] * (delmtemp * delmtemp * delmtemp - delmo[i]);
        const double temp = delomg + delm;
        double mm = xmdf + temp;
        double argpm = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - d2[i] * t2 - d3[i] * t3 - d4[i] * t4;
        double turnedS, turnedC;
        Turn(temp, sinmm, cosmm, turnedS, turnedC);
        tempe = tempe + bstar[i] * cc5[i] * (turnedS - sinmao[i]);
        templ = templ + t3cof[i] * t3 + t4 * (t4cof[i] + t * t5cof[i]);

        const double am = ao[i] * tempa * tempa;
        const double nm = xke / (am * std::sqrt(am));
        double em = ecco[i] - tempe;
        const bool eccentricityClear = (em < 1.0 - Margin) & (em >= -0.001 + Margin);
        em = em < 1.0e-6 ? 1.0e-6 : em;
        mm = mm + no[i] * templ;
        double xlm = mm + argpm + nodem;
        const bool inRange = (std::fabs(xmdf) < 1e6) & (std::fabs(temp) <= 0.1) & (std::fabs(nodem) < 1e15) &
                             (std::fabs(argpm) < 1e15) & (std::fabs(xlm) < 1e15);
        nodem = Remainder2Pi(nodem);
        argpm = Remainder2Pi(argpm);
        xlm = Remainder2Pi(xlm);
        mm = Remainder2Pi(xlm - argpm - nodem);

        double sinArgp, cosArgp;
        SinCos(argpm, sinArgp, cosArgp);
        const double axnl = em * cosArgp;
        const double tempLong = 1.0 / (am * (1.0 - em * em));
        const double aynl = em * sinArgp + tempLong * aycof[i];
        const double xl = mm + argpm + nodem + tempLong * xlcof[i] * axnl;
        const double u = Remainder2Pi(xl - nodem);
        double s, c;
        SinCos(u, s, c);
        axnlA[i] = axnl;
        aynlA[i] = aynl;
        uA[i] = u;
        amA[i] = am;
        nmA[i] = nm;
        nodepA[i] = nodem;
        sA[i] = s;
        cA[i] = c;
        eo1A[i] = u;
        sineo1A[i] = 0.0;
        coseo1A[i] = 0.0;
        redo[i] = !(eccentricityClear & inRange);
        active[i] = 1.0;
        trig[i] = 0.0;
    }

    // Kepler's equation, one Newton step for every lane still short of convergence per round.
    for (int ktr = 1; ktr <= 10; ++ktr) {
        KeplerRound(count, k);
        bool anyActive = false, anyTrig = false;
        for (std::size_t i = 0; i < count; ++i) {
            anyActive |= active[i] != 0.0;
            anyTrig |= trig[i] != 0.0;
        }
        // A large correction (the first steps of an eccentric orbit) takes the library's sine.
        if (anyTrig)
            for (std::size_t i = 0; i < count; ++i)
                if (trig[i] != 0.0) {
                    sA[i] = std::sin(eo1A[i]);
                    cA[i] = std::cos(eo1A[i]);
                }
        if (!anyActive) break;
    }

    // Short-period periodics and the position and velocity.
    for (std::size_t i = 0; i < count; ++i) {
        const double axnl = axnlA[i], aynl = aynlA[i], am = amA[i], nm = nmA[i];
        const double sineo1 = sineo1A[i], coseo1 = coseo1A[i];
        const double sinip = sinio[i], cosip = cosio[i];
        const double ecose = axnl * coseo1 + aynl * sineo1;
        const double esine = axnl * sineo1 - aynl * coseo1;
        const double el2 = axnl * axnl + aynl * aynl;
        const double pl = am * (1.0 - el2);
        const bool latusClear = pl > Margin;
        const double plSafe = latusClear ? pl : 1.0;
        const double rl = am * (1.0 - ecose);
        const double rdotl = std::sqrt(am) * esine / rl;
        const double rvdotl = std::sqrt(plSafe) / rl;
        const double betal = std::sqrt(latusClear ? 1.0 - el2 : 1.0);
        double temp = esine / (1.0 + betal);
        const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
        const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
        const double unit = 1.0 / std::sqrt(sinu * sinu + cosu * cosu);
        const double sin2u = (cosu + cosu) * sinu;
        const double cos2u = 1.0 - 2.0 * sinu * sinu;
        temp = 1.0 / plSafe;
        const double temp1 = 0.5 * j2 * temp;
        const double temp2 = temp1 * temp;

        const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41[i]) + 0.5 * temp1 * x1mth2[i] * cos2u;
        const double dsu = -0.25 * temp2 * x7thm1[i] * sin2u;
        const double xnode = nodepA[i] + 1.5 * temp2 * cosip * sin2u;
        const double dinc = 1.5 * temp2 * cosip * sinip * cos2u;
        const double mvt = rdotl - nm * temp1 * x1mth2[i] * sin2u / xke;
        const double rvdot = rvdotl + nm * temp1 * (x1mth2[i] * cos2u + 1.5 * con41[i]) / xke;

        double sinsu, cossu;
        Turn(dsu, sinu * unit, cosu * unit, sinsu, cossu);
        double snod, cnod;
        SinCos(xnode, snod, cnod);
        double sini, cosi;
        Turn(dinc, sinip, cosip, sini, cosi);
        const double xmx = -snod * cosi;
        const double xmy = cnod * cosi;
        const double ux = xmx * sinsu + cnod * cossu, uy = xmy * sinsu + snod * cossu, uz = sini * sinsu;
        const double vxu = xmx * cossu - cnod * sinsu, vyu = xmy * cossu - snod * sinsu, vzu = sini * cossu;
        const double r = mrt * re;
        out.x[i] = ux * r;
        out.y[i] = uy * r;
        out.z[i] = uz * r;
        out.vx[i] = (ux * mvt + vxu * rvdot) * vkmpersec;
        out.vy[i] = (uy * mvt + vyu * rvdot) * vkmpersec;
        out.vz[i] = (uz * mvt + vzu * rvdot) * vkmpersec;
        // Decay (mrt < 1) is left to the scalar path too: it is rare and carries its code.
        const bool clear = latusClear & (mrt >= 1.0 + Margin) & (std::fabs(dsu) <= 0.1) & (std::fabs(dinc) <= 0.1);
        out.redo[i] = static_cast<unsigned char>(redo[i] | static_cast<unsigned char>(!clear));
    }
}

OrbitBatch::OrbitBatch(std::span<const Orbit> orbits) {
    orbits_.reserve(orbits.size());
    for (const Orbit& o : orbits) Add(o);
}

OrbitBatch::OrbitBatch(std::span<const Orbit* const> orbits) {
    orbits_.reserve(orbits.size());
    for (const Orbit* o : orbits) Add(*o);
}

void OrbitBatch::Add(const Orbit& o) {
    const std::size_t index = orbits_.size();
    orbits_.push_back(o);
    if (lanes_.index.empty() && scalar_.empty()) model_ = o.Model();
    if (o.InitError() != Error::None || o.IsDeepSpace() || !(o.Model() == model_)) {
        scalar_.push_back(index);
        return;
    }
    Lanes& l = lanes_;
    const bool drag = !o.simplified_;
    const std::size_t lane = l.index.size();
    l.index.push_back(index);
    if (lane % TileLanes == 0) l.tiles.resize(l.tiles.size() + ConstantCount * TileLanes, 0.0);
    double* tile = l.tiles.data() + lane / TileLanes * ConstantCount * TileLanes + lane % TileLanes;
    const auto set = [tile](Constant c, double value) { tile[c * TileLanes] = value; };
    set(Epoch, o.epochJulian_);
    set(Mo, o.mo_);
    set(Mdot, o.mdot_);
    set(Argpo, o.argpo_);
    set(Argpdot, o.argpdot_);
    set(Nodeo, o.nodeo_);
    set(Nodedot, o.nodedot_);
    set(Nodecf, o.nodecf_);
    set(Cc1, o.cc1_);
    set(Bstar, o.bstar_);
    set(Cc4, o.cc4_);
    set(T2cof, o.t2cof_);
    set(Omgcof, drag ? o.omgcof_ : 0.0);
    set(Eta, o.eta_);
    set(Xmcof, drag ? o.xmcof_ : 0.0);
    set(Delmo, o.delmo_);
    set(D2, drag ? o.d2_ : 0.0);
    set(D3, drag ? o.d3_ : 0.0);
    set(D4, drag ? o.d4_ : 0.0);
    set(Cc5, drag ? o.cc5_ : 0.0);
    set(Sinmao, o.sinmao_);
    set(T3cof, drag ? o.t3cof_ : 0.0);
    set(T4cof, drag ? o.t4cof_ : 0.0);
    set(T5cof, drag ? o.t5cof_ : 0.0);
    set(Ao, o.ao_);
    set(No, o.no_);
    set(Ecco, o.ecco_);
    set(Aycof, o.aycof_);
    set(Xlcof, o.xlcof_);
    set(Sinio, o.sinio_);
    set(Cosio, o.cosio_);
    set(Con41, o.con41_);
    set(X1mth2, o.x1mth2_);
    set(X7thm1, o.x7thm1_);
}

void OrbitBatch::Propagate(double julianDate, BatchPositions& out) const {
    const std::size_t n = orbits_.size();
    for (auto* v : {&out.x, &out.y, &out.z, &out.vx, &out.vy, &out.vz}) v->resize(n);
    out.error.resize(n);
    const auto store = [&](std::size_t k, const PropagationResult& r) {
        out.x[k] = r.position.x;
        out.y[k] = r.position.y;
        out.z[k] = r.position.z;
        out.vx[k] = r.velocity.x;
        out.vy[k] = r.velocity.y;
        out.vz[k] = r.velocity.z;
        out.error[k] = r.error;
    };
    const std::size_t lanes = lanes_.index.size();
    BlockOut block;
    for (std::size_t first = 0; first < lanes; first += Block) {
        const std::size_t count = lanes - first < Block ? lanes - first : Block;
        // The next tile is asked of memory while this one is computed (a tile is 17 KB: a large
        // batch is read from memory, not from the caches).
        if (first + Block < lanes) {
            const char* next = reinterpret_cast<const char*>(lanes_.Tile(first + Block));
            for (std::size_t b = 0; b < ConstantCount * TileLanes * sizeof(double); b += 64) __builtin_prefetch(next + b);
        }
        PropagateLaneBlock(lanes_.Tile(first), count, julianDate, model_, block);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t k = lanes_.index[first + i];
            if (block.redo[i]) {
                const Orbit& o = orbits_[k];
                store(k, o.Propagate(o.MinutesPastEpoch(julianDate)));
                continue;
            }
            out.x[k] = block.x[i];
            out.y[k] = block.y[i];
            out.z[k] = block.z[i];
            out.vx[k] = block.vx[i];
            out.vy[k] = block.vy[i];
            out.vz[k] = block.vz[i];
            out.error[k] = Error::None;
        }
    }
    for (const std::size_t k : scalar_) {
        const Orbit& o = orbits_[k];
        store(k, o.Propagate(o.MinutesPastEpoch(julianDate)));
    }
}

BatchPositions OrbitBatch::Propagate(double julianDate) const {
    BatchPositions out;
    Propagate(julianDate, out);
    return out;
}

}  // namespace Sgp4
