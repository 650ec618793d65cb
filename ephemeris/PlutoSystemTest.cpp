/*
 * Samples both catalogue models over two centuries and checks that Pluto's position is Charon's
 * scaled by a fixed negative ratio.
 */
#include "ephemeris/PlutoSystem.h"

#include <gtest/gtest.h>

#include "math/Vector3D.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;

TEST(PlutoSystemTest, PlutoAndCharonStandOppositeAtTheFixedRatio) {
    const double ratio = 2035.9818396 / 17466.3345384;
    // From 1900 to 2100; the stride does not divide the 6.387206-day period, so the samples spread
    // over the orbit.
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 1.37) {
        const Vector3D pluto = PlutoSystem::pluto()->GetPosition(jd);
        const Vector3D charon = PlutoSystem::charon()->GetPosition(jd);
        EXPECT_LT(Vector3D::Distance(pluto, charon * -ratio), 1e-11 * charon.magnitude()) << "JD " << jd;
    }
}

}  // namespace
}  // namespace Tarq::Astronomy
