/*
 * Converts a JSON value by looking at the kind it is stored as and either returning the result or
 * ending in Fail, the common exit that throws. Both integer types share one template, and text is
 * trimmed and then parsed without regard to the locale. Nulls have no branch here: ConvertValue
 * deals with them first, and a direct call with one ends in Fail.
 */
#include "services/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/core/LogText.h"

namespace Tarq::Service::Configs {

// Values come from the server: their messages quote bounded, escaped excerpts, never the whole.

namespace {

// The result is a view into the caller's text and is valid only as long as that text. The cast to
// unsigned char is needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Being noreturn lets the conversions end with a call to it in place of a return.
[[noreturn]] void Fail(const std::string& what) { throw std::invalid_argument(what); }

template <typename Int>
Int ParseInteger(const std::string& text) {
    std::string_view t = Trim(text);
    // from_chars does not accept a leading plus, so one is removed: "+7" is parsed as "7".
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    Int result{};
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
    if (error == std::errc::result_out_of_range) Fail("Value was either too large or too small: " + Engine::LogText::Excerpt(text));
    // The whole text must be used up. For "4.5" the parse stops at the point with 4 read, and the
    // leftover makes it fail.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        Fail("The input string '" + Engine::LogText::Excerpt(text) + "' was not in a correct format.");
    return result;
}

double ParseDouble(const std::string& text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double result = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
    // from_chars also reads "nan" and "inf", so these texts convert. A number outside the range of
    // double fails here as well.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        Fail("The input string '" + Engine::LogText::Excerpt(text) + "' was not in a correct format.");
    return result;
}

template <typename Int>
Int FromDouble(double d) {
    // Ties to even, as the standard conversion rounds.
    const double r = std::nearbyint(d);
    // The test is negated so that NaN, for which both comparisons are false, fails too. The upper
    // bound is written as minus the minimum, 2^31 or 2^63, because that is exact in a double; the
    // int64 maximum would round up to 2^63 and let that value through to an undefined cast.
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r < -static_cast<double>(std::numeric_limits<Int>::min())))
        Fail("Value was either too large or too small for the integer type: " + Engine::JsonText::Excerpt(ConfigJson(d)));
    return static_cast<Int>(r);
}

template <typename Int>
Int ToInteger(const ConfigJson& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // This comes before the signed branch because is_number_integer is true for unsigned values
    // too, and one above the int64 maximum would turn negative there.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            Fail("Value was either too large or too small for the integer type: " + Engine::JsonText::Excerpt(value));
        return static_cast<Int>(u);
    }
    if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        // The comparison is made in 64 bits, before narrowing: 4294967296 cut to int32 would
        // become 0.
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max())
            Fail("Value was either too large or too small for the integer type: " + Engine::JsonText::Excerpt(value));
        return static_cast<Int>(i);
    }
    if (value.is_number_float()) return FromDouble<Int>(value.get<double>());
    if (value.is_string()) return ParseInteger<Int>(value.get<std::string>());
    Fail("Invalid cast to an integer from " + Engine::JsonText::Excerpt(value));
}

}  // namespace

bool ToBoolean(const ConfigJson& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Floating numbers are tested before the general number branch, where 0.5 would be cut to 0
    // and read as false.
    if (value.is_number_float()) return value.get<double>() != 0;
    // An unsigned value above the int64 range changes in this read but can't become zero, so the
    // answer still holds.
    if (value.is_number()) return value.get<int64_t>() != 0;
    if (value.is_string()) {
        // The trimmed view points into a temporary string, so it is copied within the same
        // statement.
        std::string t(Trim(value.get<std::string>()));
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        if (t == "true") return true;
        if (t == "false") return false;
        Fail("String '" + Engine::LogText::Excerpt(value.get<std::string>()) + "' was not recognized as a valid Boolean.");
    }
    Fail("Invalid cast to a boolean from " + Engine::JsonText::Excerpt(value));
}

int32_t ToInt32(const ConfigJson& value) { return ToInteger<int32_t>(value); }
int64_t ToInt64(const ConfigJson& value) { return ToInteger<int64_t>(value); }

double ToDouble(const ConfigJson& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return ParseDouble(value.get<std::string>());
    Fail("Invalid cast to a number from " + Engine::JsonText::Excerpt(value));
}

float ToSingle(const ConfigJson& value) { return static_cast<float>(ToDouble(value)); }

std::string ToText(const ConfigJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return value.dump();
    Fail("Invalid cast to text from " + Engine::JsonText::Excerpt(value));
}

JsonObject ToObject(const ConfigJson& value) {
    // Text that merely contains JSON, such as "{}", is refused and not parsed. The returned object
    // holds its own copy of the value.
    if (!value.is_object()) Fail("Invalid cast to an object from " + Engine::JsonText::Excerpt(value));
    return JsonObject{value};
}

JsonList ToList(const ConfigJson& value) {
    if (!value.is_array()) Fail("Invalid cast to a list from " + Engine::JsonText::Excerpt(value));
    return JsonList{value};
}

}  // namespace Tarq::Service::Configs
