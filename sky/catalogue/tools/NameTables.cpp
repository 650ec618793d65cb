#include "NameTables.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "ChineseScript.h"
#include "GeneratorFiles.h"
#include "JsonFiles.h"

namespace NameTables {

namespace {

namespace fs = std::filesystem;
using GeneratorFiles::Failure;
using nlohmann::json;

// Languages written in Latin letters, in which a star's proper name is its name.
const std::set<std::string> LatinScript = {"en", "de", "es", "fr", "it", "pt", "nl"};

bool IsChinese(const std::string& language) { return language == "zh_CN" || language == "zh_TW"; }

// The column of a language in the lists.
std::string SourceColumn(const std::string& language) {
    if (language == "en") return "name";
    if (IsChinese(language)) return "zh";
    return language;
}

// A CSV list with a header line: the rows by their first column, and the columns by name.
class NameList {
public:
    explicit NameList(const fs::path& file) : _file(file.string()) {
        auto records = GeneratorFiles::ParseCsv(GeneratorFiles::ReadFile(file), _file);
        if (records.empty()) throw Failure(_file + ": no header line");
        _header = records.front().fields;
        if (_header.empty() || _header.front() != "id") throw Failure(_file + ":1: the first column must be id");
        for (std::size_t r = 1; r < records.size(); ++r) {
            auto& f = records[r].fields;
            if (f.size() != _header.size())
                throw Failure(_file + ":" + std::to_string(records[r].line) + ": " + std::to_string(f.size()) +
                              " fields, the header has " + std::to_string(_header.size()));
            _rows.emplace(f.front(), std::move(f));  // the first row of an id holds
        }
    }

    bool HasColumn(const std::string& column) const { return Index(column).has_value(); }

    // The cleaned text of a row's column; empty when the row, the column or the name is absent.
    std::string Get(const std::string& id, const std::string& column) const {
        auto row = _rows.find(id);
        auto index = Index(column);
        if (row == _rows.end() || !index) return {};
        return Clean(row->second[*index]);
    }
    bool Has(const std::string& id) const { return _rows.count(id) > 0; }
    // Every name of a column.
    std::vector<std::string> Column(const std::string& column) const {
        std::vector<std::string> out;
        for (const auto& [id, row] : _rows)
            if (std::string name = Get(id, column); !name.empty()) out.push_back(name);
        return out;
    }

private:
    std::optional<std::size_t> Index(const std::string& column) const {
        auto it = std::find(_header.begin(), _header.end(), column);
        if (it == _header.end()) return std::nullopt;
        return static_cast<std::size_t>(it - _header.begin());
    }

    std::string _file;
    std::vector<std::string> _header;
    std::map<std::string, std::vector<std::string>> _rows;
};

// The constellations' names by tag and column: each part's text (Serpens has two parts).
using ConstellationNames = std::map<std::string, std::vector<json>>;

ConstellationNames ReadConstellationNames(const fs::path& file) {
    const json doc = JsonFiles::Read(file);
    ConstellationNames out;
    for (const auto& f : JsonFiles::Features(doc, file)) {
        const json& p = f["properties"];
        if (!p.contains("id") || !p["id"].is_string()) throw Failure(file.string() + ": a constellation without id");
        out[p["id"].get<std::string>()].push_back(p);
    }
    return out;
}

std::string Property(const json& properties, const std::string& column) {
    auto it = properties.find(column);
    return it != properties.end() && it->is_string() ? Clean(it->get<std::string>()) : std::string();
}

// The Chinese names of the lists in either script. Each list writes its names in one script (the
// constellations' in Traditional, the stars' and deep-sky objects' in Simplified characters): a
// language of the other script gets them converted, with the constellations' Traditional names
// kept whole in the Simplified texts that hold them ("仙后座椒盐星团", the Cassiopeia
// Salt-and-Pepper Cluster), and a few characters kept as they are.
class Chinese {
public:
    Chinese() {
        // Characters whose commoner Traditional form is wrong in these names: 斗 the dipper of the
        // asterisms (斗宿, not 鬥 "to fight"), 卷 the rolled tongue of 卷舌 (not 捲), 范 the surname
        // in transcribed names (not 範 "model").
        for (const char* kept : {"\u6597", "\u5377", "\u8303"}) _script.KeepPhrase(kept);
    }

    struct List {
        bool traditional = false;
    };

    List Of(const std::vector<std::string>& names) const { return {_script.AreTraditional(names)}; }
    void KeepPhrases(const List& list, const std::vector<std::string>& names) {
        if (list.traditional)
            for (const auto& n : names) _script.KeepPhrase(n);
    }
    std::string In(const std::string& language, const List& list, const std::string& text) const {
        if (text.empty() || !IsChinese(language)) return text;
        const bool wantTraditional = language == "zh_TW";
        if (wantTraditional == list.traditional) return text;
        return wantTraditional ? _script.ToTraditional(text) : _script.ToSimplified(text);
    }

private:
    ChineseScript _script;
};

}  // namespace

std::string Clean(const std::string& text) {
    if (text == "NA") return {};
    std::string out;
    for (int32_t i = 0, n = static_cast<int32_t>(text.size()); i < n;) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, n, c);
        if (c < 0) throw Failure("\"" + text + "\" is not UTF-8");
        const int8_t type = u_charType(c);
        if (type == U_FORMAT_CHAR) continue;
        if (type == U_SPACE_SEPARATOR || c == '\t') out += ' ';
        else out.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string StringsLine(const std::string& key, const std::string& text) {
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\f': out += "\\f"; break;
                case '\r': out += "\\r"; break;
                default: out += c;
            }
        }
        return out;
    };
    return "\"" + escape(key) + "\" = \"" + escape(text) + "\";\n";
}

std::vector<Table> Build(const SkyCatalogue::Catalogue& sky, const std::string& celestialFolder,
                         const std::vector<std::string>& languages) {
    const fs::path folder = celestialFolder;
    const ConstellationNames constellations = ReadConstellationNames(folder / "constellations.geojson");
    const NameList stars(folder / "starnames.csv");
    const NameList deepSky(folder / "dsonames.csv");

    Chinese chinese;
    std::vector<std::string> constellationsInChinese;
    for (const auto& [tag, parts] : constellations)
        for (const auto& p : parts)
            if (std::string name = Property(p, "zh"); !name.empty()) constellationsInChinese.push_back(name);
    const Chinese::List constellationScript = chinese.Of(constellationsInChinese);
    chinese.KeepPhrases(constellationScript, constellationsInChinese);
    const Chinese::List starScript = chinese.Of(stars.Column("zh"));
    const Chinese::List deepSkyScript = chinese.Of(deepSky.Column("zh"));

    std::vector<Table> tables;
    for (const auto& language : languages) {
        Table table{language, {}};
        std::set<std::string> keys;
        auto add = [&](const std::string& tag, const Chinese::List& script, const std::string& text) {
            if (text.empty()) return;
            const std::string key = "name_" + tag;
            if (!keys.insert(key).second) throw Failure("two objects are named by the key " + key);
            table.entries.emplace_back(key, chinese.In(language, script, text));
        };
        const std::string column = SourceColumn(language);

        for (const auto& c : sky.constellations) {
            auto parts = constellations.find(c.tag);
            if (parts == constellations.end()) continue;
            std::set<std::string> names;
            for (const auto& p : parts->second) names.insert(Property(p, column));
            if (names.size() == 1) add(c.tag, constellationScript, *names.begin());
            else if (language == "en") add(c.tag, constellationScript, Clean(c.latinName));
        }

        const bool properNameStands = LatinScript.count(language) && stars.HasColumn(column);
        for (const auto& s : sky.stars) {
            const std::string hip = std::to_string(s.HIP);
            const std::string proper = stars.Get(hip, "name");
            if (proper.empty()) continue;
            const std::string own = stars.Get(hip, column);
            add("hip" + hip, starScript, own.empty() && properNameStands ? proper : own);
        }

        for (const auto& d : sky.deepSky) {
            auto known = std::find_if(d.designations.begin(), d.designations.end(),
                                      [&](const std::string& id) { return deepSky.Has(id); });
            if (known != d.designations.end()) add(d.name, deepSkyScript, deepSky.Get(*known, column));
        }

        // The meteor list names the showers in English only.
        if (language == "en")
            for (const auto& m : sky.meteors) add(m.name, {}, Clean(m.name));

        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace NameTables
