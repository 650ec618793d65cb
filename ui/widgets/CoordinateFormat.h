#pragma once
// How the coordinate entry writes its numbers into its fields: decimals truncated toward zero to
// four places and written in the invariant culture's shortest form, and degrees split into whole
// degrees, minutes and seconds with the hemisphere apart.
#include <string>

namespace Tarq::Interface {

struct CoordinateFormat {
    // x truncated toward zero to four decimals. x × 10⁴ is nudged away from zero by 1e-6 first:
    // a typed four-decimal value such as 12.3456 multiplies to 123455.99999999999, which a bare
    // truncation would turn into 12.3455.
    static double Truncate4(double x);
    // Truncate4, then the shortest fixed-point text that reads back as that value, with the
    // point as separator and no trailing zeros ("55.0302", "-83", "0"; never "-0").
    static std::string Write(double x);

    struct Dms {
        int degrees = 0, minutes = 0, seconds = 0;
        bool negative = false;  // south or west
    };
    // Through Location.DecToDeg: absolute value, above 180 folded to 360 − value.
    static Dms Split(double degrees);
};

}  // namespace Tarq::Interface
