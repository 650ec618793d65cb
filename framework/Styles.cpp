/*
 * Turns the JSON style text into tag tables and modes, then answers colour and font size lookups
 * from the current mode. Loading goes in order: colour, alpha and font size tags first, then the
 * mode entries that refer to them, then the parent links, and last a search for loops. The loaded
 * flag is set at the very end, so a table whose loading stopped early answers with defaults.
 * Lookups climb the parent links, and switching the mode raises a signal.
 */
#include "framework/Styles.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/Paths.h"
#include "framework/Utils.h"

namespace Tarq {

using Engine::Color;
using Json = nlohmann::json;

namespace {

// The function-local static holds the shared table; resetting it destroys the table, so references
// obtained earlier must not be kept.
std::unique_ptr<Styles>& instance() {
    static std::unique_ptr<Styles> styles;
    return styles;
}

// Replaces the first "{0}" only, and the inserted value is not searched again, so a key that
// contains braces is logged as it stands.
std::string Format(std::string message, const std::string& value) {
    auto at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, value);
    return message;
}

// The value as a 32-bit integer: whole numbers in range, other numbers rounded half to even,
// texts of digits (white space and a sign allowed), booleans as 1 or 0, null as 0.
std::optional<int> ToInt32(const Json& v) {
    auto inRange = [](long double d) -> std::optional<int> {
        // The range is tested before the cast, because converting an out-of-range floating value
        // to int is undefined.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int>(d);
    };
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) return inRange(static_cast<long double>(v.get<uint64_t>()));
        return inRange(static_cast<long double>(v.get<int64_t>()));
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        // Under the default rounding mode 12.5 becomes 12 and 13.5 becomes 14.
        return inRange(std::nearbyint(d));
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        size_t i = 0, end = s.size();
        auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (i < end && space(s[i])) ++i;
        while (end > i && space(s[end - 1])) --end;
        bool negative = false;
        // Steps over either sign; a sign with no digits after it is then rejected by the next
        // check.
        if (i < end && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == end) return std::nullopt;
        long long n = 0;
        for (; i < end; ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
            n = n * 10 + (s[i] - '0');
            // The limit is one above the largest int so that "-2147483648" still passes;
            // "2147483648" is turned down by inRange. Stopping here also keeps n from overflowing
            // on long digit strings.
            if (n > 2147483648LL) return std::nullopt;
        }
        return inRange(negative ? -static_cast<long double>(n) : static_cast<long double>(n));
    }
    return std::nullopt;
}

// An array whose first four elements are whole numbers.
std::optional<Color> ToColor(const Json& v) {
    // Three components are refused, while elements after the fourth are ignored.
    if (!v.is_array() || v.size() < 4) return std::nullopt;
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number_integer()) return std::nullopt;
        // Components are scaled from 0..255 to 0..1, so 128 becomes about 0.502.
        c[i] = static_cast<float>(v[i].get<int64_t>()) / 255.0f;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

}  // namespace

// The member pointer selects the colour or the size table, so both kinds share one walk. The
// nearest mode holding the key wins, and a failed insert into visited means the chain has come
// round, which ends the search.
template <typename T>
std::optional<T> Styles::Mode::Find(const std::map<std::string, T> Mode::*table, const std::string& key) const {
    std::set<const Mode*> visited;
    for (const Mode* m = this; m != nullptr && visited.insert(m).second; m = m->Parent) {
        auto it = (m->*table).find(key);
        if (it != (m->*table).end()) return it->second;
    }
    return std::nullopt;
}

std::optional<Color> Styles::Mode::ColorByKey(const std::string& key) const { return Find(&Mode::_colors, key); }
std::optional<int> Styles::Mode::FontSizeByKey(const std::string& key) const { return Find(&Mode::_fontSize, key); }

// Takes only the keys stored in this mode itself, but looks them up in the other with inheritance,
// so a key the other gets from its parent is not reported. Colours and sizes are checked apart: a
// key that is a colour here and a size there is logged.
void Styles::Mode::CompareMode(const Mode& other, const std::string& modeName) const {
    for (const auto& [key, c] : _colors)
        if (!other.ColorByKey(key)) Engine::Log::Error("Styles Error: color " + key + " does not exist in " + modeName);
    for (const auto& [key, s] : _fontSize)
        if (!other.FontSizeByKey(key))
            Engine::Log::Error("Styles Error: font size " + key + " does not exist in " + modeName);
}

Styles& Styles::Instance() {
    auto& s = instance();
    // A table that failed to load is kept too, so the file is not read again on every call.
    if (!s) {
        std::string folder = Paths::StreamingAssetsPath;
        if (folder.empty()) {
            Paths::InitApplicationPaths();
            folder = Paths::StreamingAssetsPath;
        }
        s = FromText(Utils::LoadTextFromStreamingAssets(folder + "/" + StyleTablePath));
    }
    return *s;
}

std::unique_ptr<Styles> Styles::FromText(const std::optional<std::string>& text) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Styles> styles(new Styles());
    styles->Load(text);
    // After a failed load this logs a second error and leaves the mode tag empty.
    styles->SetCurrentModeTag("normal");
    return styles;
}

void Styles::ResetForTesting() { instance().reset(); }

// Missing colours, font sizes or modes end the load with an error, while a missing alpha section
// is accepted. A single bad entry is skipped and the rest still loads.
void Styles::Load(const std::optional<std::string>& text) {
    using Engine::Log;
    if (!text || text->empty()) {
        Log::Error("Styles Error: can't load");
        return;
    }
    Json root = Engine::JsonText::TryParse<Json>(*text);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Styles Error: can't parse");
        return;
    }
    auto colors = root.find("colors");
    if (colors == root.end() || !colors->is_object()) {
        Log::Error("Styles Error: can't load color tags");
        return;
    }
    for (const auto& [tag, value] : colors->items()) {
        if (auto c = ToColor(value)) colorTags[tag] = *c;
        else Log::Error(Format("Styles Error: tag {0} isn't color", tag));
    }
    auto alpha = root.find("alpha");
    // Alpha values that are not convertible to an integer are dropped without a log line, and so
    // are font sizes below.
    if (alpha != root.end() && alpha->is_object())
        for (const auto& [tag, value] : alpha->items())
            if (auto p = ToInt32(value)) alphaTags[tag] = *p;
    auto fonts = root.find("fontSizes");
    if (fonts == root.end() || !fonts->is_object()) {
        Log::Error("Styles Error: can't load fontSize tags");
        return;
    }
    for (const auto& [tag, value] : fonts->items())
        if (auto size = ToInt32(value)) fontSizeTags[tag] = *size;
    auto modeTable = root.find("modes");
    if (modeTable == root.end() || !modeTable->is_object()) {
        Log::Error("Styles Error: can't load modes");
        return;
    }
    // Each value is tried in a fixed order: a tag with an opacity, a literal colour, a number, a
    // font size tag, a colour tag. The first form that fits wins, so changing the order changes
    // what ambiguous entries mean.
    for (const auto& [name, object] : modeTable->items()) {
        if (!object.is_object()) continue;
        // The mode is created even if its object has no entries, so it can still be selected or
        // serve as a parent.
        Mode& mode = modes[name];
        for (const auto& [key, value] : object.items()) {
            // The parent link is resolved in the second pass, once all the modes exist.
            if (key == "parent") continue;
            auto tagColor = [&](const Json& first) -> std::optional<Color> {
                if (!first.is_string()) return std::nullopt;
                auto it = colorTags.find(first.get<std::string>());
                return it == colorTags.end() ? std::nullopt : std::optional<Color>(it->second);
            };
            if (value.is_array() && !value.empty()) {
                if (auto base = tagColor(value[0]); base && value.size() > 1) {
                    const Json& second = value[1];
                    // A non-empty text is only looked up as an alpha tag, never read as digits:
                    // ["accent", "50"] needs an alpha tag named "50", otherwise it ends in the
                    // error below.
                    bool nonEmptyText = second.is_string() && !second.get_ref<const std::string&>().empty();
                    if (!nonEmptyText) {
                        if (auto p = ToInt32(second)) {
                            // The percentage scales the tag's own alpha: 50 on an alpha of 1 gives
                            // 0.5, and on 0.5 gives 0.25.
                            mode.AddColor(key, Color(base->r, base->g, base->b, base->a * static_cast<float>(*p) / 100));
                            continue;
                        }
                    } else if (auto a = alphaTags.find(second.get<std::string>()); a != alphaTags.end()) {
                        mode.AddColor(key, Color(base->r, base->g, base->b, base->a * static_cast<float>(a->second) / 100));
                        continue;
                    }
                }
            }
            if (auto c = ToColor(value)) {
                mode.AddColor(key, *c);
                continue;
            }
            // Comes before the tag lookup, so the text "12" is the size 12 even if a tag has that
            // name. Booleans and null also become sizes here, as 1 and 0.
            if (auto size = ToInt32(value)) {
                mode.AddFontSize(key, *size);
                continue;
            }
            if (value.is_string()) {
                const std::string& name2 = value.get_ref<const std::string&>();
                if (auto f = fontSizeTags.find(name2); f != fontSizeTags.end()) {
                    mode.AddFontSize(key, f->second);
                    continue;
                }
                if (auto c = colorTags.find(name2); c != colorTags.end()) {
                    mode.AddColor(key, c->second);
                    continue;
                }
                Log::Error(Format("Styles Error: there isn't tag {0}", name2));
                continue;
            }
            // Reached by objects, numbers out of range and arrays that fit neither colour form.
            Log::Error(Format("Styles Error: color tag {0} isn't tag or color", key));
        }
    }
    // A second pass, because a mode may name a parent that is visited after it.
    for (const auto& [name, object] : modeTable->items()) {
        if (!object.is_object()) continue;
        auto parent = object.find("parent");
        if (parent == object.end() || !parent->is_string()) continue;
        auto it = modes.find(parent->get<std::string>());
        if (it == modes.end()) {
            Log::Error("Styles Error: parent " + parent->get<std::string>() + " does not exist");
            continue;
        }
        // std::map does not move its elements on insertion, so the pointer stays valid as long as
        // the parent's entry is in the map.
        modes[name].Parent = &it->second;
    }
    // A chain that comes round again would make lookups of a missing key endless: report each
    // loop once; lookups stop where the chain repeats.
    std::set<const Mode*> reported;
    for (const auto& [name, mode] : modes) {
        std::vector<const Mode*> chain;
        const Mode* m = &mode;
        // Ends with m null for a chain that finishes, or with m on the first mode met twice. That
        // mode is on the loop even when the walk began outside it.
        while (m != nullptr && std::find(chain.begin(), chain.end(), m) == chain.end()) {
            chain.push_back(m);
            m = m->Parent;
        }
        if (m == nullptr || reported.count(m)) continue;
        std::string text;
        const Mode* start = m;
        do {
            reported.insert(m);
            // A Mode does not know its name, so it is found by address. For loopA and loopB the
            // text becomes "loopA -> loopB -> loopA".
            for (const auto& [n, candidate] : modes)
                if (&candidate == m) text += n + " -> ";
            m = m->Parent;
        } while (m != start);
        for (const auto& [n, candidate] : modes)
            if (&candidate == start) text += n;
        Log::Error("Styles Error: parent chain loops: " + text);
    }
    // Bad entries, missing parents and loops are logged but do not prevent this.
    _isLoaded = true;
}

// Null means there is no usable mode; the lookups then return defaults without logging, so a
// failed load does not produce an error per key.
const Styles::Mode* Styles::Current() const {
    if (!_isLoaded || _currentModeTag.empty()) return nullptr;
    auto it = modes.find(_currentModeTag);
    return it == modes.end() ? nullptr : &it->second;
}

// An unknown mode leaves the current one in place. The tag is stored before the signal is raised,
// so handlers that look up colours already see the new mode.
void Styles::SetCurrentModeTag(const std::string& value) {
    if (value == _currentModeTag) return;
    if (!_isLoaded || modes.find(value) == modes.end()) {
        Engine::Log::Error(Format("Styles Error: mode {0} not loaded", value));
        return;
    }
    _currentModeTag = value;
    OnModeChanged.Raise();
}

// The quiet variant: a missing key logs nothing, and c is overwritten with the default colour.
bool Styles::ColorByKey(const std::string& key, Color& c) const {
    const Mode* mode = Current();
    if (mode != nullptr)
        if (auto found = mode->ColorByKey(key)) {
            c = *found;
            return true;
        }
    c = DefaultColor;
    return false;
}

Color Styles::ColorByKey(const std::string& key) const {
    const Mode* mode = Current();
    if (mode == nullptr) return DefaultColor;
    if (auto found = mode->ColorByKey(key)) return *found;
    Engine::Log::Error(Format("Styles Error: color tag {0} not exist", key));
    return DefaultColor;
}

Color Styles::ColorByKey(const std::string& key, const std::string& defaultKey) const {
    const Mode* mode = Current();
    if (mode == nullptr) return DefaultColor;
    if (auto found = mode->ColorByKey(key)) return *found;
    if (auto found = mode->ColorByKey(defaultKey)) return *found;
    // Only the first key is named, though the fallback key was missing too.
    Engine::Log::Error(Format("Styles Error: color tag {0} not exist", key));
    return DefaultColor;
}

int Styles::FontSizeByKey(const std::string& key) const {
    const Mode* mode = Current();
    if (mode == nullptr) return DefaultFontSize;
    // The modifier sees sizes found in the table, never the default size.
    if (auto found = mode->FontSizeByKey(key)) return FontSizeModifier ? FontSizeModifier(key, *found) : *found;
    Engine::Log::Error(Format("Styles Error: font tag {0} not exist", key));
    return DefaultFontSize;
}

void Styles::CompareModes(const std::string& a, const std::string& b) const {
    auto ma = modes.find(a);
    auto mb = modes.find(b);
    if (ma == modes.end()) {
        Engine::Log::Error("Styles Error: mode " + a + " not exist");
        return;
    }
    if (mb == modes.end()) {
        Engine::Log::Error("Styles Error: mode " + b + " not exist");
        return;
    }
    // Run in both directions, since each call reports only what the other side lacks.
    ma->second.CompareMode(mb->second, b);
    mb->second.CompareMode(ma->second, a);
}

}  // namespace Tarq
