/*
 * Numbers become text by a format whose first letter picks the style and whose remaining digits
 * give the precision. NaN and infinities are answered before any style is looked at. An unknown
 * letter is read as a pattern whose placeholders after the point set the decimals. Integers keep
 * their own path for plain and D formats and otherwise go through the double overload.
 */
#include "math/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Tarq::MathLib {
namespace {

int Digits(std::string_view format, int fallback) {
    // A lone letter, or anything but digits after it, gives the fallback, so "F" and "Fx" both act
    // as "F2".
    if (format.size() <= 1) return fallback;
    int n = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return fallback;
        n = n * 10 + (c - '0');
        if (n > 99) return 99;
    }
    return n;
}

std::string Printf(const char* format, int digits, double value) {
    // With the precision capped at 99, the longest fixed result is a sign, 309 digits, a point and
    // 99 decimals: 410 characters.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, digits, value);
    return buffer;
}

std::string Shortest(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string GroupThousands(const std::string& text) {
    size_t start = (text[0] == '-') ? 1 : 0;
    size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    std::string out = text.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        // For -1234567.89 commas go where 6 and 3 digits remain, giving -1,234,567.89; the first
        // test prevents a leading comma.
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += text[i];
    }
    out += text.substr(end);
    return out;
}

std::string ZeroPadded(const std::string& digits, size_t width) {
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

// .NET writes the exponent with a sign and at least three digits.
std::string Scientific(double value, int digits, bool upper) {
    std::string text = Printf(upper ? "%.*E" : "%.*e", digits, value);
    size_t e = text.find(upper ? 'E' : 'e');
    if (e == std::string::npos || e + 2 > text.size()) return text;
    // Keeps the letter and sign and pads only the exponent's digits: E+05 becomes E+005.
    return text.substr(0, e + 2) + ZeroPadded(text.substr(e + 2), 3);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (format.empty()) return Shortest(value);
    char kind = format[0];
    switch (kind) {
        case 'F': case 'f': return Printf("%.*f", Digits(format, 2), value);
        case 'N': case 'n': return GroupThousands(Printf("%.*f", Digits(format, 2), value));
        case 'E': case 'e': return Scientific(value, Digits(format, 6), kind == 'E');
        case 'R': case 'r': return Shortest(value);
        case 'G': case 'g': {
            int digits = Digits(format, 0);
            return digits == 0 ? Shortest(value) : Printf("%.*g", digits, value);
        }
        default: break;
    }
    size_t point = format.find('.');
    int decimals = 0;
    if (point != std::string_view::npos)
        for (char c : format.substr(point + 1))
            if (c == '0' || c == '#') ++decimals;
    return Printf("%.*f", decimals, value);
}

std::string FormatNumber(long long value, std::string_view format) {
    if (format.empty() || format[0] == 'G' || format[0] == 'g' || format[0] == 'D' || format[0] == 'd') {
        // Negating as unsigned also works for the lowest long long, whose magnitude does not fit
        // the signed type.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        int width = format.size() > 1 && (format[0] == 'D' || format[0] == 'd') ? Digits(format, 0) : 0;
        // The sign is added after padding and does not count towards the width: -42 with "D5"
        // gives -00042.
        std::string text = ZeroPadded(std::to_string(magnitude), static_cast<size_t>(width));
        return value < 0 ? "-" + text : text;
    }
    return FormatNumber(static_cast<double>(value), format);
}

}  // namespace Tarq::MathLib
