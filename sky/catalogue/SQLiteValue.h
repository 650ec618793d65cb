#pragma once
// The values that travel between the table mapper and SQLite: one bound parameter or one result
// cell. Every value from outside reaches SQLite only as one of these, never as SQL text.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Tarq::SQLite {

// NULL, INTEGER, REAL, TEXT: the storage classes the schema uses.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

// A failure of SQLite itself or of the mapper (unknown column, no row where one is required).
class SQLiteException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename V>
struct IsOptionalText : std::false_type {};
template <>
struct IsOptionalText<std::optional<std::string>> : std::true_type {};

template <typename V>
Value ToValue(const V& v) {
    if constexpr (std::is_same_v<V, Value>) {
        return v;
    } else if constexpr (IsOptionalText<V>::value) {
        // A text column that may be NULL.
        return v ? Value(*v) : Value();
    } else if constexpr (std::is_same_v<V, bool>) {
        return Value(std::int64_t(v ? 1 : 0));
    } else if constexpr (std::is_enum_v<V>) {
        return Value(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<V>) {
        return Value(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_floating_point_v<V>) {
        return Value(static_cast<double>(v));
    } else if constexpr (std::is_convertible_v<V, std::string>) {
        return Value(std::string(v));
    } else {
        static_assert(sizeof(V) == 0, "no SQLite storage class for this type");
    }
}

// Reads a cell into a field the way SQLite's own affinity would: NULL gives the zero value, a
// number fills a number field of any kind, text fills a text field.
template <typename V>
V FromValue(const Value& v) {
    if constexpr (IsOptionalText<V>::value) {
        if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
        return FromValue<std::string>(v);
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (auto s = std::get_if<std::string>(&v)) return *s;
        if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
        if (auto d = std::get_if<double>(&v)) return std::to_string(*d);
        return {};
    } else if constexpr (std::is_same_v<V, bool>) {
        if (auto i = std::get_if<std::int64_t>(&v)) return *i != 0;
        if (auto d = std::get_if<double>(&v)) return *d != 0;
        return false;
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<V>(FromValue<std::underlying_type_t<V>>(v));
    } else if constexpr (std::is_arithmetic_v<V>) {
        if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<V>(*i);
        if (auto d = std::get_if<double>(&v)) return static_cast<V>(*d);
        if (auto s = std::get_if<std::string>(&v)) {
            try {
                if constexpr (std::is_integral_v<V>) return static_cast<V>(std::stoll(*s));
                else return static_cast<V>(std::stod(*s));
            } catch (const std::exception&) {
                return V{};
            }
        }
        return V{};
    } else {
        static_assert(sizeof(V) == 0, "no SQLite storage class for this type");
    }
}

template <typename... A>
std::vector<Value> Args(const A&... a) {
    return std::vector<Value>{ToValue(a)...};
}

}  // namespace Tarq::SQLite
