/*
 * Converts a gazetteer text into the two binary atlas files, and reads those files back. In a
 * conversion LoadDataText filters the lines and numbers categories as they first appear, then
 * sorts both lists and renumbers each feature's kind to match; the writers then store a count
 * followed by the records. Loading takes the packaged bytes through ReadRecords, the template both
 * record types share. Failures travel as exceptions through every step.
 */
#include "render/atlas/LocationConverter.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/platform/AtomicFile.h"
#include "framework/Paths.h"
#include "framework/Utils.h"
#include "math/MathEx.h"

namespace Tarq::Sky::Atlas {

namespace {

std::string PackagedBytes(const std::string& name) {
    const std::string path = Paths::PackagedFile(Engine::Application::streamingAssetsPath(), "Atlas/" + name);
    auto bytes = Utils::LoadBinaryFromStreamingAssets(path);
    if (!bytes) throw std::runtime_error("atlas file not found: " + path);
    return std::move(*bytes);
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::string error;
    if (!Engine::AtomicFile::Write(path, bytes, &error)) throw std::runtime_error("cannot write " + path + ": " + error);
}

// One gazetteer line, read field by field.
class LineReader {
public:
    // Keeps a reference to the line, so the string must outlive the reader and stay unchanged. The
    // position only moves forward, so fields are asked for in column order.
    LineReader(const std::string& line, size_t number) : _s(line), _number(number) {}
    std::string Quoted() {
        // Without an opening quote the result is empty and the position stays put, so the next
        // call reads from the same place.
        if (_pos >= _s.size() || _s[_pos] != '"') return {};
        const size_t end = _s.find('"', _pos + 1);
        // The closing quote, and the separator after it, must be there.
        if (end == std::string::npos || end + 1 >= _s.size()) Fail("a quoted field is not closed and followed");
        std::string v = _s.substr(_pos + 1, end - _pos - 1);
        // Skips the closing quote and the separator. In "Ames",3 the quote is at 5, so the next
        // field starts at 7.
        _pos = end + 2;
        return v;
    }
    std::string Plain() {
        const size_t comma = _pos <= _s.size() ? _s.find(',', _pos) : std::string::npos;
        // Even the last field read this way needs a comma after it, which is why LoadDataText adds
        // one to the first line.
        if (comma == std::string::npos) Fail("a field has no separating comma");
        std::string v = _s.substr(_pos, comma - _pos);
        _pos = comma + 1;
        return v;
    }
    float Number() {
        const std::string text = Plain();
        size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
        if (b == std::string::npos) Fail("an empty number");
        // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
        // first: " +12.5 " is parsed as 12.5.
        if (text[b] == '+') ++b;
        float v = 0;
        const char* first = text.data() + b;
        const char* last = text.data() + e + 1;
        const auto r = std::from_chars(first, last, v);
        // Stopping before the end is also an error, so "12km" is refused and not read as 12.
        if (r.ec != std::errc() || r.ptr != last) Fail("not a number: " + text);
        return v;
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("gazetteer line " + std::to_string(_number) + ": " + why);
    }

private:
    const std::string& _s;
    size_t _number;
    size_t _pos = 0;
};

bool IsSuffixedCopy(const std::string& last, const std::string& name) {
    // After "Alpha" (5 bytes), "Alpha A" has 7 with a space before the last and matches; "Alpha
    // AB" has 8 and does not. The sizes are in bytes.
    return !last.empty() && name.size() == last.size() + 2 && name.compare(0, last.size(), last) == 0 &&
           name[name.size() - 2] == ' ';
}

}  // namespace

namespace {

// The count, then that many records (the count checked against the bytes there are).
template <typename Record>
std::vector<Record> ReadRecords(std::string_view bytes) {
    AtlasReader r(bytes);
    // Count throws before the vector is sized, so a corrupt count cannot cause a huge allocation.
    // Bytes after the last record are ignored.
    std::vector<Record> res(static_cast<size_t>(r.Count(Record::MinimumBytes)));
    for (Record& record : res) record.Load(r);
    return res;
}

}  // namespace

std::vector<FeatureData> LocationConverter::ReadFeatures(std::string_view bytes) { return ReadRecords<FeatureData>(bytes); }

std::vector<Category> LocationConverter::ReadCategories(std::string_view bytes) { return ReadRecords<Category>(bytes); }

void LocationConverter::LoadDataBinary(const std::string& planetName, std::vector<FeatureData>& featureData,
                                       std::vector<Category>& categoryData) {
    // If the second load throws, featureData has already been replaced, so a caller that catches
    // must discard both lists.
    LoadFeaturesBinary(planetName + "_features.bin", featureData);
    LoadCategoriesBinary(planetName + "_categories.bin", categoryData);
}

void LocationConverter::LoadFeaturesBinary(const std::string& name, std::vector<FeatureData>& res) {
    res = ReadFeatures(PackagedBytes(name));
}

void LocationConverter::LoadCategoriesBinary(const std::string& name, std::vector<Category>& res) {
    res = ReadCategories(PackagedBytes(name));
}

void LocationConverter::WriteFeaturesBinary(const std::string& path, const std::vector<FeatureData>& features) {
    AtlasWriter w;
    w.Int32(static_cast<int32_t>(features.size()));
    for (const FeatureData& f : features) f.Save(w);
    WriteWhole(path, w.bytes());
}

void LocationConverter::WriteCategoriesBinary(const std::string& path, const std::vector<Category>& categories) {
    AtlasWriter w;
    w.Int32(static_cast<int32_t>(categories.size()));
    for (const Category& c : categories) c.Save(w);
    WriteWhole(path, w.bytes());
}

// Takes the path without its extension: "moon" reads moon.csv and writes moon_features.bin,
// moon_categories.bin and, from LoadDataText, moon_cat.txt. Every line is parsed before the first
// write, so a malformed one leaves earlier output untouched.
void LocationConverter::ConvertDataTextToBinary(const std::string& basePath) {
    std::vector<FeatureData> features;
    std::vector<Category> categories;
    LoadDataText(basePath + ".csv", features, categories);
    WriteFeaturesBinary(basePath + "_features.bin", features);
    WriteCategoriesBinary(basePath + "_categories.bin", categories);
}

std::string LocationConverter::CategoryTitle(const std::string& title) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t at = title.find(", ", start);
        std::string part = title.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!part.empty()) parts.push_back(std::move(part));
        if (at == std::string::npos) break;
        start = at + 2;
    }
    // Only a term of exactly two non-empty parts is taken as singular and plural; "A, b, c" and
    // "Plains" come back whole.
    if (parts.size() != 2) return title;
    // The first character in upper case, whatever its script.
    const std::string& second = parts[1];
    int32_t i = 0;
    UChar32 c;
    // Decodes one code point and moves i past it; c is negative for an empty or ill-formed start.
    // For "ærus" i becomes 2, so both bytes of the first letter are replaced.
    U8_NEXT(second.data(), i, static_cast<int32_t>(second.size()), c);
    if (c < 0) return second;
    char upper[4];
    int32_t n = 0;
    UBool error = false;
    U8_APPEND(upper, n, 4, u_toupper(c), error);
    if (error) return second;
    return std::string(upper, static_cast<size_t>(n)) + second.substr(static_cast<size_t>(i));
}

void LocationConverter::LoadDataText(const std::string& path, std::vector<FeatureData>& features,
                                     std::vector<Category>& categories) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Cleared only once the file is open, so an unreadable path leaves the caller's lists as they
    // were.
    features.clear();
    categories.clear();
    std::string line;
    if (!std::getline(in, line)) throw std::runtime_error(path + " is empty");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A UTF-8 byte order mark would otherwise be taken as part of the minimum size and fail as a
    // number.
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    line += ',';
    const float minimumSize = LineReader(line, 1).Number();
    std::string lastName;
    for (size_t number = 2; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LineReader r(line, number);
        const std::string name = r.Quoted();
        const float size = r.Number();
        const float lat = r.Number();
        const float lon = r.Number();
        const std::string title = r.Quoted();
        const std::string code = r.Plain();
        const std::string status = r.Quoted();
        // The last two quoted fields are not kept, but reading them still checks that each opened
        // quote is closed and followed.
        r.Quoted();
        r.Quoted();
        // The filter comes after the whole line is read, so a malformed field stops the conversion
        // even on a line that would be dropped. lastName moves on only with kept lines.
        if (size < minimumSize || status != "Approved" || code == "SF" || IsSuffixedCopy(lastName, name)) continue;
        // Categories are told apart by code; the first kept line with a code supplies the title.
        auto found = std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.code == code; });
        if (found == categories.end()) {
            Category c;
            c.name = CategoryTitle(title);
            c.index = static_cast<int>(categories.size());
            c.code = code;
            categories.push_back(std::move(c));
            // push_back may have reallocated the vector, so the iterator is taken afresh.
            found = categories.end() - 1;
        }
        FeatureData f;
        // Only the label's position is shifted by 0.4 degrees; f.lat keeps the latitude as read.
        const MathLib::Vector3D loc = MathLib::MathEx::LonLatDegToDecart(static_cast<float>(lon), static_cast<float>(lat - 0.4f));
        f.loc = Engine::Vector3(static_cast<float>(loc.x), static_cast<float>(loc.y), static_cast<float>(loc.z));
        f.name = name;
        f.drawSize = 0;
        f.lat = lat;
        f.lon = lon;
        // For now this is the place in order of appearance; it is translated once the categories
        // are sorted.
        f.kind = static_cast<int32_t>(found - categories.begin());
        f.realSize = size;
        features.push_back(std::move(f));
        lastName = name;
    }
    // Categories by name; the features follow their categories to the new places.
    std::vector<int> order(categories.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CategoryComparer{}(categories[static_cast<size_t>(a)], categories[static_cast<size_t>(b)]); });
    std::vector<int> newPosition(categories.size());
    std::vector<Category> sorted;
    for (size_t i = 0; i < order.size(); ++i) {
        // order maps new places to old ones, and this builds the inverse. Montes, Craters, Maria
        // gives order {1, 2, 0} and newPosition {2, 0, 1}, so a feature of kind 0 becomes kind 2.
        newPosition[static_cast<size_t>(order[i])] = static_cast<int>(i);
        sorted.push_back(categories[static_cast<size_t>(order[i])]);
    }
    categories = std::move(sorted);
    std::string titles;
    for (const Category& c : categories) titles += c.name + "\n";
    const std::filesystem::path p(path);
    WriteWhole((p.parent_path() / (p.stem().string() + "_cat.txt")).string(), titles);
    // Must precede the sort, which compares kind first. The sort is stable, so features with the
    // same kind and name stay in file order.
    for (FeatureData& f : features) f.kind = newPosition[static_cast<size_t>(f.kind)];
    std::stable_sort(features.begin(), features.end(), FeatureComparer{});
}

}  // namespace Tarq::Sky::Atlas
