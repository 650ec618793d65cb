/*
 * Integer coordinates as a constexpr value type whose operators and Scale end in the private Add,
 * Sub and Mul. Engine vectors enter through explicit constructors because fractions are lost, and
 * leave through an implicit float conversion.
 */
#pragma once
// A pair of 32-bit integers with exact equality; arithmetic wraps modulo 2^32.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tarq::MathLib {

struct Vector2I {
    int32_t x = 0;
    int32_t y = 0;

    static const Vector2I zero;
    static const Vector2I one;
    static const Vector2I right;
    static const Vector2I left;
    static const Vector2I up;
    static const Vector2I down;

    constexpr Vector2I() = default;
    constexpr Vector2I(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    // Truncated toward zero; NaN becomes 0 and values beyond the int32 range saturate.
    explicit Vector2I(const Engine::Vector2& v);
    explicit Vector2I(const Engine::Vector3& v);
    // Exact only up to 2^24 in magnitude; beyond that floats skip integers, so 16777217 becomes
    // 16777216.
    operator Engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2I Scale(const Vector2I& a, const Vector2I& b) { return {Mul(a.x, b.x), Mul(a.y, b.y)}; }

    bool Equals(const Vector2I& other) const { return *this == other; }
    // Symmetric, so (3, 4) and (4, 3) collide, and any vector with x equal to y hashes to 0.
    int32_t GetHashCode() const { return x ^ y; }
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    friend constexpr Vector2I operator+(const Vector2I& a, const Vector2I& b) { return {Add(a.x, b.x), Add(a.y, b.y)}; }
    friend constexpr Vector2I operator-(const Vector2I& a, const Vector2I& b) { return {Sub(a.x, b.x), Sub(a.y, b.y)}; }
    friend constexpr Vector2I operator-(const Vector2I& a) { return {Sub(0, a.x), Sub(0, a.y)}; }
    friend constexpr Vector2I operator*(const Vector2I& a, int32_t n) { return {Mul(a.x, n), Mul(a.y, n)}; }
    friend constexpr Vector2I operator*(int32_t n, const Vector2I& a) { return a * n; }
    friend constexpr bool operator==(const Vector2I& a, const Vector2I& b) = default;

private:
    // Signed overflow is undefined, while uint32_t wraps; the cast back reinterprets the low 32
    // bits, so max + 1 gives min.
    static constexpr int32_t Add(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static constexpr int32_t Sub(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static constexpr int32_t Mul(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }
};

// Defined after the struct because a constexpr member of the struct's own type needs that type to
// be complete.
inline constexpr Vector2I Vector2I::zero{0, 0};
inline constexpr Vector2I Vector2I::one{1, 1};
inline constexpr Vector2I Vector2I::right{1, 0};
inline constexpr Vector2I Vector2I::left{-1, 0};
inline constexpr Vector2I Vector2I::up{0, 1};
inline constexpr Vector2I Vector2I::down{0, -1};

}  // namespace Tarq::MathLib

template <>
struct std::hash<Tarq::MathLib::Vector2I> {
    // Passing through uint32_t stops a negative hash from sign-extending into a 64-bit size_t: -1
    // becomes 4294967295.
    size_t operator()(const Tarq::MathLib::Vector2I& v) const { return static_cast<uint32_t>(v.GetHashCode()); }
};
