#pragma once
// A range given by its low bound and its length (which may be negative; nothing normalises it).
#include <cstddef>
#include <functional>
#include <string>

namespace Tarq {

template <typename T>
class BasicRange {
public:
    constexpr BasicRange() = default;
    constexpr BasicRange(T low, T length) : _low(low), _length(length) {}
    static constexpr BasicRange CreateFromBounds(T low, T high) { return BasicRange(low, high - low); }

    constexpr T Low() const { return _low; }
    constexpr T Length() const { return _length; }
    constexpr T High() const { return _low + _length; }

    // "(low ; high)" in the invariant number format (shortest text that reads back the same).
    std::string ToString() const;

    constexpr bool Equals(const BasicRange& other) const { return _low == other._low && _length == other._length; }
    constexpr bool operator==(const BasicRange& other) const { return Equals(other); }
    size_t GetHashCode() const { return std::hash<T>{}(_low) ^ std::hash<T>{}(_length); }

    // The common part: true with (lo, hi - lo); false with (0, 0) when the ranges do not meet.
    // Ranges that only touch meet in a range of length 0.
    bool Intersect(const BasicRange& range, BasicRange& res) const {
        T lo = _low > range._low ? _low : range._low;
        T hi = High() < range.High() ? High() : range.High();
        if (lo > hi) {
            res = BasicRange(0, 0);
            return false;
        }
        res = BasicRange(lo, hi - lo);
        return true;
    }

private:
    T _low = 0;
    T _length = 0;
};

using FloatRange = BasicRange<float>;
using DoubleRange = BasicRange<double>;

extern template class BasicRange<float>;
extern template class BasicRange<double>;

}  // namespace Tarq
