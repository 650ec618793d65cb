#pragma once
// One Poisson-series coefficient of VSOP87: three doubles per term, amplitude A, phase B (radians)
// and frequency C (radians per Julian millennium); the term is A cos(B + C t). The terms are not
// owned: they are the compiled tables, or data that outlives the series.
#include <span>

namespace Tarq::Astronomy::Planets::Orrery {

struct VSOPSeries {
    std::span<const double> terms;
};

}  // namespace Tarq::Astronomy::Planets::Orrery
