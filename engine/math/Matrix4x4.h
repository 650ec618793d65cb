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

    float& operator()(int row, int column) { return values[row + 4 * column]; }
    float operator()(int row, int column) const { return values[row + 4 * column]; }
    float& operator[](int index) { return values[index]; }
    float operator[](int index) const { return values[index]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, const Vector4& v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.values == b.values; }
};

}  // namespace Engine
