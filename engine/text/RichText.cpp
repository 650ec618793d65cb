/*
 * Turns UTF-8 text into one item per code point and writes the style of rich-text tags onto those
 * items. Parse first fills the items, then scans the same characters with a stack of open tags,
 * and last applies the matched pairs and the quads. Styles are written only once a tag has found
 * its partner, so a tag left open needs no undoing. Tag characters stay in the result, flagged,
 * which keeps every index true to the source text.
 */
#include "engine/text/RichText.h"

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace Engine {
namespace {

enum class Kind { Bold, Italic, Size, Color, Material };

// An opening tag waiting on the stack for its closing tag. Positions count code points, not UTF-16
// units.
struct Open {
    Kind kind;
    size_t start, end;    // the opening tag's characters [start, end)
    std::u32string value;  // what stands between the tag's name and its ">"
};

// A matched tag: the styled characters are those from open.end up to closeStart.
struct Pair {
    Open open;
    size_t closeStart, closeEnd;
};

// No entry's opening text is the start of another's, so the order of the table does not matter.
constexpr struct {
    Kind kind;
    std::u32string_view open;  // exact for b and i, a prefix up to ">" for the others
    std::u32string_view close;
    bool exact;
} Tags[] = {
    {Kind::Bold, U"<b>", U"</b>", true},
    {Kind::Italic, U"<i>", U"</i>", true},
    {Kind::Size, U"<size", U"</size>", false},
    {Kind::Color, U"<color", U"</color>", false},
    {Kind::Material, U"<material", U"</material>", false},
};

// Gives one char per code point. Anything beyond ASCII becomes '?', which neither a number nor a
// colour accepts.
std::string Ascii(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

// "=20", "=\"20\"" and " = 20" all give "20".
std::string Value(std::string_view raw) {
    std::string v(raw);
    auto trim = [&v] {
        while (!v.empty() && (v.front() == ' ' || v.front() == '"' || v.front() == '\'')) v.erase(v.begin());
        while (!v.empty() && (v.back() == ' ' || v.back() == '"' || v.back() == '\'')) v.pop_back();
    };
    // The first trim uncovers the "=", the second strips what stands between it and the value.
    // Without a leading "=" the result is empty: "<sizeX=1>" yields "X=1" here, so the tag is
    // hidden but sets no size.
    trim();
    if (v.empty() || v.front() != '=') return {};
    v.erase(v.begin());
    trim();
    return v;
}

std::optional<float> Number(const std::string& text) {
    float value = 0;
    // The whole text must be read: "12px" stops at the "p" and gives nothing, as does an empty
    // text.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at spaces, so an attribute must be written without any: "size = 20" falls into three
// tokens and sets nothing. Unknown keys and unreadable numbers are skipped, and a repeated key
// takes its last readable value.
void ApplyQuad(std::u32string_view attributes, QuadTag& quad) {
    std::string text = Ascii(attributes);
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string token = text.substr(at, end - at);
        at = end;
        const size_t eq = token.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = token.substr(0, eq);
        const auto number = Number(Value(std::string_view(token).substr(eq)));
        if (!number) continue;
        if (key == "material" && *number >= 0) quad.material = static_cast<int>(*number);
        else if (key == "size" && *number > 0) quad.size = *number;
        else if (key == "x") quad.uv.x = *number;
        else if (key == "y") quad.uv.y = *number;
        else if (key == "width") quad.uv.width = *number;
        else if (key == "height") quad.uv.height = *number;
    }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.size() < 2 || value.front() != '#') return std::nullopt;
    std::string_view hex = value.substr(1);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Checked before any arithmetic, so the -1 for a non-digit never reaches the sums below.
    for (char c : hex)
        if (digit(c) < 0) return std::nullopt;
    // Alpha stays 1 when the text has only three or six digits.
    float channels[4] = {1, 1, 1, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // Times 17 doubles the digit: "8" gives 136, the same as "88", and "f" gives 255.
        for (size_t i = 0; i < hex.size(); ++i) channels[i] = digit(hex[i]) * 17 / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i) channels[i] = (digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1])) / 255.0f;
    } else {
        return std::nullopt;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

int RichText::Utf16Length(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))).length();
}

std::vector<TextItem> RichText::Parse(std::string_view text, bool rich) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::vector<TextItem> items;
    std::u32string cs;
    // i steps in UTF-16 units while items grow by code point: after U+1F600 the next item is
    // number 1 but has index 2.
    for (int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        const int n = U16_LENGTH(c);
        TextItem item;
        item.c = static_cast<char32_t>(c);
        item.index = i;
        item.units = n;
        items.push_back(item);
        cs.push_back(static_cast<char32_t>(c));
        i += n;
    }
    if (!rich) return items;

    // s and items run in parallel, so a position found in s is also an index into items. s only
    // views cs, which must not change from here on.
    const std::u32string_view s(cs);
    auto at = [&s](size_t p, std::u32string_view what) { return s.substr(p, what.size()) == what; };
    std::vector<Open> stack;
    std::vector<Pair> pairs;
    std::vector<std::pair<size_t, size_t>> quads;  // [start, end) of each quad tag
    size_t p = 0;
    while (p < s.size()) {
        if (s[p] != U'<') {
            ++p;
            continue;
        }
        if (at(p, U"<quad")) {
            const size_t close = s.find(U"/>", p);
            // A quad has no closing tag and never enters the stack; tags inside it are jumped
            // over. Without a "/>" it matches nothing below either and stays plain.
            if (close != std::u32string_view::npos) {
                quads.emplace_back(p, close + 2);
                p = close + 2;
                continue;
            }
        }
        bool matched = false;
        for (const auto& tag : Tags) {
            if (!at(p, tag.open)) continue;
            // For an exact tag, end is already past the tag; for the others it is the ">" itself.
            // "<size=20>" at 0 gives end 8, stop 9 and the value "=20".
            const size_t end = tag.exact ? p + tag.open.size() : s.find(U'>', p);
            if (end == std::u32string_view::npos) break;
            const size_t stop = tag.exact ? end : end + 1;
            stack.push_back({tag.kind, p, stop, std::u32string(tag.exact ? U"" : s.substr(p + tag.open.size(), end - p - tag.open.size()))});
            p = stop;
            matched = true;
            break;
        }
        if (matched) continue;
        for (const auto& tag : Tags) {
            if (!at(p, tag.close) || stack.empty()) continue;
            // Only the innermost open tag may be closed; another closing tag is plain text.
            if (stack.back().kind == tag.kind) {
                // Pairs are stored as they close, so inner ones come before outer ones until the
                // sort below.
                pairs.push_back({stack.back(), p, p + tag.close.size()});
                stack.pop_back();
                p += tag.close.size();
                matched = true;
            }
            break;
        }
        if (!matched) ++p;
    }

    // Outer pairs open first: applied in that order, inner ones override them.
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.open.start < b.open.start; });
    for (const Pair& pair : pairs) {
        for (size_t i = pair.open.start; i < pair.open.end; ++i) items[i].tag = true;
        for (size_t i = pair.closeStart; i < pair.closeEnd; ++i) items[i].tag = true;
        const std::string value = Value(Ascii(pair.open.value));
        std::optional<float> number;
        std::optional<Color> color;
        // The value is read once per pair; if it does not read, the loop leaves the style alone.
        if (pair.open.kind == Kind::Size || pair.open.kind == Kind::Material) number = Number(value);
        if (pair.open.kind == Kind::Color) color = ParseColor(value);
        for (size_t i = pair.open.end; i < pair.closeStart; ++i) {
            TextItem& item = items[i];
            switch (pair.open.kind) {
                case Kind::Bold: item.bold = true; break;
                case Kind::Italic: item.italic = true; break;
                case Kind::Size:
                    // Rounds to the nearest pixel, 12.5 to 13; a size below 1 is ignored.
                    if (number && *number >= 1) item.size = static_cast<int>(*number + 0.5f);
                    break;
                case Kind::Color:
                    if (color) item.color = color;
                    break;
                case Kind::Material:
                    if (number && *number >= 0) item.material = static_cast<int>(*number);
                    break;
            }
        }
    }
    for (auto [start, end] : quads) {
        // Starts one past the "<", which stays a visible item and carries the quad.
        for (size_t i = start + 1; i < end; ++i) items[i].tag = true;
        QuadTag quad;
        // Cuts off "<quad" (5) and "/>" (2): "<quad size=8/>" has 14 characters and leaves the 7
        // of " size=8". The shortest quad, "<quad/>", leaves none.
        ApplyQuad(s.substr(start + 5, end - 2 - start - 5), quad);
        items[start].quad = quad;
    }
    return items;
}

}  // namespace Engine
