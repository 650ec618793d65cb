// SGP4/SDP4 after Hoots & Roehrich, Spacetrack Report #3 (1980), with the corrections of
// Vallado, Crawford, Hujsak & Kelso, "Revisiting Spacetrack Report #3" (AIAA 2006-6753).
// Variable names follow the report's so that the equations can be checked against it.
#include "sgp4/Orbit.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Sgp4 {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * Pi;
// The exponent of Kepler's third law: a = (xke / n)^(2/3) in Earth radii, with n in radians per
// minute.
constexpr double X2o3 = 2.0 / 3.0;
constexpr double Deg = Pi / 180.0;

// Lunar and solar constants of the deep-space theory.
constexpr double Zns = 1.19459e-5;
constexpr double Zes = 0.01675;
constexpr double Znl = 1.5835218e-4;
constexpr double Zel = 0.05490;
// Earth rotation in radians per minute for the resonance terms.
constexpr double Rptim = 4.37526908801129966e-3;

// fmod(x, 2 pi) (the sign of x kept) without the cost of an exact remainder; the rounding
// (an ulp of x) is far below the model's precision.
inline double Remainder2Pi(double x) {
    // The negated comparison also catches NaN. Values this large must not reach the integer cast
    // below, whose result is undefined once the quotient no longer fits 64 bits.
    if (!(std::fabs(x) < 1e15)) return std::fmod(x, TwoPi);  // huge or not a number
    // The cast truncates toward zero, which is what keeps the sign: x = -7 gives -1 whole turn and
    // the result -0.717.
    return x - static_cast<double>(static_cast<std::int64_t>(x * (1.0 / TwoPi))) * TwoPi;
}

// Turns the pair (s, c) = (sin a, cos a) by a small angle d to (sin(a + d), cos(a + d)) with the
// series of sin d and cos d (exact to 1e-18 for |d| <= 0.1) and answers true; a larger d is left
// to the caller (false). This saves most of the trigonometry of the Kepler iteration and of the
// short-period corrections, whose steps are small.
inline bool TurnBySmallAngle(double d, double& s, double& c) {
    if (std::fabs(d) <= 1e-8) {
        // Here d^2 / 2 is below half an ulp of 1, so the series below round to sin d = d and
        // cos d = 1 exactly: the same numbers with two products. (Kepler's later steps.)
        const double ns = s + c * d;
        // c must still see the old s, so the new sine waits in ns until the next line. The longer
        // branch below keeps the same order.
        c = c - s * d;
        s = ns;
        return true;
    }
    // A NaN also ends here. The pair is left untouched when the answer is false, so callers can go
    // on to compute sine and cosine afresh.
    if (!(std::fabs(d) <= 0.1)) return false;
    const double d2 = d * d;
    constexpr double s3 = -1.0 / 6.0, s5 = 1.0 / 120.0, s7 = -1.0 / 5040.0, s9 = 1.0 / 362880.0;
    constexpr double c2 = -0.5, c4 = 1.0 / 24.0, c6 = -1.0 / 720.0, c8 = 1.0 / 40320.0, c10 = -1.0 / 3628800.0;
    const double sd = d * (1.0 + d2 * (s3 + d2 * (s5 + d2 * (s7 + d2 * s9))));
    const double cd = 1.0 + d2 * (c2 + d2 * (c4 + d2 * (c6 + d2 * (c8 + d2 * c10))));
    const double ns = s * cd + c * sd;
    c = c * cd - s * sd;
    s = ns;
    return true;
}

// Sidereal time at the epoch as the historical code computed it (days since 1970).
double HistoricalSiderealTime(double epochDays1950) {
    // The count is 1 at 1970-01-01 00:00: that is Julian date 2440587.5, so epochDays1950 is 7306
    // there.
    const double ts70 = epochDays1950 - 7305.0;
    // The small addition, about a millisecond, keeps an epoch at midnight from falling into the
    // day before when rounding has put it just under a whole number. tfrac may then be very
    // slightly negative.
    const double ds70 = std::floor(ts70 + 1.0e-8);
    const double tfrac = ts70 - ds70;
    const double c1 = 1.72027916940703639e-2;
    const double thgr70 = 1.7321343856509374;
    const double fk5r = 5.07551419432269442e-15;
    const double c1p2p = c1 + TwoPi;
    double gsto = std::fmod(thgr70 + c1 * ds70 + c1p2p * tfrac + ts70 * ts70 * fk5r, TwoPi);
    // fmod keeps the sign of its argument, so an early epoch can give a negative angle; this
    // brings it into [0, 2 pi).
    if (gsto < 0.0) gsto += TwoPi;
    return gsto;
}

// Lunar-solar terms common to the secular rates and the long-period periodics, evaluated with
// the epoch elements.
struct LunarSolar {
    double snodm, cnodm, sinim, cosim, sinomm, cosomm, emsq, rtemsq;
    // The ss members hold the Sun's pass and the plain s members the Moon's. The sz and z members
    // below are divided in the same way.
    double s1, s2, s3, s4, s5, s6, s7, ss1, ss2, ss3, ss4, ss5, ss6, ss7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
    double sz1, sz2, sz3, sz11, sz12, sz13, sz21, sz22, sz23, sz31, sz32, sz33;
    // Amplitudes of the periodics. Those starting with s belong to the Sun, and e3, ee2 and those
    // starting with x to the Moon. zmos and zmol are the two bodies' mean anomalies at the epoch.
    double e3, ee2, se2, se3, sgh2, sgh3, sgh4, sh2, sh3, si2, si3, sl2, sl3, sl4;
    double xgh2, xgh3, xgh4, xh2, xh3, xi2, xi3, xl2, xl3, xl4, zmol, zmos;
};

// Runs one set of equations twice, first with the Sun's orientation and strength and then with the
// Moon's, and derives the periodic coefficients from both. The epoch is in days since 1949-12-31,
// tc is an offset in minutes, angles are in radians and np is in radians per minute. np must be
// positive and ep below 1, because both np and sqrt(1 - ep^2) are divisors; Initialize has checked
// this before the call.
LunarSolar LunarSolarTerms(double epoch, double ep, double argpp, double tc, double inclp, double nodep, double np) {
    constexpr double c1ss = 2.9864797e-6;
    constexpr double c1l = 4.7968065e-7;
    constexpr double zsinis = 0.39785416;
    constexpr double zcosis = 0.91744867;
    constexpr double zcosgs = 0.1945905;
    constexpr double zsings = -0.98088458;

    LunarSolar d{};
    const double nm = np;
    const double em = ep;
    d.snodm = std::sin(nodep);
    d.cnodm = std::cos(nodep);
    d.sinomm = std::sin(argpp);
    d.cosomm = std::cos(argpp);
    d.sinim = std::sin(inclp);
    d.cosim = std::cos(inclp);
    d.emsq = em * em;
    const double betasq = 1.0 - d.emsq;
    d.rtemsq = std::sqrt(betasq);

    // The Moon's node and orbit orientation at the epoch.
    const double day = epoch + 18261.5 + tc / 1440.0;
    // day counts from Julian date 2415020.0, since 2433281.5 - 18261.5 = 2415020.0. The constants
    // of the linear formulas here belong to that zero point.
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, TwoPi);
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    // The cosine of the Moon's inclination to the equator stays between 0.878 and 0.949, that is
    // 28.6 to 18.3 degrees. Its sine is therefore never near zero and can be divided by below.
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    // atan2 keeps the quadrant, which a plain arctangent of the quotient would lose.
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx);
    const double zsingl = std::sin(zx);

    // First the Sun, then the Moon.
    double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis;
    double zcosh = d.cnodm, zsinh = d.snodm;
    double cc = c1ss;
    const double xnoi = 1.0 / nm;
    // The z variables and cc describe the perturbing body. They start with the Sun's values, and
    // the end of the first pass replaces them with the Moon's, so the order of the passes is
    // fixed.
    for (int body = 1; body <= 2; ++body) {
        // The a terms depend on the orbit's plane and the body's orientation; the x terms that
        // follow bring in the argument of perigee as well.
        const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
        const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
        const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
        const double a8 = zsing * zsini;
        const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
        const double a10 = zcosg * zsini;
        const double a2 = d.cosim * a7 + d.sinim * a8;
        const double a4 = d.cosim * a9 + d.sinim * a10;
        const double a5 = -d.sinim * a7 + d.cosim * a8;
        const double a6 = -d.sinim * a9 + d.cosim * a10;

        const double x1 = a1 * d.cosomm + a2 * d.sinomm;
        const double x2 = a3 * d.cosomm + a4 * d.sinomm;
        const double x3 = -a1 * d.sinomm + a2 * d.cosomm;
        const double x4 = -a3 * d.sinomm + a4 * d.cosomm;
        const double x5 = a5 * d.sinomm;
        const double x6 = a6 * d.sinomm;
        const double x7 = a5 * d.cosomm;
        const double x8 = a6 * d.cosomm;

        const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
        const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
        const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
        double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * d.emsq;
        double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * d.emsq;
        double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * d.emsq;
        const double z11 = -6.0 * a1 * a5 + d.emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
        const double z12 = -6.0 * (a1 * a6 + a3 * a5) + d.emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
        const double z13 = -6.0 * a3 * a6 + d.emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
        const double z21 = 6.0 * a2 * a5 + d.emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
        const double z22 = 6.0 * (a4 * a5 + a2 * a6) + d.emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
        const double z23 = 6.0 * a4 * a6 + d.emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
        // These lines overwrite the first forms of z1 to z3, which are needed only as input here.
        z1 = z1 + z1 + betasq * z31;
        z2 = z2 + z2 + betasq * z32;
        z3 = z3 + z3 + betasq * z33;
        const double s3 = cc * xnoi;
        const double s2 = -0.5 * s3 / d.rtemsq;
        const double s4 = s3 * d.rtemsq;
        const double s1 = -15.0 * em * s4;
        const double s5 = x1 * x3 + x2 * x4;
        const double s6 = x2 * x3 + x1 * x4;
        const double s7 = x2 * x4 - x1 * x3;

        if (body == 1) {
            d.ss1 = s1; d.ss2 = s2; d.ss3 = s3; d.ss4 = s4; d.ss5 = s5; d.ss6 = s6; d.ss7 = s7;
            d.sz1 = z1; d.sz2 = z2; d.sz3 = z3;
            d.sz11 = z11; d.sz12 = z12; d.sz13 = z13;
            d.sz21 = z21; d.sz22 = z22; d.sz23 = z23;
            d.sz31 = z31; d.sz32 = z32; d.sz33 = z33;
            // The Sun's results are stored by now, so its orientation can be replaced for the
            // second pass.
            zcosg = zcosgl;
            zsing = zsingl;
            zcosi = zcosil;
            zsini = zsinil;
            // The cosine and sine of the difference between the satellite's node and the Moon's,
            // by the addition theorems. The Sun's pass uses the satellite's node alone.
            zcosh = zcoshl * d.cnodm + zsinhl * d.snodm;
            zsinh = d.snodm * zcoshl - d.cnodm * zsinhl;
            cc = c1l;
        } else {
            d.s1 = s1; d.s2 = s2; d.s3 = s3; d.s4 = s4; d.s5 = s5; d.s6 = s6; d.s7 = s7;
            d.z1 = z1; d.z2 = z2; d.z3 = z3;
            d.z11 = z11; d.z12 = z12; d.z13 = z13;
            d.z21 = z21; d.z22 = z22; d.z23 = z23;
            d.z31 = z31; d.z32 = z32; d.z33 = z33;
        }
    }

    // The Moon's mean longitude less the longitude of its perigee gives its mean anomaly.
    // ApplyLunarSolarPeriodics carries this phase and the Sun's forward from the epoch.
    d.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, TwoPi);
    d.zmos = std::fmod(6.2565837 + 0.017201977 * day, TwoPi);

    // Solar periodic coefficients.
    d.se2 = 2.0 * d.ss1 * d.ss6;
    // The final digit says what a coefficient multiplies in ApplyLunarSolarPeriodics: 2 goes with
    // f2, 3 with f3 and 4 with sin zf. The lunar ones below follow the same scheme.
    d.se3 = 2.0 * d.ss1 * d.ss7;
    d.si2 = 2.0 * d.ss2 * d.sz12;
    d.si3 = 2.0 * d.ss2 * (d.sz13 - d.sz11);
    d.sl2 = -2.0 * d.ss3 * d.sz2;
    d.sl3 = -2.0 * d.ss3 * (d.sz3 - d.sz1);
    d.sl4 = -2.0 * d.ss3 * (-21.0 - 9.0 * d.emsq) * Zes;
    d.sgh2 = 2.0 * d.ss4 * d.sz32;
    d.sgh3 = 2.0 * d.ss4 * (d.sz33 - d.sz31);
    d.sgh4 = -18.0 * d.ss4 * Zes;
    d.sh2 = -2.0 * d.ss2 * d.sz22;
    d.sh3 = -2.0 * d.ss2 * (d.sz23 - d.sz21);

    // Lunar periodic coefficients.
    d.ee2 = 2.0 * d.s1 * d.s6;
    d.e3 = 2.0 * d.s1 * d.s7;
    d.xi2 = 2.0 * d.s2 * d.z12;
    d.xi3 = 2.0 * d.s2 * (d.z13 - d.z11);
    d.xl2 = -2.0 * d.s3 * d.z2;
    d.xl3 = -2.0 * d.s3 * (d.z3 - d.z1);
    d.xl4 = -2.0 * d.s3 * (-21.0 - 9.0 * d.emsq) * Zel;
    d.xgh2 = 2.0 * d.s4 * d.z32;
    d.xgh3 = 2.0 * d.s4 * (d.z33 - d.z31);
    d.xgh4 = -18.0 * d.s4 * Zel;
    d.xh2 = -2.0 * d.s2 * d.z22;
    d.xh3 = -2.0 * d.s2 * (d.z23 - d.z21);
    return d;
}

}  // namespace

// Elements that Initialize rejects raise no exception there: it records initError_, and each
// propagation then returns that code. The epoch's Julian date has to be set first because
// Initialize reads it.
Orbit::Orbit(const Tle& tle, const EarthModel& model, OperationMode mode) : tle_(tle), model_(model), mode_(mode) {
    epochJulian_ = tle_.EpochJulian();
    Initialize();
}

// Uses the recovered mean motion no_, not the one in the element set, so the period differs
// slightly from 1440 divided by the element's revolutions per day.
double Orbit::PeriodMinutes() const { return TwoPi / no_; }

// Derives from the elements what PropagateImpl needs at any time, so that a propagation only
// evaluates polynomials and trigonometric terms. The order matters: the recovered mean motion and
// axis feed the drag terms and secular rates, and the deep-space part needs those rates and the
// sidereal angle. An early return leaves the later fields unset, which is why PropagateImpl tests
// initError_ before anything else.
void Orbit::Initialize() {
    const double re = model_.equatorialRadiusKm;
    const double xke = model_.xke;
    const double j2 = model_.j2;
    const double j3oj2 = model_.J3OverJ2();
    const double j4 = model_.j4;

    // Days since 1949-12-31 taken from the epoch's Julian date, not from the exact day count: the
    // reference output was made that way, and WIND-like orbits (e = 0.97, apogee 400,000 km)
    // resolve the difference (about 40 microseconds) at the 1e-6 km level.
    const double epoch = epochJulian_ - 2433281.5;
    ecco_ = tle_.eccentricity;
    inclo_ = tle_.inclination * Deg;
    nodeo_ = tle_.rightAscension * Deg;
    argpo_ = tle_.argumentOfPerigee * Deg;
    mo_ = tle_.meanAnomaly * Deg;
    bstar_ = tle_.bstar;
    // From revolutions per day to radians per minute: 15 becomes 0.06545.
    const double noKozai = tle_.meanMotion * TwoPi / 1440.0;

    // Written as a negation so that a NaN is rejected too; the check of the mean motion works the
    // same way.
    if (!(ecco_ >= 0.0 && ecco_ < 1.0)) {
        initError_ = Error::MeanEccentricityOutOfRange;
        return;
    }
    if (!(noKozai > 0.0)) {
        initError_ = Error::MeanMotionNotPositive;
        return;
    }

    // Recover the original mean motion and semi-major axis from the Kozai mean motion.
    const double eccsq = ecco_ * ecco_;
    const double omeosq = 1.0 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(inclo_);
    const double cosio2 = cosio * cosio;
    // The axis in Earth radii: 0.06545 rad/min gives about 1.089, or some 6945 km.
    const double ak = std::pow(xke / noKozai, X2o3);
    const double d1 = 0.75 * j2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    // The correction is found in two steps: a first del from the Kozai axis, then a better one
    // from the axis that this del gives.
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    no_ = noKozai / (1.0 + del);
    // A large del can still make the result zero, negative or NaN, so the check is repeated on the
    // recovered value.
    if (!(no_ > 0.0)) {
        initError_ = Error::MeanMotionNotPositive;
        return;
    }
    ao_ = std::pow(xke / no_, X2o3);
    const double sinio = std::sin(inclo_);
    sinio_ = sinio;
    cosio_ = cosio;
    const double po = ao_ * omeosq;
    const double con42 = 1.0 - 5.0 * cosio2;
    // This is 3 cos^2 i - 1, the form in which PropagateImpl computes it anew for deep-space
    // orbits.
    con41_ = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    const double rp = ao_ * (1.0 - ecco_);
    gsto_ = mode_ == OperationMode::Historical ? HistoricalSiderealTime(epoch)
                                                : GreenwichMeanSiderealTime(epoch + 2433281.5);

    // Perigees below 220 km take the simplified drag; below 156 km the atmosphere's s parameter
    // follows the perigee height.
    simplified_ = rp < (220.0 / re + 1.0);
    double sfour = 78.0 / re + 1.0;
    double qzms24 = std::pow((120.0 - 78.0) / re, 4.0);
    const double perige = (rp - 1.0) * re;
    if (perige < 156.0) {
        // Inside this block sfour is a height in km until the last line turns it into Earth radii
        // from the centre, so qzms24 has to be computed before that. A perigee of 130 km gives
        // sfour = 52 km, a difference of 68 km, and finally 1.00815. Below 98 km the height is
        // held at 20 km.
        sfour = perige - 78.0;
        if (perige < 98.0) sfour = 20.0;
        qzms24 = std::pow((120.0 - sfour) / re, 4.0);
        sfour = sfour / re + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao_ - sfour);
    eta_ = ao_ * ecco_ * tsi;
    const double etasq = eta_ * eta_;
    const double eeta = ecco_ * eta_;
    // The absolute value keeps the power 3.5 below real when eta exceeds 1.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * no_ *
                       (ao_ * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * j2 * tsi / psisq * con41_ * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    cc1_ = bstar_ * cc2;
    double cc3 = 0.0;
    // The term divides by the eccentricity, so it is dropped for nearly circular orbits. xmcof_
    // further down has the same limit because eeta vanishes with the eccentricity as well.
    if (ecco_ > 1.0e-4) cc3 = -2.0 * coef * tsi * j3oj2 * no_ * sinio / ecco_;
    x1mth2_ = 1.0 - cosio2;
    cc4_ = 2.0 * no_ * coef1 * ao_ * omeosq *
           (eta_ * (2.0 + 0.5 * etasq) + ecco_ * (0.5 + 2.0 * etasq) -
            j2 * tsi / (ao_ * psisq) *
                (-3.0 * con41_ * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * argpo_)));
    cc5_ = 2.0 * coef1 * ao_ * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

    // Secular rates of the mean anomaly, perigee and node from J2 and J4.
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * j2 * pinvsq * no_;
    const double temp2 = 0.5 * temp1 * j2 * pinvsq;
    const double temp3 = -0.46875 * j4 * pinvsq * pinvsq * no_;
    mdot_ = no_ + 0.5 * temp1 * rteosq * con41_ + 0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
               temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    nodedot_ = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    const double xpidot = argpdot_ + nodedot_;
    omgcof_ = bstar_ * cc3 * std::cos(argpo_);
    xmcof_ = 0.0;
    if (ecco_ > 1.0e-4) xmcof_ = -X2o3 * coef * bstar_ / eeta;
    // Drag also acts on the node, through a term that grows with the square of time. Like cc1_ it
    // is proportional to bstar.
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    // Guard the division at an inclination of 180 degrees.
    const double denominator = std::fabs(cosio + 1.0) > 1.5e-12 ? 1.0 + cosio : 1.5e-12;
    xlcof_ = -0.25 * j3oj2 * sinio * (3.0 + 5.0 * cosio) / denominator;
    aycof_ = -0.5 * j3oj2 * sinio;
    const double delmoBase = 1.0 + eta_ * std::cos(mo_);
    // PropagateImpl subtracts this epoch value from the same cube taken at time t, so the drag
    // correction of the mean anomaly starts from zero.
    delmo_ = delmoBase * delmoBase * delmoBase;
    sinmao_ = std::sin(mo_);
    x7thm1_ = 7.0 * cosio2 - 1.0;
    // Products the propagation takes at every call, formed as it would form them.
    bstarCc4_ = bstar_ * cc4_;
    bstarCc5_ = bstar_ * cc5_;
    // Converts Earth radii per time unit of 1 / xke minutes into km/s; with the WGS-84 model this
    // is about 7.905.
    vkmpersec_ = re * xke / 60.0;

    // 225 minutes is 6.4 revolutions per day. From that period on the Sun and Moon count, and the
    // higher drag terms are switched off whatever the perigee height.
    if (TwoPi / no_ >= 225.0) {
        deepSpace_ = true;
        simplified_ = true;
        InitializeDeepSpace(epoch, xpidot, eccsq);
    }

    // Coefficients of the second to fifth powers of time in the drag series. They stay out of use
    // when simplified_ is set, because PropagateImpl tests the same flag.
    if (!simplified_) {
        const double cc1sq = cc1_ * cc1_;
        d2_ = 4.0 * ao_ * tsi * cc1sq;
        const double temp = d2_ * tsi * cc1_ / 3.0;
        d3_ = (17.0 * ao_ + sfour) * temp;
        d4_ = 0.5 * temp * ao_ * tsi * (221.0 * ao_ + 31.0 * sfour) * cc1_;
        t3cof_ = d2_ + 2.0 * cc1sq;
        t4cof_ = 0.25 * (3.0 * d3_ + cc1_ * (12.0 * d2_ + 10.0 * cc1sq));
        t5cof_ = 0.2 * (3.0 * d4_ + 12.0 * cc1_ * d3_ + 6.0 * d2_ * d2_ + 15.0 * cc1sq * (2.0 * d2_ + cc1sq));
    }
}

// Stores the lunar-solar coefficients for ApplyLunarSolarPeriodics, adds up the secular rates of
// both bodies and, for orbits in step with the Earth's rotation, prepares the resonance
// integration. It reads no_, gsto_, mdot_ and nodedot_, so it has to run after Initialize has set
// them.
void Orbit::InitializeDeepSpace(double epoch, double xpidot, double eccsq) {
    const LunarSolar d = LunarSolarTerms(epoch, ecco_, argpo_, 0.0, inclo_, nodeo_, no_);
    e3_ = d.e3; ee2_ = d.ee2;
    se2_ = d.se2; se3_ = d.se3;
    sgh2_ = d.sgh2; sgh3_ = d.sgh3; sgh4_ = d.sgh4;
    sh2_ = d.sh2; sh3_ = d.sh3;
    si2_ = d.si2; si3_ = d.si3;
    sl2_ = d.sl2; sl3_ = d.sl3; sl4_ = d.sl4;
    xgh2_ = d.xgh2; xgh3_ = d.xgh3; xgh4_ = d.xgh4;
    xh2_ = d.xh2; xh3_ = d.xh3;
    xi2_ = d.xi2; xi3_ = d.xi3;
    xl2_ = d.xl2; xl3_ = d.xl3; xl4_ = d.xl4;
    zmol_ = d.zmol; zmos_ = d.zmos;

    constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
    constexpr double root22 = 1.7891679e-6, root44 = 7.3636953e-9, root54 = 2.1765803e-9;
    constexpr double root32 = 3.7393792e-7, root52 = 1.1428639e-7;

    const double nm = no_;
    const double em = ecco_;
    const double inclm = inclo_;
    const double sinim = d.sinim, cosim = d.cosim, emsq = d.emsq;

    resonance_ = 0;
    // These limits are periods of 1200 to 1800 minutes; a geosynchronous orbit has about 1436.
    if (nm < 0.0052359877 && nm > 0.0034906585) resonance_ = 1;
    // Periods of about 680 to 761 minutes, and only with an eccentricity of at least 0.5. A nearly
    // circular orbit of 718 minutes therefore gets no resonance terms.
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) resonance_ = 2;

    // Secular rates from the Sun.
    const double ses = d.ss1 * Zns * d.ss5;
    const double sis = d.ss2 * Zns * (d.sz11 + d.sz13);
    const double sls = -Zns * d.ss3 * (d.sz1 + d.sz3 - 14.0 - 6.0 * emsq);
    const double sghs = d.ss4 * Zns * (d.sz31 + d.sz33 - 6.0);
    double shs = -Zns * d.ss2 * (d.sz21 + d.sz23);
    // Near 0 and 180 degrees the node rate is left out: it is singular there.
    const bool nearEquatorial = inclm < 5.2359877e-2 || inclm > Pi - 5.2359877e-2;
    // The limit is 3 degrees from either end. The rate is zeroed before the division by sin i, and
    // the test on sinim covers an inclination of exactly zero.
    if (nearEquatorial) shs = 0.0;
    if (sinim != 0.0) shs = shs / sinim;
    // The node's motion is taken out of the perigee's rate, because the perigee is measured from
    // the node.
    const double sgs = sghs - cosim * shs;

    // And from the Moon.
    dedt_ = ses + d.s1 * Znl * d.s5;
    didt_ = sis + d.s2 * Znl * (d.z11 + d.z13);
    dmdt_ = sls - Znl * d.s3 * (d.z1 + d.z3 - 14.0 - 6.0 * emsq);
    const double sghl = d.s4 * Znl * (d.z31 + d.z33 - 6.0);
    double shll = -Znl * d.s2 * (d.z21 + d.z23);
    if (nearEquatorial) shll = 0.0;
    domdt_ = sgs + sghl;
    dnodt_ = shs;
    if (sinim != 0.0) {
        domdt_ = domdt_ - cosim / sinim * shll;
        dnodt_ = dnodt_ + shll / sinim;
    }

    // The resonance coefficients remain unset here; PropagateImpl reads them only when resonance_
    // is not 0.
    if (resonance_ == 0) return;
    const double theta = std::fmod(gsto_, TwoPi);
    // The inverse of the semi-major axis in Earth radii. Each further factor of it below belongs
    // to a term one degree higher in the gravity field.
    const double aonv = std::pow(nm / model_.xke, X2o3);

    if (resonance_ == 2) {
        // Half-day resonance (Molniya-like orbits): eccentricity functions of the tesseral terms.
        const double cosisq = cosim * cosim;
        const double e = ecco_;
        const double esq = eccsq;
        const double eoc = e * esq;
        const double g201 = -0.306 - (e - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520, g521, g532, g533;
        // The g functions are polynomials in the eccentricity fitted piece by piece, and the
        // pieces do not share their limits. At e = 0.68, g211 to g422 take the second set, g520
        // its quadratic and g533, g521 and g532 the first set.
        if (e <= 0.65) {
            g211 = 3.616 - 13.2470 * e + 16.2900 * esq;
            g310 = -19.302 + 117.3900 * e - 228.4190 * esq + 156.5910 * eoc;
            g322 = -18.9068 + 109.7927 * e - 214.6334 * esq + 146.5816 * eoc;
            g410 = -41.122 + 242.6940 * e - 471.0940 * esq + 313.9530 * eoc;
            g422 = -146.407 + 841.8800 * e - 1629.014 * esq + 1083.4350 * eoc;
            g520 = -532.114 + 3017.977 * e - 5740.032 * esq + 3708.2760 * eoc;
        } else {
            g211 = -72.099 + 331.819 * e - 508.738 * esq + 266.724 * eoc;
            g310 = -346.844 + 1582.851 * e - 2415.925 * esq + 1246.113 * eoc;
            g322 = -342.585 + 1554.908 * e - 2366.899 * esq + 1215.972 * eoc;
            g410 = -1052.797 + 4758.686 * e - 7193.992 * esq + 3651.957 * eoc;
            g422 = -3581.690 + 16178.110 * e - 24462.770 * esq + 12422.520 * eoc;
            if (e > 0.715) g520 = -5149.66 + 29936.92 * e - 54087.36 * esq + 31324.56 * eoc;
            else g520 = 1464.74 - 4664.75 * e + 3763.64 * esq;
        }
        if (e < 0.7) {
            g533 = -919.22770 + 4988.6100 * e - 9064.7700 * esq + 5542.21 * eoc;
            g521 = -822.71072 + 4568.6173 * e - 8491.4146 * esq + 5337.524 * eoc;
            g532 = -853.66600 + 4690.2500 * e - 8624.7700 * esq + 5341.4 * eoc;
        } else {
            g533 = -37995.780 + 161616.52 * e - 229838.20 * esq + 109377.94 * eoc;
            g521 = -51752.104 + 218913.95 * e - 309468.16 * esq + 146349.42 * eoc;
            g532 = -40023.880 + 170470.89 * e - 242699.48 * esq + 115605.82 * eoc;
        }
        const double sini2 = sinim * sinim;
        const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
        const double f221 = 1.5 * sini2;
        const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
        const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
        const double f441 = 35.0 * sini2 * f220;
        const double f442 = 39.3750 * sini2 * sini2;
        const double f522 = 9.84375 * sinim * (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                                               0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
        const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                     6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
        const double f542 = 29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
        const double f543 = 29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
        const double xno2 = nm * nm;
        const double ainv2 = aonv * aonv;
        double temp1 = 3.0 * xno2 * ainv2;
        // temp1 starts with the inverse square of the axis and gains one factor aonv before each
        // group, so the groups must stay in this order. The terms with root44 and root54 have a
        // factor 2 because their angles contain twice the resonance longitude.
        double temp = temp1 * root22;
        d2201_ = temp * f220 * g201;
        d2211_ = temp * f221 * g211;
        temp1 = temp1 * aonv;
        temp = temp1 * root32;
        d3210_ = temp * f321 * g310;
        d3222_ = temp * f322 * g322;
        temp1 = temp1 * aonv;
        temp = 2.0 * temp1 * root44;
        d4410_ = temp * f441 * g410;
        d4422_ = temp * f442 * g422;
        temp1 = temp1 * aonv;
        temp = temp1 * root52;
        d5220_ = temp * f522 * g520;
        d5232_ = temp * f523 * g532;
        temp = 2.0 * temp1 * root54;
        d5421_ = temp * f542 * g521;
        d5433_ = temp * f543 * g533;
        // The resonance angle is the mean anomaly plus twice the node less twice the sidereal
        // angle. PropagateImpl solves the same relation for the mean anomaly after integrating.
        xlamo_ = std::fmod(mo_ + nodeo_ + nodeo_ - theta - theta, TwoPi);
        // no_ is subtracted because the integrator adds the current mean motion itself; at the
        // epoch the sum is the full secular rate of the angle.
        xfact_ = mdot_ + dmdt_ + 2.0 * (nodedot_ + dnodt_ - Rptim) - no_;
    } else {
        // One-day resonance (geosynchronous orbits).
        const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
        const double g310 = 1.0 + 2.0 * emsq;
        const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
        const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
        const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
        double f330 = 1.0 + cosim;
        f330 = 1.875 * f330 * f330 * f330;
        // Until the last assignment del1_ holds only the factor common to all three, so del2_ and
        // del3_ must be formed before it is completed.
        del1_ = 3.0 * nm * nm * aonv * aonv;
        del2_ = 2.0 * del1_ * f220 * g200 * q22;
        del3_ = 3.0 * del1_ * f330 * g300 * q33 * aonv;
        del1_ = del1_ * f311 * g310 * q31 * aonv;
        // For one-day resonance the angle holds the node and the sidereal angle once and the
        // perigee as well, and the rate below matches it term by term.
        xlamo_ = std::fmod(mo_ + nodeo_ + argpo_ - theta, TwoPi);
        xfact_ = mdot_ + xpidot - Rptim + dmdt_ + domdt_ + dnodt_ - no_;
    }
}

// Adds the periodic pull of the Sun and Moon at t minutes past the epoch to the elements passed
// in, changing them in place. It does not limit the results: the inclination may become negative
// and the eccentricity may leave [0, 1], and PropagateImpl deals with both right after the call.
void Orbit::ApplyLunarSolarPeriodics(double t, double& ep, double& inclp, double& nodep, double& argpp,
                                     double& mp) const {
    double zm = zmos_ + Zns * t;
    // The first term of the equation of the centre turns the mean anomaly into an approximate true
    // anomaly; for the Sun it amounts to at most 0.0335 rad.
    double zf = zm + 2.0 * Zes * std::sin(zm);
    double sinzf = std::sin(zf);
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * std::cos(zf);
    const double ses = se2_ * f2 + se3_ * f3;
    const double sis = si2_ * f2 + si3_ * f3;
    const double sls = sl2_ * f2 + sl3_ * f3 + sl4_ * sinzf;
    const double sghs = sgh2_ * f2 + sgh3_ * f3 + sgh4_ * sinzf;
    const double shs = sh2_ * f2 + sh3_ * f3;
    // The same variables now serve the Moon, so the solar sums have to be complete before this
    // point. 2 pi / Znl is about 27.55 days, against 365.3 for the Sun.
    zm = zmol_ + Znl * t;
    zf = zm + 2.0 * Zel * std::sin(zm);
    sinzf = std::sin(zf);
    f2 = 0.5 * sinzf * sinzf - 0.25;
    f3 = -0.5 * sinzf * std::cos(zf);
    const double sel = ee2_ * f2 + e3_ * f3;
    const double sil = xi2_ * f2 + xi3_ * f3;
    const double sll = xl2_ * f2 + xl3_ * f3 + xl4_ * sinzf;
    const double sghl = xgh2_ * f2 + xgh3_ * f3 + xgh4_ * sinzf;
    const double shll = xh2_ * f2 + xh3_ * f3;

    // The periodics are not referred to their epoch values: the element sets are fitted with them
    // included as they stand.
    const double pe = ses + sel;
    const double pinc = sis + sil;
    const double pl = sls + sll;
    double pgh = sghs + sghl;
    double ph = shs + shll;

    // The inclination is changed before its sine and cosine are taken, so both branches below work
    // with the perturbed value.
    inclp = inclp + pinc;
    ep = ep + pe;
    const double sinip = std::sin(inclp);
    const double cosip = std::cos(inclp);

    // The direct form divides by sin i and is used from 0.2 rad, about 11.5 degrees. Smaller and
    // negative inclinations take the other branch.
    if (inclp >= 0.2) {
        ph = ph / sinip;
        pgh = pgh - cosip * ph;
        argpp = argpp + pgh;
        nodep = nodep + ph;
        mp = mp + pl;
    } else {
        // Lyddane's form, which stays regular at small inclinations.
        const double sinop = std::sin(nodep);
        const double cosop = std::cos(nodep);
        // The node is carried as sin i sin(node) and sin i cos(node). The corrections are added to
        // these two and atan2 recovers the angle, so nothing is divided by sin i.
        double alfdp = sinip * sinop;
        double betdp = sinip * cosop;
        const double dalf = ph * cosop + pinc * cosip * sinop;
        const double dbet = -ph * sinop + pinc * cosip * cosop;
        alfdp = alfdp + dalf;
        betdp = betdp + dbet;
        nodep = std::fmod(nodep, TwoPi);
        if (nodep < 0.0 && mode_ == OperationMode::Historical) nodep = nodep + TwoPi;
        // This sum of angles must be formed with the old node. The last line of the branch solves
        // it for the perigee using the new node and anomaly.
        double xls = mp + argpp + cosip * nodep;
        const double dls = pl + pgh - pinc * nodep * sinip;
        xls = xls + dls;
        const double xnoh = nodep;
        nodep = std::atan2(alfdp, betdp);
        if (nodep < 0.0 && mode_ == OperationMode::Historical) nodep = nodep + TwoPi;
        // Keep the new node on the same turn as the old one.
        if (std::fabs(xnoh - nodep) > Pi) {
            // For example, an old node of 6.2 and a new one of 0.05 differ by more than pi, so the
            // new one becomes 6.333. A jump of a whole turn would otherwise enter the perigee
            // through the factor cos i.
            if (nodep < xnoh) nodep = nodep + TwoPi;
            else nodep = nodep - TwoPi;
        }
        mp = mp + pl;
        argpp = xls - mp - cosip * nodep;
    }
}

PropagationResult Orbit::Propagate(double t) const { return PropagateImpl<true>(t); }

// Propagates to t minutes past the epoch in this order: secular drag and gravity, deep-space rates
// and resonance, lunar-solar periodics, long-period terms, Kepler's equation, short-period terms,
// vectors. It changes no member, so the calls do not depend on each other and may come in any
// order of time. Failures are returned in result.error, not thrown. Without WithVelocity only the
// velocity block is left out.
template <bool WithVelocity>
PropagationResult Orbit::PropagateImpl(double t) const {
    PropagationResult result;
    if (initError_ != Error::None) {
        result.error = initError_;
        return result;
    }
    // The resonance loop ends once t - atime is under 720 minutes in size, which never happens for
    // a NaN or infinite t.
    if (!std::isfinite(t)) {
        result.error = Error::TimeNotFinite;
        return result;
    }
    const double re = model_.equatorialRadiusKm;
    const double xke = model_.xke;
    const double j2 = model_.j2;
    const double j3oj2 = model_.J3OverJ2();

    // Secular gravity and atmospheric drag.
    const double xmdf = mo_ + mdot_ * t;
    const double argpdf = argpo_ + argpdot_ * t;
    const double nodedf = nodeo_ + nodedot_ * t;
    double argpm = argpdf;
    double mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + nodecf_ * t2;
    double tempa = 1.0 - cc1_ * t;
    double tempe = bstarCc4_ * t;
    double templ = t2cof_ * t2;

    if (!simplified_) {
        const double delomg = omgcof_ * t;
        double sinmm = std::sin(xmdf), cosmm = std::cos(xmdf);
        const double delmtemp = 1.0 + eta_ * cosmm;
        const double delm = xmcof_ * (delmtemp * delmtemp * delmtemp - delmo_);
        const double temp = delomg + delm;
        // What is added to the mean anomaly is taken from the perigee, so this correction leaves
        // their sum unchanged.
        mm = xmdf + temp;
        argpm = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
        // sinmm belonged to xmdf and is now needed for mm. A small step turns the pair in place;
        // otherwise the sine is computed directly. The cosine is not used again.
        if (!TurnBySmallAngle(temp, sinmm, cosmm)) sinmm = std::sin(mm);
        tempe = tempe + bstarCc5_ * (sinmm - sinmao_);
        templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
    }

    double nm = no_;
    double em = ecco_;
    double inclm = inclo_;
    if (deepSpace_) {
        // Lunar-solar secular rates and the resonance integration, always restarted at the
        // epoch so that the orbit holds no state between calls.
        const double theta = std::fmod(gsto_ + t * Rptim, TwoPi);
        em = em + dedt_ * t;
        inclm = inclm + didt_ * t;
        argpm = argpm + domdt_ * t;
        nodem = nodem + dnodt_ * t;
        mm = mm + dmdt_ * t;
        if (resonance_ != 0) {
            constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
            constexpr double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998, g52 = 1.0508330, g54 = 4.4108898;
            constexpr double stepp = 720.0, stepn = -720.0, step2 = 259200.0;
            double atime = 0.0;
            double xni = no_;
            double xli = xlamo_;
            // The direction follows the sign of t. At t = 0 the choice has no effect, since the
            // loop leaves on its first pass.
            const double delt = t > 0.0 ? stepp : stepn;
            double xndt = 0.0, xldot = 0.0, xnddt = 0.0, ft = 0.0;
            for (;;) {
                if (resonance_ != 2) {
                    xndt = del1_ * std::sin(xli - fasx2) + del2_ * std::sin(2.0 * (xli - fasx4)) +
                           del3_ * std::sin(3.0 * (xli - fasx6));
                    xldot = xni + xfact_;
                    xnddt = del1_ * std::cos(xli - fasx2) + 2.0 * del2_ * std::cos(2.0 * (xli - fasx4)) +
                            3.0 * del3_ * std::cos(3.0 * (xli - fasx6));
                    // The derivative with respect to the angle becomes one with respect to time
                    // through the chain rule.
                    xnddt = xnddt * xldot;
                } else {
                    // The perigee is taken at the integrator's time atime, not at t, and moves
                    // here with its J2 and J4 rate only.
                    const double xomi = argpo_ + argpdot_ * atime;
                    const double x2omi = xomi + xomi;
                    const double x2li = xli + xli;
                    xndt = d2201_ * std::sin(x2omi + xli - g22) + d2211_ * std::sin(xli - g22) +
                           d3210_ * std::sin(xomi + xli - g32) + d3222_ * std::sin(-xomi + xli - g32) +
                           d4410_ * std::sin(x2omi + x2li - g44) + d4422_ * std::sin(x2li - g44) +
                           d5220_ * std::sin(xomi + xli - g52) + d5232_ * std::sin(-xomi + xli - g52) +
                           d5421_ * std::sin(xomi + x2li - g54) + d5433_ * std::sin(-xomi + x2li - g54);
                    xldot = xni + xfact_;
                    xnddt = d2201_ * std::cos(x2omi + xli - g22) + d2211_ * std::cos(xli - g22) +
                            d3210_ * std::cos(xomi + xli - g32) + d3222_ * std::cos(-xomi + xli - g32) +
                            d5220_ * std::cos(xomi + xli - g52) + d5232_ * std::cos(-xomi + xli - g52) +
                            2.0 * (d4410_ * std::cos(x2omi + x2li - g44) + d4422_ * std::cos(x2li - g44) +
                                   d5421_ * std::cos(xomi + x2li - g54) + d5433_ * std::cos(-xomi + x2li - g54));
                    xnddt = xnddt * xldot;
                }
                // The rates are evaluated before this test, so they belong to the last full step
                // when the loop ends. For t = 2000 the steps reach 720 and 1440, and ft = 560 is
                // left for the series below. The number of passes grows with the size of t.
                if (std::fabs(t - atime) < stepp) {
                    ft = t - atime;
                    break;
                }
                // Euler-Maclaurin step of half a day.
                xli = xli + xldot * delt + xndt * step2;
                // step2 is 720^2 / 2, the second-order factor, and is positive for either
                // direction.
                xni = xni + xndt * delt + xnddt * step2;
                atime = atime + delt;
            }
            nm = xni + xndt * ft + xnddt * ft * ft * 0.5;
            const double xl = xli + xldot * ft + xndt * ft * ft * 0.5;
            // Solves the definition of xlamo_ for the mean anomaly, with node, perigee and
            // sidereal angle at time t. Both forms must agree with those in InitializeDeepSpace.
            if (resonance_ != 1) mm = xl - 2.0 * nodem + 2.0 * theta;
            else mm = xl - nodem - argpm + theta;
        }
    }

    // no_ is known to be positive, so only the resonance integration can lead here. The power of
    // xke / nm below needs a positive value.
    if (nm <= 0.0) {
        result.error = Error::MeanMotionNotPositive;
        return result;
    }
    // cbrt and sqrt in place of pow: the same values to an ulp at a third of the cost.
    // Near the Earth nm is still the mean motion of the epoch, whose axis is known.
    const double ratio = xke / nm;
    // Drag shrinks the axis by the square of tempa, whose series in time starts at 1.
    const double am = (deepSpace_ ? std::cbrt(ratio * ratio) : ao_) * tempa * tempa;
    em = em - tempe;
    if (em >= 1.0 || em < -0.001) {
        result.error = Error::MeanEccentricityOutOfRange;
        return result;
    }
    // Values from -0.001 up to this floor are accepted and raised to it: -0.0005 becomes 0.000001.
    if (em < 1.0e-6) em = 1.0e-6;
    mm = mm + no_ * templ;
    double xlm = mm + argpm + nodem;
    nodem = Remainder2Pi(nodem);
    argpm = Remainder2Pi(argpm);
    xlm = Remainder2Pi(xlm);
    // The mean anomaly is rebuilt from the reduced angles, so the four agree with each other up to
    // whole turns.
    mm = Remainder2Pi(xlm - argpm - nodem);

    // Lunar-solar periodics.
    double ep = em;
    double xincp = inclm;
    double argpp = argpm;
    double nodep = nodem;
    double mp = mm;
    double sinip, cosip;
    // Local copies, because a deep-space orbit's inclination changes with time and needs its own
    // values, while the members keep those of the epoch.
    double aycof = aycof_, xlcof = xlcof_, con41 = con41_, x1mth2 = x1mth2_, x7thm1 = x7thm1_;
    if (deepSpace_) {
        ApplyLunarSolarPeriodics(t, ep, xincp, nodep, argpp, mp);
        // The same plane described with a positive inclination: turning the node by half a turn
        // and the perigee back by as much leaves the orbit where it was.
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep = nodep + Pi;
            argpp = argpp - Pi;
        }
        if (ep < 0.0 || ep > 1.0) {
            result.error = Error::PerturbedEccentricityOutOfRange;
            return result;
        }
        sinip = std::sin(xincp);
        cosip = std::cos(xincp);
        aycof = -0.5 * j3oj2 * sinip;
        const double denominator = std::fabs(cosip + 1.0) > 1.5e-12 ? 1.0 + cosip : 1.5e-12;
        xlcof = -0.25 * j3oj2 * sinip * (3.0 + 5.0 * cosip) / denominator;
        const double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    } else {
        // Near the Earth the inclination has no secular change.
        sinip = sinio_;
        cosip = cosio_;
    }

    // Long-period periodics.
    const double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    // axnl and aynl are the components of the eccentricity vector along and across the node. The
    // J3 term enters here and, through xlcof, in the longitude below.
    const double aynl = ep * std::sin(argpp) + temp * aycof;
    const double xl = mp + argpp + nodep + temp * xlcof * axnl;

    // Kepler's equation for the eccentric longitude, with the corrections bounded.
    const double u = Remainder2Pi(xl - nodep);
    double eo1 = u;
    // Any value above the tolerance will do; it only lets the loop start.
    double tem5 = 9999.9;
    double sineo1 = 0.0, coseo1 = 0.0;
    double s = std::sin(eo1), c = std::cos(eo1);
    for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
        sineo1 = s;
        coseo1 = c;
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        // At high eccentricity the divisor can be close to zero near perigee, and an unlimited
        // step would throw the iteration far off. Each step is therefore held to 0.95 rad.
        if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        eo1 = eo1 + tem5;
        // The next sine and cosine: the last ones turned by the (usually small) correction.
        if (std::fabs(tem5) >= 1.0e-12 && !TurnBySmallAngle(tem5, s, c)) {
            s = std::sin(eo1);
            c = std::cos(eo1);
        }
    }

    // Short-period periodics.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    // e cos E and e sin E, from the sine and cosine used in the last pass. After convergence these
    // lag the final angle by less than 1e-12 rad.
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    // Negative when el2 exceeds 1. The test has to come before the square root of 1 - el2, which
    // would be NaN then.
    if (pl < 0.0) {
        result.error = Error::SemiLatusRectumNegative;
        return result;
    }
    const double rl = am * (1.0 - ecose);
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    // sin u and cos u are a unit pair up to rounding; normalising stands in for atan2.
    const double unit = 1.0 / std::sqrt(sinu * sinu + cosu * cosu);
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * j2 * temp;
    const double temp2 = temp1 * temp;

    // The distance in Earth radii with the J2 correction. It scales the position and decides about
    // the decay at the end.
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    const double dsu = -0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    const double dinc = 1.5 * temp2 * cosip * sinip * cos2u;

    // Orientation vectors.
    double sinsu = sinu * unit, cossu = cosu * unit;
    if (!TurnBySmallAngle(dsu, sinsu, cossu)) {
        // TurnBySmallAngle has left the pair unturned, so the whole angle is formed and its sine
        // and cosine are taken directly.
        const double su = std::atan2(sinu, cosu) + dsu;
        sinsu = std::sin(su);
        cossu = std::cos(su);
    }
    const double snod = std::sin(xnode), cnod = std::cos(xnode);
    double sini = sinip, cosi = cosip;
    if (!TurnBySmallAngle(dinc, sini, cosi)) {
        sini = std::sin(xincp + dinc);
        cosi = std::cos(xincp + dinc);
    }
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    // uv is the unit vector from the Earth's centre to the satellite. vv further down is its
    // derivative by the argument of latitude, at right angles to it in the orbital plane.
    const Vector uv{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};

    result.position = uv * (mrt * re);
    if constexpr (WithVelocity) {
        // The mean motion is taken again from the axis after drag, so that velocity and position
        // describe the same orbit.
        nm = xke / (am * std::sqrt(am));
        const double rdotl = std::sqrt(am) * esine / rl;
        const double rvdotl = std::sqrt(pl) / rl;
        // The speed along uv; rvdot is the one along vv. Both are in Earth radii per time unit
        // until vkmpersec_ converts them.
        const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / xke;
        const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;
        const Vector vv{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};
        result.velocity = (uv * mvt + vv * rvdot) * vkmpersec_;
    }
    // Tested last, so a decayed result still carries the computed position and, if requested, the
    // velocity. The other errors return before either is set. The limit is the equatorial radius,
    // at whatever latitude the satellite is.
    if (mrt < 1.0) result.error = Error::Decayed;
    return result;
}

Vector Orbit::Position(double minutesPastEpoch) const {
    // The velocity's terms are left out: the position is the very same.
    const PropagationResult r = PropagateImpl<false>(minutesPastEpoch);
    // Decay gets its own type, derived from PropagationError, so a handler for the base class
    // catches both throws.
    if (r.error == Error::Decayed) throw DecayError(minutesPastEpoch);
    if (r.error != Error::None) throw PropagationError(r.error, minutesPastEpoch);
    return r.position;
}

// Gives the full state stamped with its Julian date. Unlike Propagate, it throws on a decay and so
// does not hand out the state computed for it.
Eci Orbit::PositionEci(double minutesPastEpoch) const {
    const PropagationResult r = Propagate(minutesPastEpoch);
    if (r.error == Error::Decayed) throw DecayError(minutesPastEpoch);
    if (r.error != Error::None) throw PropagationError(r.error, minutesPastEpoch);
    return Eci{r.position, r.velocity, JulianDate(minutesPastEpoch)};
}

}  // namespace Sgp4
