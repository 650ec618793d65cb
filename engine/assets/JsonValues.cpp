/*
 * Turns parsed JSON values into the engine's number, text, vector, colour and matrix types,
 * checking shape and range before converting. The single-number and array readers are the base:
 * vectors, quaternions, matrices and array colours go through ReadFloats, which calls ReadFloat
 * for each entry. A failing reader writes its reason with the offending value dumped into it, and
 * apart from ReadFloats it leaves `out` as it was, so callers can preset a default.
 */
#include "engine/assets/JsonValues.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace Engine::JsonValues {

bool ReadFloat(const Json& value, float& out, std::string& error) {
    if (!value.is_number()) {
        error = "a number is expected, not " + value.dump();
        return false;
    }
    // Integers pass too, so 3 reads as 3.0. Going through double lets the range be tested before
    // narrowing: 1e39 is a fine double but is refused here.
    const double d = value.get<double>();
    // A double beyond a float's range has no float value (the conversion is undefined).
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        error = "the number " + value.dump() + " is beyond a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Only numbers written as integers pass: 3.0 is held as a floating-point number and is refused.
bool ReadInt(const Json& value, int& out, std::string& error) {
    if (value.is_number_integer()) {
        // An unsigned value is compared as unsigned, since one above the int64_t range would
        // change its value in a signed read. 3000000000 fails against INT_MAX (2147483647) instead
        // of wrapping to a negative int.
        if (value.is_number_unsigned() ? value.get<uint64_t>() <= uint64_t(INT_MAX)
                                       : (value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX)) {
            out = static_cast<int>(value.get<int64_t>());
            return true;
        }
    }
    error = "an integer is expected, not " + value.dump();
    return false;
}

bool ReadBool(const Json& value, bool& out, std::string& error) {
    if (!value.is_boolean()) {
        error = "true or false is expected, not " + value.dump();
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadString(const Json& value, std::string& out, std::string& error) {
    if (!value.is_string()) {
        error = "a text is expected, not " + value.dump();
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// With a count of 0 an empty array is accepted as well. When an entry fails, `out` is already
// resized and holds the entries before it, so callers use it only after true.
bool ReadFloats(const Json& value, size_t count, std::vector<float>& out, std::string& error) {
    if (!value.is_array() || (count != 0 && value.size() != count)) {
        error = (count ? "an array of " + std::to_string(count) + " numbers" : std::string("an array of numbers")) +
                " is expected, not " + value.dump();
        return false;
    }
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        if (!ReadFloat(value[i], out[i], error)) return false;
    return true;
}

bool ReadVector2(const Json& value, Vector2& out, std::string& error) {
    std::vector<float> f;
    if (!ReadFloats(value, 2, f, error)) return false;
    out = Vector2(f[0], f[1]);
    return true;
}

bool ReadVector3(const Json& value, Vector3& out, std::string& error) {
    std::vector<float> f;
    if (!ReadFloats(value, 3, f, error)) return false;
    out = Vector3(f[0], f[1], f[2]);
    return true;
}

bool ReadVector4(const Json& value, Vector4& out, std::string& error) {
    std::vector<float> f;
    if (!ReadFloats(value, 4, f, error)) return false;
    out = Vector4(f[0], f[1], f[2], f[3]);
    return true;
}

// The four numbers are passed on in the order written; nothing is normalised here.
bool ReadQuaternion(const Json& value, Quaternion& out, std::string& error) {
    std::vector<float> f;
    if (!ReadFloats(value, 4, f, error)) return false;
    out = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
}

namespace {

// The value of one hexadecimal digit in either case, 'b' and 'B' both giving 11, or -1 for another
// character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ReadColor(const Json& value, Color& out, std::string& error) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            // Alpha starts at 1, so the six-digit form is opaque.
            float channel[4] = {0, 0, 0, 1};
            bool ok = true;
            // Takes two digits per channel. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
            // 0. The length check above keeps `c` within the four channels.
            for (size_t i = 1, c = 0; i + 1 < text.size(); i += 2, ++c) {
                const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                else channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(channel[0], channel[1], channel[2], channel[3]);
                return true;
            }
        }
        error = "a colour \"#RRGGBB\" or \"#RRGGBBAA\" is expected, not " + value.dump();
        return false;
    }
    std::vector<float> f;
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        error = "a colour [r, g, b] or [r, g, b, a] is expected, not " + value.dump();
        return false;
    }
    // The length is already known to be 3 or 4, so 0 asks for no further check. These numbers are
    // taken as they are, neither divided by 255 nor clamped to 1.
    if (!ReadFloats(value, 0, f, error)) return false;
    out = Color(f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f);
    return true;
}

bool ReadMatrix(const Json& value, Matrix4x4& out, std::string& error) {
    std::vector<float> f;
    if (!ReadFloats(value, 16, f, error)) return false;
    // Row 1, column 2 takes f[6], counting from 0. Writing through (row, column) keeps the file's
    // order independent of how the matrix stores its elements.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) out(row, column) = f[static_cast<size_t>(row * 4 + column)];
    return true;
}

}  // namespace Engine::JsonValues
