/*
 * Combines two simple analytic bodies with different periods and date ranges and checks how each
 * quantity is merged.
 */
#include "ephemeris/legs/SuperpositionBodyMath.h"

#include <gtest/gtest.h>

#include "ephemeris/testdata/TestBodies.h"

namespace Tarq::Astronomy {
namespace {

using MathLib::Vector3D;

TEST(SuperpositionBodyMathTest, SumOfTwoModels) {
    auto a = std::make_shared<Testing::FunctionBody>([](double jd) { return Vector3D(jd, 0, 1); }, 10);
    auto b = std::make_shared<Testing::FunctionBody>([](double jd) { return Vector3D(0, 2 * jd, -1); }, 3);
    a->SetMinValidDate(5);
    a->SetMaxValidDate(50);
    b->SetMinValidDate(8);
    b->SetMaxValidDate(40);
    SuperpositionBodyMath sum(a, b);
    // At date 3, a gives (3, 0, 1) and b gives (0, 6, -1). That date lies before the valid start
    // of 8: GetPosition does not check the range.
    EXPECT_EQ(sum.GetPosition(3), Vector3D(3, 6, 0));
    EXPECT_EQ(sum.OrbitPeriod(3), 10);
    EXPECT_EQ(sum.MinValidDate(), 8);
    EXPECT_EQ(sum.MaxValidDate(), 40);
    EXPECT_EQ(sum.Curvature(), 10000);
    EXPECT_EQ(sum.OrbitSize(3), a->OrbitSize(3) + b->OrbitSize(3));
}

}  // namespace
}  // namespace Tarq::Astronomy
