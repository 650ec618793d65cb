#pragma once
// Tests: a shader vector compared component by component.
#include <gtest/gtest.h>

#include "engine/math/Vector4.h"

namespace Tarq::Sky::SurfacesTest {

inline void ExpectVector(const Engine::Vector4& v, float x, float y, float z, float w) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
    EXPECT_NEAR(v.w, w, 1e-5);
}

}  // namespace Tarq::Sky::SurfacesTest
