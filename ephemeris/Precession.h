#pragma once
// The long-term precession of Vondrak, Capitaine and Wallace, "New precession expressions, valid
// for long time intervals", A&A 534, A22 (2011), with the corrigendum A&A 541, C1 (2012): the
// equator's precession angles and the obliquity of the ecliptic, good to a few tenths of an
// arcsecond within some thousands of years of J2000 (the paper's accuracy falls off slowly beyond).
// The periodic terms are generated at build time from data/precession/vondrak2011.tsv.
#include "math/Vector4D.h"

namespace Tarq::Astronomy {

class Precession {
public:
    static constexpr double ArcSec2Rad = 4.84813681109536e-6;

    // Rows: 1/P (P the period in Julian centuries), then the cosine coefficients of psi_A, omega_A
    // and chi_A, then their sine coefficients, in arcseconds.
    static const double PrecVals[18][7];
    // Rows: 1/P, the cosine coefficients of p_A and epsilon_A, then their sine coefficients.
    static const double PEpsVals[10][5];

    // (epsilon_A, chi_A, omega_A, psi_A) in radians at the Julian date jde (TT): the obliquity of
    // the ecliptic of date, the planetary precession along the equator, the inclination of the
    // equator of date on the J2000 ecliptic and the luni-solar precession. The mean equator of
    // date follows from the J2000 frame by R3(chi_A) R1(-omega_A) R3(-psi_A) R1(eps0).
    static MathLib::Vector4D PrecessionAnglesVondrak(double jde);
};

}  // namespace Tarq::Astronomy
