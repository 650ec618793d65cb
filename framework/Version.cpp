/*
 * Turns dotted text into a Version and back; parsing collects the components first and checks
 * their number last, and an absent third or fourth one is carried as -1, which ToString leaves
 * out.
 */
#include "framework/Version.h"

#include <charconv>
#include <vector>

namespace Tarq {

std::optional<Version> Version::TryParse(std::string_view text) {
    std::vector<int> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Catches "", "1..2" and a trailing dot alike, since whatever follows the last dot is a
        // piece too.
        if (piece.empty()) return std::nullopt;
        for (char c : piece)
            if (c < '0' || c > '9') return std::nullopt;
        int value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Digits alone can still be too large for int: 2147483648 fails here instead of wrapping.
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return Version(parts[0], parts[1], parts.size() > 2 ? parts[2] : -1, parts.size() > 3 ? parts[3] : -1);
}

std::string Version::ToString() const {
    std::string text = std::to_string(_major) + "." + std::to_string(_minor);
    if (_build >= 0) {
        text += "." + std::to_string(_build);
        if (_revision >= 0) text += "." + std::to_string(_revision);
    }
    return text;
}

}  // namespace Tarq
