#pragma once
// Reading loosely typed values out of the packaged JSON files: a missing number reads as 0, a
// number given as text is converted, and a text field that is not text reads as none.
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Tarq::Sky::JsonValues {

inline double Number(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        try {
            return std::stod(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

inline int Integer(const nlohmann::json& object, const char* key) {
    double v = Number(object, key);
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) return 0;
    return static_cast<int>(v);
}

inline std::optional<std::string> Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Any value as text: a string as it is, a whole number without a fraction, others serialised.
inline std::string AnyText(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    if (it->is_number_float()) {
        double v = it->get<double>();
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
    }
    return it->dump();
}

}  // namespace Tarq::Sky::JsonValues
