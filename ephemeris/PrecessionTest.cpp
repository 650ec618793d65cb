#include "ephemeris/Precession.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Tarq::Astronomy;

namespace {

constexpr double RadToArcSec = 206264.80624709636;
constexpr double Eps0 = 84381.406 / RadToArcSec;  // the J2000 obliquity of the IAU 2006 precession

// The precession matrix J2000 -> mean equator and equinox of date from the angles:
// R3(chi_A) R1(-omega_A) R3(-psi_A) R1(eps0), built with ERFA's own rotations.
void MatrixFromAngles(double jde, double r[3][3]) {
    const auto a = Precession::PrecessionAnglesVondrak(jde);
    eraIr(r);
    eraRx(Eps0, r);
    eraRz(-a.w, r);
    eraRx(-a.z, r);
    eraRz(a.y, r);
}

// The angle of the rotation that carries one matrix into the other, in arcseconds (from the
// skew part of A B^T, exact for the small angles compared here).
double AngleBetween(double a[3][3], double b[3][3]) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m[i][j] = 0;
            for (int k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[j][k];
        }
    const double x = m[2][1] - m[1][2], y = m[0][2] - m[2][0], z = m[1][0] - m[0][1];
    return std::asin(std::min(1.0, 0.5 * std::sqrt(x * x + y * y + z * z))) * RadToArcSec;
}

struct EpochCase {
    double year;       // Julian epoch
    double tolerance;  // arcseconds
};

}  // namespace

// ERFA's long-term precession matrix (eraLtp: the same paper's P_A, Q_A, X_A, Y_A series, an
// independent expression of the same model) against the matrix from our angles: within 0.1" from
// 1000 to 3000 and within 1" from year 0 to 4000, where the two series begin to part.
TEST(PrecessionTest, TheAnglesGiveErfasLongTermPrecessionMatrix) {
    const EpochCase cases[] = {{1000, 0.1}, {1500, 0.1}, {1900, 0.1}, {2000, 0.1}, {2026.99, 0.1}, {2500, 0.1},
                               {3000, 0.1}, {0, 1},      {500, 1},    {3500, 1},   {4000, 1}};
    for (const auto& c : cases) {
        double ours[3][3], erfa[3][3];
        MatrixFromAngles(2451545 + (c.year - 2000) * 365.25, ours);
        eraLtp(c.year, erfa);
        EXPECT_LT(AngleBetween(ours, erfa), c.tolerance) << "epoch " << c.year;
    }
}

// The obliquity of date is the angle between the poles of the ecliptic and of the equator of date,
// which ERFA gives from the same paper's series (eraLtpecl, eraLtpequ): as close as the matrix.
TEST(PrecessionTest, TheObliquityIsTheAngleBetweenErfasPolesOfDate) {
    const EpochCase cases[] = {{1000, 0.1}, {2000, 0.1}, {2300, 0.1}, {3000, 0.1}, {0, 1}, {4000, 1}};
    for (const auto& c : cases) {
        double ecliptic[3], equator[3];
        eraLtpecl(c.year, ecliptic);
        eraLtpequ(c.year, equator);
        const double eps = Precession::PrecessionAnglesVondrak(2451545 + (c.year - 2000) * 365.25).x;
        EXPECT_NEAR(eps * RadToArcSec, eraSepp(ecliptic, equator) * RadToArcSec, c.tolerance) << "epoch " << c.year;
    }
}

// At J2000 every sine vanishes: each angle is its polynomial's constant plus the sum of its
// cosine column, read here from the packaged table itself.
TEST(PrecessionTest, AtJ2000EachAngleIsItsConstantPlusItsCosineColumn) {
    std::ifstream in(std::string(ZANDREL_SOURCE_DIR_DEFAULT) + "/data/precession/vondrak2011.tsv");
    ASSERT_TRUE(in);
    double psi = 8473.343527, omega = 84283.175915, chi = -19.65727, eps = 84028.206305;
    int equatorRows = 0, obliquityRows = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string table;
        fields >> table;
        std::vector<double> v;
        for (double x; fields >> x;)
            v.push_back(x);
        if (table == "psi_omega_chi") {
            ASSERT_EQ(v.size(), 7u) << line;
            psi += v[1];
            omega += v[2];
            chi += v[3];
            ++equatorRows;
        } else if (table == "p_epsilon") {
            ASSERT_EQ(v.size(), 5u) << line;
            eps += v[2];
            ++obliquityRows;
        }
    }
    ASSERT_EQ(equatorRows, 18);
    ASSERT_EQ(obliquityRows, 10);
    const auto a = Precession::PrecessionAnglesVondrak(2451545);
    EXPECT_NEAR(a.x, eps * 4.84813681109536e-6, 1e-15);
    EXPECT_NEAR(a.y, chi * 4.84813681109536e-6, 1e-15);
    EXPECT_NEAR(a.z, omega * 4.84813681109536e-6, 1e-15);
    EXPECT_NEAR(a.w, psi * 4.84813681109536e-6, 1e-15);
    // The obliquity at J2000 is the IAU 2006 value, 84381.406".
    EXPECT_NEAR(a.x * RadToArcSec, 84381.406, 0.01);
}

// The tables hold the inverse period: the first row is that of 402.90 centuries.
TEST(PrecessionTest, TheTablesHoldTheFrequencies) {
    EXPECT_DOUBLE_EQ(Precession::PrecVals[0][0], 1 / 402.90);
    EXPECT_DOUBLE_EQ(Precession::PrecVals[0][1], -22206.325946);
    EXPECT_DOUBLE_EQ(Precession::PEpsVals[6][0], 1 / 4043.00);
}
