/*
 * Writes ranges as text and instantiates the template for the two types the header declares
 * extern.
 */
#include "framework/FloatRange.h"

#include <charconv>

namespace Tarq {
namespace {

template <typename T>
std::string Number(T value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars adds no terminator, so result.ptr marks the end.
    return std::string(buf, result.ptr);
}

}  // namespace

template <typename T>
std::string BasicRange<T>::ToString() const {
    return "(" + Number(_low) + " ; " + Number(High()) + ")";
}

template class BasicRange<float>;
template class BasicRange<double>;

}  // namespace Tarq
