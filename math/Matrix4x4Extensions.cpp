/*
 * Builders fill single matrix entries over an identity or a fresh matrix, and the Calc functions
 * read the same entries back. Translation lives in the last column, scale on the diagonal and
 * rotation in the upper 3x3 block. CalcRotation expects that block to be free of scale, as
 * Rotation produces it.
 */
#include "math/Matrix4x4Extensions.h"

#include <cmath>

namespace Tarq::MathLib {

using Engine::Matrix4x4;

Engine::Quaternion Matrix4x4Extensions::CalcRotation(const Matrix4x4& m) {
    // For the identity the sum is 4, so w is 1 and k is 4; the off-diagonal differences are 4 * w
    // times x, y and z.
    float w = std::sqrt(1 + m(0, 0) + m(1, 1) + m(2, 2)) / 2;
    float k = 4 * w;
    return {(m(2, 1) - m(1, 2)) / k, (m(0, 2) - m(2, 0)) / k, (m(1, 0) - m(0, 1)) / k, w};
}

Engine::Vector3 Matrix4x4Extensions::CalcPosition(const Matrix4x4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

Engine::Vector3 Matrix4x4Extensions::CalcScale(const Matrix4x4& m) {
    // Squaring drops the sign, so a scaling by -2 is read back as 2.
    auto row = [&](int r) { return std::sqrt(m(r, 0) * m(r, 0) + m(r, 1) * m(r, 1) + m(r, 2) * m(r, 2)); };
    return {row(0), row(1), row(2)};
}

Matrix4x4 Matrix4x4Extensions::PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                    float far) {
    Matrix4x4 m;
    m(0, 0) = 2 * near / (right - left);
    m(0, 2) = (right + left) / (right - left);
    m(1, 1) = 2 * near / (top - bottom);
    m(1, 2) = (top + bottom) / (top - bottom);
    // These two entries send z = -near to -1 and z = -far to 1 after the division by w.
    m(2, 2) = -(far + near) / (far - near);
    m(2, 3) = -2 * far * near / (far - near);
    // Makes w equal to -z, so the view looks along negative z; m(3, 3) has to stay 0 for this.
    m(3, 2) = -1;
    return m;
}

Matrix4x4 Matrix4x4Extensions::Rotation(const Engine::Quaternion& q) {
    return Matrix4x4::TRS({0, 0, 0}, q, {1, 1, 1});
}

Matrix4x4 Matrix4x4Extensions::Translation(const Engine::Vector3& xyz) {
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 3) = xyz.x;
    m(1, 3) = xyz.y;
    m(2, 3) = xyz.z;
    return m;
}

Matrix4x4 Matrix4x4Extensions::Scaling(float s) { return Scaling(Engine::Vector3(s, s, s)); }

Matrix4x4 Matrix4x4Extensions::Scaling(const Engine::Vector3& xyz) {
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 0) = xyz.x;
    m(1, 1) = xyz.y;
    m(2, 2) = xyz.z;
    return m;
}

Matrix4x4 Matrix4x4Extensions::ShearingZ(float x, float y) {
    Matrix4x4 m = Matrix4x4::identity();
    m(2, 0) = x;
    m(2, 1) = y;
    return m;
}

}  // namespace Tarq::MathLib
