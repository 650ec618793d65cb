#pragma once
// The VSOP87 theories by name, and the series sums they share.
#include <memory>
#include <span>
#include <string_view>

#include "ephemeris/theories/Orbit.h"
#include "ephemeris/theories/VSOPSeries.h"

namespace Tarq::Astronomy::Planets::Orrery {

class VSOP87Orbits {
public:
    static constexpr double KilometersPerAU = 149597870.7;
    static constexpr double SolarMass = 1.989e30;  // kg

    // "vsop87-mercury" ... "vsop87-neptune" and "vsop87-sun" (exact, case-sensitive); null for any
    // other name. The theory is wrapped in a MixedOrbit: the series from 1 January -4000 to
    // 1 January 4000 (6000 for the Sun), osculating ellipses outside.
    static std::unique_ptr<Orbit> CreateVSOP87Orbit(std::string_view name);

    // Sum of A cos(B + C t) over the series' terms; t in Julian millennia.
    static double SumSeries(const VSOPSeries& series, double t);
    // Sum over i of SumSeries(list[i], t) t^i.
    static double SumPolynomial(std::span<const VSOPSeries> list, double t);
};

}  // namespace Tarq::Astronomy::Planets::Orrery
