#pragma once
// The periodic arguments of the IAU pole-and-meridian formulas of the planets' moons (degrees,
// against days d or Julian centuries T from J2000) and the small helpers the formulas share.
#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery::Rotation::MoonRotationArguments {

inline double SinD(double deg) { return std::sin(deg * (std::numbers::pi / 180)); }
inline double CosD(double deg) { return std::cos(deg * (std::numbers::pi / 180)); }
// Julian centuries from J2000 of d days from J2000.
inline double Centuries(double d) { return d / 36525; }

// Mars.
inline double M1(double d) { return 169.51 - 0.0435764 * d; }
inline double M2(double d, double T) { return 192.93 + 1128.40967 * d + 8.864 * T * T; }
inline double M3(double d) { return 53.47 - 0.018151 * d; }
// Jupiter.
inline double J1(double T) { return 73.32 + 91472.9 * T; }
inline double J2(double T) { return 24.62 + 45137.2 * T; }
inline double J3(double T) { return 283.9 + 4850.7 * T; }
inline double J4(double T) { return 355.8 + 1191.3 * T; }
inline double J5(double T) { return 119.9 + 262.1 * T; }
inline double J6(double T) { return 229.8 + 64.3 * T; }
inline double J7(double T) { return 352.35 + 2382.6 * T; }
inline double J8(double T) { return 113.35 + 6070 * T; }
// Saturn.
inline double S3(double T) { return 177.4 - 36505.5 * T; }
inline double S4(double T) { return 300 - 7225.9 * T; }
inline double S5(double T) { return 316.45 + 506.2 * T; }
inline double S6(double T) { return 345.2 - 1016.3 * T; }
inline double S7(double T) { return 29.8 - 52.1 * T; }
inline double SC(double T) { return 53.59 - 8968.6 * T; }
inline double SH(double T) { return 143.38 - 10553.5 * T; }
// Uranus.
inline double U11(double T) { return 102.23 - 2024.22 * T; }
inline double U12(double T) { return 316.41 + 2863.96 * T; }
inline double U13(double T) { return 304.01 - 51.94 * T; }
inline double U14(double T) { return 308.71 - 93.17 * T; }
inline double U15(double T) { return 340.82 - 75.32 * T; }
inline double U16(double T) { return 259.14 - 504.81 * T; }

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation::MoonRotationArguments
