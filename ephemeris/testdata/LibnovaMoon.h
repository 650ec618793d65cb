#pragma once
// libnova's ELP 2000-82B as the oracle of the Moon's theories: the geocentric position in the
// J2000 ecliptic, km, in the (X, Z, -Y) layout.
#include <libnova/lunar.h>

#include "math/Vector3D.h"

namespace Tarq::Astronomy::Testing {

inline MathLib::Vector3D LibnovaMoon(double jd) {
    ln_rect_posn p;
    ln_get_lunar_geo_posn(jd, &p, 0);
    return {p.X, p.Z, -p.Y};
}

}  // namespace Tarq::Astronomy::Testing
