#pragma once
// The value conversion of remote configuration options: the standard conversion of a JSON value to
// a requested type under invariant rules. A value that already has the type passes; integers and
// floating numbers convert to each other (floating to integer rounds to the nearest, ties to even;
// out of range fails); text parses as the type (booleans as true or false in any letter case,
// numbers in invariant notation); a boolean converts to 1 or 0, a number to a boolean as "not
// zero", a number or boolean to text by its invariant form (booleans as True and False); an object
// or a list converts only to its own kind. Everything else fails with std::invalid_argument,
// whose message says why.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Tarq::Service::Configs {

using ConfigJson = nlohmann::ordered_json;

// The requested kinds beyond the scalar types: a map from text to value, and a list.
struct JsonObject {
    ConfigJson value;
};
struct JsonList {
    ConfigJson value;
};

bool ToBoolean(const ConfigJson& value);
int32_t ToInt32(const ConfigJson& value);
int64_t ToInt64(const ConfigJson& value);
float ToSingle(const ConfigJson& value);
double ToDouble(const ConfigJson& value);
std::string ToText(const ConfigJson& value);
JsonObject ToObject(const ConfigJson& value);
JsonList ToList(const ConfigJson& value);

// T is one of bool, int32_t, int64_t, float, double, std::string, JsonObject, JsonList. A JSON null
// gives none for the reference kinds (text, object, list: their default) and fails for the others.
template <typename T>
std::optional<T> ConvertValue(const ConfigJson& value) {
    constexpr bool reference =
        std::is_same_v<T, std::string> || std::is_same_v<T, JsonObject> || std::is_same_v<T, JsonList>;
    if (value.is_null()) {
        if constexpr (reference) return std::nullopt;
        throw std::invalid_argument("Null object cannot be converted to a value type.");
    }
    if constexpr (std::is_same_v<T, bool>) return ToBoolean(value);
    else if constexpr (std::is_same_v<T, int32_t>) return ToInt32(value);
    else if constexpr (std::is_same_v<T, int64_t>) return ToInt64(value);
    else if constexpr (std::is_same_v<T, float>) return ToSingle(value);
    else if constexpr (std::is_same_v<T, double>) return ToDouble(value);
    else if constexpr (std::is_same_v<T, std::string>) return ToText(value);
    else if constexpr (std::is_same_v<T, JsonObject>) return ToObject(value);
    else if constexpr (std::is_same_v<T, JsonList>) return ToList(value);
    else static_assert(sizeof(T) == 0, "no conversion to this type");
}

}  // namespace Tarq::Service::Configs
