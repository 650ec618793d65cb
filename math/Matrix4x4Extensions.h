#pragma once
// Building and taking apart the engine's 4x4 matrices (element (row, column); column vectors).
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Tarq::MathLib {

class Matrix4x4Extensions {
public:
    // Trace form only: a half turn (trace -1) gives w = 0 and non-finite components.
    static Engine::Quaternion CalcRotation(const Engine::Matrix4x4& m);
    static Engine::Vector3 CalcPosition(const Engine::Matrix4x4& m);
    // The lengths of the rows of the upper 3x3 block.
    static Engine::Vector3 CalcScale(const Engine::Matrix4x4& m);
    static Engine::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                  float far);
    static Engine::Matrix4x4 Rotation(const Engine::Quaternion& q);
    static Engine::Matrix4x4 Translation(const Engine::Vector3& xyz);
    static Engine::Matrix4x4 Scaling(float s);
    static Engine::Matrix4x4 Scaling(const Engine::Vector3& xyz);
    // The output z gains x * (input x) + y * (input y).
    static Engine::Matrix4x4 ShearingZ(float x, float y);
};

}  // namespace Tarq::MathLib
