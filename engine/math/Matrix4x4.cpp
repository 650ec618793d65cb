/*
 * Builds transform and projection matrices and provides the products, transpose and inverse that
 * work on them. Everything goes by the column-vector convention: the right-hand factor of a
 * product acts first, and translation sits in the last column. The point and vector helpers differ
 * in how they treat that column and the bottom row, so the choice between them matters for
 * projections and directions.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    // The other elements are already zero from the member initialiser.
    m(0, 0) = m(1, 1) = m(2, 2) = m(3, 3) = 1;
    return m;
}

// Writes out the product T * R * S directly: each column of the rotation matrix is multiplied by
// one scale component, and the position fills column 3. The quaternion must have unit length,
// because the formulas do not normalise it. For 90 degrees about y, yy and wy are both 0.5, so
// column 2 becomes (1, 0, 0) and +z turns to +x.
Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m;
    m(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    m(1, 0) = 2 * (xy + wz) * s.x;
    m(2, 0) = 2 * (xz - wy) * s.x;
    m(0, 1) = 2 * (xy - wz) * s.y;
    m(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    m(2, 1) = 2 * (yz + wx) * s.y;
    m(0, 2) = 2 * (xz + wy) * s.z;
    m(1, 2) = 2 * (yz - wx) * s.z;
    m(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    m(0, 3) = p.x;
    m(1, 3) = p.y;
    m(2, 3) = p.z;
    m(3, 3) = 1;
    return m;
}

// Each axis is scaled to a length of 2 and then shifted to centre on zero. For l = 0 and r = 4, x
// is multiplied by 0.5 and moved by -1, so 4 lands on 1. Opposite planes must differ, or the
// divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m = identity();
    m(0, 0) = 2 / (r - l);
    m(1, 1) = 2 / (t - b);
    // Negative because the view looks down -z: z = -n maps to -1 and z = -f to 1.
    m(2, 2) = -2 / (f - n);
    m(0, 3) = -(r + l) / (r - l);
    m(1, 3) = -(t + b) / (t - b);
    m(2, 3) = -(f + n) / (f - n);
    return m;
}

// The angle is the full vertical field of view; aspect is width over height and narrows only x.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
    float cot = 1.0f / std::tan(fov * 0.5f * 3.14159265358979f / 180.0f);
    Matrix4x4 p;
    p(0, 0) = cot / aspect;
    p(1, 1) = cot;
    // With n = 1 and f = 10 these two entries are -11/9 and -20/9. At z = -1 they give clip z -1
    // with w 1, and at z = -10 clip z 10 with w 10, so after the divide depth runs from -1 to 1.
    p(2, 2) = -(f + n) / (f - n);
    p(2, 3) = -2 * f * n / (f - n);
    // Makes w equal to -z, so the later divide shrinks things with distance.
    p(3, 2) = -1;
    return p;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 v = *this * Vector4(p, 1);
    // When w is 0 there is no finite point to return, so the coordinates are passed on undivided.
    float w = v.w == 0 ? 1 : v.w;
    return {v.x / w, v.y / w, v.z / w};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion in double precision (Cramer's rule), as in Mesa's gluInvertMatrix.
    const auto& m = values;
    // Holds the adjugate in the same column-by-column layout as values. The leading double in each
    // product makes the whole product double, which limits cancellation between nearly equal
    // terms.
    double inv[16];
    // Each entry is a signed 3x3 determinant of six triple products. Entries 0, 4, 8 and 12 form
    // the adjugate's first row, and the following groups of four fill the other rows.
    inv[0] = double(m[5]) * m[10] * m[15] - double(m[5]) * m[11] * m[14] - double(m[9]) * m[6] * m[15] +
             double(m[9]) * m[7] * m[14] + double(m[13]) * m[6] * m[11] - double(m[13]) * m[7] * m[10];
    inv[4] = -double(m[4]) * m[10] * m[15] + double(m[4]) * m[11] * m[14] + double(m[8]) * m[6] * m[15] -
             double(m[8]) * m[7] * m[14] - double(m[12]) * m[6] * m[11] + double(m[12]) * m[7] * m[10];
    inv[8] = double(m[4]) * m[9] * m[15] - double(m[4]) * m[11] * m[13] - double(m[8]) * m[5] * m[15] +
             double(m[8]) * m[7] * m[13] + double(m[12]) * m[5] * m[11] - double(m[12]) * m[7] * m[9];
    inv[12] = -double(m[4]) * m[9] * m[14] + double(m[4]) * m[10] * m[13] + double(m[8]) * m[5] * m[14] -
              double(m[8]) * m[6] * m[13] - double(m[12]) * m[5] * m[10] + double(m[12]) * m[6] * m[9];
    inv[1] = -double(m[1]) * m[10] * m[15] + double(m[1]) * m[11] * m[14] + double(m[9]) * m[2] * m[15] -
             double(m[9]) * m[3] * m[14] - double(m[13]) * m[2] * m[11] + double(m[13]) * m[3] * m[10];
    inv[5] = double(m[0]) * m[10] * m[15] - double(m[0]) * m[11] * m[14] - double(m[8]) * m[2] * m[15] +
             double(m[8]) * m[3] * m[14] + double(m[12]) * m[2] * m[11] - double(m[12]) * m[3] * m[10];
    inv[9] = -double(m[0]) * m[9] * m[15] + double(m[0]) * m[11] * m[13] + double(m[8]) * m[1] * m[15] -
             double(m[8]) * m[3] * m[13] - double(m[12]) * m[1] * m[11] + double(m[12]) * m[3] * m[9];
    inv[13] = double(m[0]) * m[9] * m[14] - double(m[0]) * m[10] * m[13] - double(m[8]) * m[1] * m[14] +
              double(m[8]) * m[2] * m[13] + double(m[12]) * m[1] * m[10] - double(m[12]) * m[2] * m[9];
    inv[2] = double(m[1]) * m[6] * m[15] - double(m[1]) * m[7] * m[14] - double(m[5]) * m[2] * m[15] +
             double(m[5]) * m[3] * m[14] + double(m[13]) * m[2] * m[7] - double(m[13]) * m[3] * m[6];
    inv[6] = -double(m[0]) * m[6] * m[15] + double(m[0]) * m[7] * m[14] + double(m[4]) * m[2] * m[15] -
             double(m[4]) * m[3] * m[14] - double(m[12]) * m[2] * m[7] + double(m[12]) * m[3] * m[6];
    inv[10] = double(m[0]) * m[5] * m[15] - double(m[0]) * m[7] * m[13] - double(m[4]) * m[1] * m[15] +
              double(m[4]) * m[3] * m[13] + double(m[12]) * m[1] * m[7] - double(m[12]) * m[3] * m[5];
    inv[14] = -double(m[0]) * m[5] * m[14] + double(m[0]) * m[6] * m[13] + double(m[4]) * m[1] * m[14] -
              double(m[4]) * m[2] * m[13] - double(m[12]) * m[1] * m[6] + double(m[12]) * m[2] * m[5];
    inv[3] = -double(m[1]) * m[6] * m[11] + double(m[1]) * m[7] * m[10] + double(m[5]) * m[2] * m[11] -
             double(m[5]) * m[3] * m[10] - double(m[9]) * m[2] * m[7] + double(m[9]) * m[3] * m[6];
    inv[7] = double(m[0]) * m[6] * m[11] - double(m[0]) * m[7] * m[10] - double(m[4]) * m[2] * m[11] +
             double(m[4]) * m[3] * m[10] + double(m[8]) * m[2] * m[7] - double(m[8]) * m[3] * m[6];
    inv[11] = -double(m[0]) * m[5] * m[11] + double(m[0]) * m[7] * m[9] + double(m[4]) * m[1] * m[11] -
              double(m[4]) * m[3] * m[9] - double(m[8]) * m[1] * m[7] + double(m[8]) * m[3] * m[5];
    inv[15] = double(m[0]) * m[5] * m[10] - double(m[0]) * m[6] * m[9] - double(m[4]) * m[1] * m[10] +
              double(m[4]) * m[2] * m[9] + double(m[8]) * m[1] * m[6] - double(m[8]) * m[2] * m[5];
    // Expands along the matrix's first column, reusing the adjugate's first row. For a diagonal of
    // 2, 4, 5, 1, inv[0] is 20 and det is 40, so the first element of the inverse is 0.5.
    double det = double(m[0]) * inv[0] + double(m[1]) * inv[4] + double(m[2]) * inv[8] + double(m[3]) * inv[12];
    Matrix4x4 r;
    // Only an exact zero counts as singular; a tiny determinant is still divided by and gives very
    // large elements.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.values[static_cast<size_t>(i)] = static_cast<float>(inv[i] / det);
    return r;
}

Vector4 Matrix4x4::GetColumn(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)}; }
Vector4 Matrix4x4::GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }

// Leaves out the bottom row and any divide by w, so it agrees with MultiplyPoint only when that
// row is (0, 0, 0, 1), as TRS makes it. Use MultiplyPoint for perspective matrices.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const auto& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Skips column 3, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const auto& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

// The result is built in a separate matrix, so m = m * n reads only unchanged elements.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

}  // namespace Engine
