/*
 * Turns a coordinate into field text or into degrees, minutes and seconds; decimals are cut after
 * the fourth, so 151.20929 is written as 151.2092.
 */
#include "ui/widgets/CoordinateFormat.h"

#include <charconv>
#include <cmath>

#include "services/Location.h"

namespace Tarq::Interface {

double CoordinateFormat::Truncate4(double x) {
    if (!std::isfinite(x)) return x;
    double scaled = x * 1e4;
    // The small push away from zero keeps a product just under a whole number from losing its last
    // digit.
    double t = std::trunc(scaled + std::copysign(1e-6, scaled)) / 1e4;
    return t == 0 ? 0.0 : t;  // no negative zero
}

std::string CoordinateFormat::Write(double x) {
    double t = Truncate4(x);
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

CoordinateFormat::Dms CoordinateFormat::Split(double degrees) {
    Dms d;
    int sign = 0;
    Tarq::LocationService::Location::DecToDeg(degrees, d.degrees, d.minutes, d.seconds, sign);
    d.negative = sign != 0;
    return d;
}

}  // namespace Tarq::Interface
