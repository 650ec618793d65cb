// Build-time generator of the observer places of the objects database: every city of the GeoNames
// extract that Debian's libgeonames carries (GeoNames, CC BY 4.0), with its country code, time
// zone, latitude and longitude, as the row files Location.csv and LocationTranslations.csv that
// the database generator loads. The names in other languages come from the library's message
// catalogues (geonames.mo, one per language, keyed by the GeoNames id), read here directly so that
// the build does not depend on which locales the machine has.
//
// This is a program of its own because libgeonames is GPL-3: only this build tool links it, the
// application never does; what it hands on is data.
//
//   places_generator <Location.csv> <LocationTranslations.csv> <locale folder>
#include <geonames.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ChineseScript.h"
#include "GeneratorFiles.h"

namespace {

namespace fs = std::filesystem;
using GeneratorFiles::CsvField;
using GeneratorFiles::Failure;

// A GNU message catalogue: original string -> translation.
using Catalogue = std::map<std::string, std::string>;

std::uint32_t Word(const std::string& bytes, std::size_t at, bool swapped) {
    if (at + 4 > bytes.size()) throw Failure("truncated catalogue");
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        w |= static_cast<std::uint32_t>(b) << (swapped ? 8 * (3 - i) : 8 * i);
    }
    return w;
}

// The MO format: magic, revision, count N, offset of the originals' table, offset of the
// translations' table; each table holds N (length, offset) pairs.
Catalogue ReadMo(const fs::path& path) {
    Catalogue out;
    std::error_code ec;
    if (!fs::exists(path, ec)) return out;
    const std::string bytes = GeneratorFiles::ReadFile(path);
    const std::uint32_t magic = Word(bytes, 0, false);
    const bool swapped = magic == 0xde120495u;
    if (!swapped && magic != 0x950412deu) throw Failure(path.string() + ": not a message catalogue");
    const std::uint32_t n = Word(bytes, 8, swapped), originals = Word(bytes, 12, swapped),
                        translations = Word(bytes, 16, swapped);
    auto string = [&](std::uint32_t table, std::uint32_t i) {
        const std::uint32_t length = Word(bytes, table + 8 * i, swapped), offset = Word(bytes, table + 8 * i + 4, swapped);
        if (static_cast<std::size_t>(offset) + length > bytes.size()) throw Failure(path.string() + ": truncated");
        return bytes.substr(offset, length);
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::string id = string(originals, i);
        if (id.empty()) continue;  // the catalogue's header
        std::string text = string(translations, i);
        text = text.substr(0, text.find('\0'));  // the first of plural forms
        if (!text.empty()) out[id] = text;
    }
    return out;
}

// The translation columns and the catalogues that fill each, in order of preference.
struct Column {
    const char* name;
    std::vector<const char*> catalogues;
};

const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = {
        {"de", {"de"}},         {"es", {"es"}}, {"fr", {"fr"}}, {"it", {"it"}},      {"ja", {"ja"}},
        {"ko", {"ko"}},         {"nl", {"nl"}}, {"ru", {"ru"}}, {"zh_CN", {"zh_CN", "zh_SG"}},
        {"zh_TW", {"zh_TW", "zh_HK", "zh"}},    {"pt", {"pt", "pt_BR"}}};
    return columns;
}

std::string Text(GVariant* city, gsize child) {
    GVariant* v = g_variant_get_child_value(city, child);
    std::string s = g_variant_is_of_type(v, G_VARIANT_TYPE_STRING) ? g_variant_get_string(v, nullptr) : "";
    g_variant_unref(v);
    return s;
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", v);
    return text;
}

void Replace(const fs::path& temporary, const fs::path& target) {
    fs::create_directories(target.parent_path());
    fs::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: places_generator <Location.csv> <LocationTranslations.csv> <locale folder>\n";
        return 2;
    }
    const fs::path locationFile = argv[1], translationFile = argv[2], locales = argv[3];
    const fs::path locationTemp = locationFile.string() + ".tmp", translationTemp = translationFile.string() + ".tmp";
    try {
        std::map<std::string, Catalogue> catalogues;
        for (const auto& column : Columns())
            for (const char* code : column.catalogues)
                if (!catalogues.count(code)) catalogues[code] = ReadMo(locales / code / "LC_MESSAGES" / "geonames.mo");
        // The Traditional Chinese catalogue ("zh") is the fullest; where the Simplified ones have
        // no name, its name is converted to Simplified characters.
        const Catalogue traditional = ReadMo(locales / "zh" / "LC_MESSAGES" / "geonames.mo");
        const ChineseScript chinese;

        fs::create_directories(locationFile.parent_path());
        fs::create_directories(translationFile.parent_path());
        std::ofstream locations(locationTemp, std::ios::binary | std::ios::trunc);
        std::ofstream translations(translationTemp, std::ios::binary | std::ios::trunc);
        if (!locations || !translations) throw Failure("can't write the row files");
        locations << "id,Name,Search,TimeZone,Country,Latitude,Longitude,Altitude\n";
        translations << "id";
        for (const auto& column : Columns()) translations << "," << column.name;
        translations << "\n";

        const int n = geonames_get_n_cities();
        if (n <= 0) throw Failure("libgeonames holds no cities");
        for (int i = 0; i < n; ++i) {
            GeonamesCity* city = geonames_get_city(i);
            if (!city) throw Failure("city " + std::to_string(i) + " is missing");
            // A city is (GeoNames id, name, admin code, state, country code, country, time zone,
            // population, latitude, longitude); the getters give all but the id.
            const std::string id = Text(city, 0);
            const std::string name = Text(city, 1);  // the English name (the getter would translate it)
            const std::string state = geonames_city_get_state(city);
            const std::string country = geonames_city_get_country(city);
            const std::string code = geonames_city_get_country_code(city);
            const std::string zone = geonames_city_get_timezone(city);
            const double lat = geonames_city_get_latitude(city), lon = geonames_city_get_longitude(city);
            geonames_city_free(city);
            if (id.empty() || name.empty()) throw Failure("city " + std::to_string(i) + " has no id or name");

            // The words besides the name by which the list finds the place, after the name that
            // makes the English list sort by it. No elevation is given: altitude 0.
            std::string search = name;
            if (!state.empty() && state != name) search += " " + state;
            if (!country.empty()) search += " " + country;
            locations << id << "," << CsvField(name) << "," << CsvField(search) << "," << CsvField(zone) << ","
                      << CsvField(code) << "," << Number(lat) << "," << Number(lon) << ",0\n";

            translations << id;
            for (const auto& column : Columns()) {
                std::string translated;
                for (const char* c : column.catalogues) {
                    auto found = catalogues[c].find(id);
                    if (found != catalogues[c].end()) {
                        translated = found->second;
                        break;
                    }
                }
                if (translated.empty() && std::string(column.name) == "zh_CN") {
                    if (auto t = traditional.find(id); t != traditional.end()) translated = chinese.ToSimplified(t->second);
                }
                // A city without a translation keeps its English name.
                translations << "," << CsvField(translated.empty() ? name : translated);
            }
            translations << "\n";
        }
        locations.close();
        translations.close();
        if (!locations || !translations) throw Failure("can't write the row files");
        Replace(locationTemp, locationFile);
        Replace(translationTemp, translationFile);
    } catch (const std::exception& e) {
        std::error_code ignored;
        fs::remove(locationTemp, ignored);
        fs::remove(translationTemp, ignored);
        std::cerr << "places_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
