/*
 * Looks a theory up by name in a fixed table, builds a spherical or rectangular series orbit from
 * the row and wraps it in a MixedOrbit that limits the series to the row's years. The series
 * orbits call back into SumPolynomial for each coordinate, which weights the result of SumSeries
 * by a power of time.
 */
#include "ephemeris/theories/VSOP87Orbits.h"

#include <cmath>

#include "ephemeris/theories/MixedOrbit.h"
#include "ephemeris/theories/VSOP87Orbit.h"
#include "ephemeris/theories/VSOP87OrbitRect.h"
#include "ephemeris/theories/VSOP87OrbitsTables.h"
#include "math/AstroConstants.h"

namespace Tarq::Astronomy::Planets::Orrery {

namespace {

struct Theory {
    std::string_view name;
    // Decides how a, b and c are read: X, Y, Z when true, otherwise L, B, R.
    bool rectangular;
    std::span<const VSOPSeries> a, b, c;
    // In days; 0 marks a motion without a period.
    double period;
    double boundingRadius;
    int endYear;
};

const Theory* Find(std::string_view name) {
    // Built once, on the first call, and kept until the program ends, so the returned pointers
    // stay valid.
    static const Theory theories[] = {
        {"vsop87-mercury", false, VSOP87OrbitsMercury::mercury_L(), VSOP87OrbitsMercury::mercury_B(),
         VSOP87OrbitsMercury::mercury_R(), 0.2408 * 365.25, 6e7, 4000},
        {"vsop87-venus", false, VSOP87OrbitsVenus::venus_L(), VSOP87OrbitsVenus::venus_B(),
         VSOP87OrbitsVenus::venus_R(), 0.6152 * 365.25, 1e8, 4000},
        {"vsop87-earth", false, VSOP87OrbitsEarth::earth_L(), VSOP87OrbitsEarth::earth_B(),
         VSOP87OrbitsEarth::earth_R(), 365.25, 1.6e8, 4000},
        {"vsop87-mars", false, VSOP87OrbitsMars::mars_L(), VSOP87OrbitsMars::mars_B(), VSOP87OrbitsMars::mars_R(),
         1.8809 * 365.25, 2.4e8, 4000},
        {"vsop87-jupiter", false, VSOP87OrbitsJupiter::jupiter_L(), VSOP87OrbitsJupiter::jupiter_B(),
         VSOP87OrbitsJupiter::jupiter_R(), 11.86 * 365.25, 8e8, 4000},
        {"vsop87-saturn", false, VSOP87OrbitsSaturn::saturn_L(), VSOP87OrbitsSaturn::saturn_B(),
         VSOP87OrbitsSaturn::saturn_R(), 29.4577 * 365.25, 1.5e9, 4000},
        {"vsop87-uranus", false, VSOP87OrbitsUranus::uranus_L(), VSOP87OrbitsUranus::uranus_B(),
         VSOP87OrbitsUranus::uranus_R(), 84.0139 * 365.25, 3e9, 4000},
        {"vsop87-neptune", false, VSOP87OrbitsNeptune::neptune_L(), VSOP87OrbitsNeptune::neptune_B(),
         VSOP87OrbitsNeptune::neptune_R(), 164.793 * 365.25, 4.7e9, 4000},
        {"vsop87-sun", true, VSOP87OrbitsSun::sun_X(), VSOP87OrbitsSun::sun_Y(), VSOP87OrbitsSun::sun_Z(), 0, 2e6,
         6000},
    };
    for (const Theory& t : theories)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace

std::unique_ptr<Orbit> VSOP87Orbits::CreateVSOP87Orbit(std::string_view name) {
    const Theory* t = Find(name);
    if (!t) return nullptr;
    std::unique_ptr<Orbit> series;
    if (t->rectangular)
        series = std::make_unique<VSOP87OrbitRect>(t->a, t->b, t->c, t->period, t->boundingRadius);
    else
        series = std::make_unique<VSOP87Orbit>(t->a, t->b, t->c, t->period, t->boundingRadius);
    // Ownership of the series passes to the wrapper, where it remains reachable as primary.
    return std::make_unique<MixedOrbit>(std::move(series), AstroConstants::YearToJD(-4000),
                                        AstroConstants::YearToJD(t->endYear), SolarMass);
}

double VSOP87Orbits::SumSeries(const VSOPSeries& series, double t) {
    // Integer division drops an incomplete last term: 8 values make 2 terms, and 2 values make
    // none.
    size_t n = series.terms.size() / 3;
    const double* k = series.terms.data();
    double sum = 0;
    // Each term is a flat triple A, B, C; {2, 0, 1, 3, pi, 0} at t = 0 gives 2 - 3 = -1.
    for (size_t i = 0; i < n; ++i, k += 3) sum += k[0] * std::cos(k[1] + k[2] * t);
    return sum;
}

double VSOP87Orbits::SumPolynomial(std::span<const VSOPSeries> list, double t) {
    double value = 0;
    double power = 1;
    for (const VSOPSeries& s : list) {
        // The place in the list is the exponent, so a power without terms still needs an entry if
        // higher powers follow. At t = 0 the first series alone counts, and an empty list gives 0.
        value += SumSeries(s, t) * power;
        power *= t;
    }
    return value;
}

}  // namespace Tarq::Astronomy::Planets::Orrery
