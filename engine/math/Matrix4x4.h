#pragma once
// The engine's single-precision 4x4 matrix. Element (row, column) is stored column by column at
// index row + 4 * column; matrices act on column vectors, so the translation is column 3.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    std::array<float, 16> values{};

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();
    // Translation, rotation and scale: M = T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3(1, 1, 1)); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3(), Quaternion::identity(), s); }
    // OpenGL-style projections: clip z from -1 (near) to 1 (far); the view looks down -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    float& operator()(int row, int column) { return values[row + 4 * column]; }
    float operator()(int row, int column) const { return values[row + 4 * column]; }
    float& operator[](int index) { return values[index]; }
    float operator[](int index) const { return values[index]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // The full projective product, divided by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 transpose() const;
    // The inverse by cofactors; the zero matrix when the matrix is singular.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.values == b.values; }
};

}  // namespace Engine
