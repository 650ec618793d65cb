/*
 * Sums the Moon's pole and prime meridian from a polynomial part plus sines and cosines of
 * thirteen arguments. Each query first refills the shared array E for its own date, so the two can
 * be called in either order, but one object must not serve two threads at once.
 */
#include "ephemeris/theories/IAULunarRotationModel.h"

#include <cmath>
#include <numbers>

namespace Tarq::Astronomy::Planets::Orrery::Rotation {

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

// The period in days matches the meridian's main rate: 360 / 13.17635815 is about 27.32166.
IAULunarRotationModel::IAULunarRotationModel() : IAURotationModel(27.321661714242335) {}

void IAULunarRotationModel::ComputeArguments(double d) const {
    E[1] = (125.045 - 0.0529921 * d) * DegToRad;
    E[2] = (250.089 - 0.1059842 * d) * DegToRad;
    E[3] = (260.008 + 13.012009 * d) * DegToRad;
    E[4] = (176.625 + 13.3407154 * d) * DegToRad;
    E[5] = (357.529 + 0.9856993 * d) * DegToRad;
    E[6] = (311.589 + 26.4057084 * d) * DegToRad;
    E[7] = (134.963 + 13.064993 * d) * DegToRad;
    E[8] = (276.617 + 0.3287146 * d) * DegToRad;
    E[9] = (34.226 + 1.7484877 * d) * DegToRad;
    E[10] = (15.134 - 0.1589763 * d) * DegToRad;
    E[11] = (119.743 + 0.0036096 * d) * DegToRad;
    E[12] = (239.961 + 0.1643573 * d) * DegToRad;
    E[13] = (25.053 + 12.9590088 * d) * DegToRad;
}

void IAULunarRotationModel::Pole(double d, double& ra, double& dec) const {
    ComputeArguments(d);
    double T = d / 36525.0;
    // Only the linear terms are limited; the periodic ones use the unclamped d. T = 100 is cut to
    // 50, which leaves 0.0013 * 50 = 0.065 degrees in ra.
    ClampCenturies(T);
    ra = 269.9949 + 0.0013 * T - 3.8787 * std::sin(E[1]) - 0.1204 * std::sin(E[2]) + 0.07 * std::sin(E[3]) -
         0.0172 * std::sin(E[4]) + 0.0072 * std::sin(E[6]) - 0.0052 * std::sin(E[10]) + 0.0043 * std::sin(E[13]);
    dec = 66.5392 + 0.013 * T + 1.5419 * std::cos(E[1]) + 0.0239 * std::cos(E[2]) - 0.0278 * std::cos(E[3]) +
          0.0068 * std::cos(E[4]) - 0.0029 * std::cos(E[6]) + 0.0009 * std::cos(E[7]) + 0.0008 * std::cos(E[10]) -
          0.0009 * std::cos(E[13]);
}

// The angle is not reduced to one turn; ComputeSpin does that after adding its offset.
double IAULunarRotationModel::Meridian(double d) const {
    ComputeArguments(d);
    return 38.3213 + 13.17635815 * d - 1.4e-12 * d * d + 3.561 * std::sin(E[1]) + 0.1208 * std::sin(E[2]) -
           0.0642 * std::sin(E[3]) + 0.0158 * std::sin(E[4]) + 0.0252 * std::sin(E[5]) - 0.0066 * std::sin(E[6]) -
           0.0047 * std::sin(E[7]) - 0.0046 * std::sin(E[8]) + 0.0028 * std::sin(E[9]) + 0.0052 * std::sin(E[10]) +
           0.004 * std::sin(E[11]) + 0.0019 * std::sin(E[12]) - 0.0044 * std::sin(E[13]);
}

}  // namespace Tarq::Astronomy::Planets::Orrery::Rotation
