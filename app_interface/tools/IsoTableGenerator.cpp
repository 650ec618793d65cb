// Build-time generator of the localisation's table "iso": the names of the countries by their
// ISO 3166-1 alpha-2 codes ("iso3166_DE" = "Germany"), one file <folder>/<language>_iso.strings
// per language the application supports, from ICU's display names of the regions in that
// language. The location list shows them under the city names. Each file is replaced whole; the
// stamp file is touched last.
//
//   iso_table_generator <output folder> <stamp>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

// The application's list of languages (constants only; nothing of the framework is linked).
#include "framework/SupportedLanguages.h"

namespace {

namespace fs = std::filesystem;

// The language's part of a table's file name, as the localisation forms it.
std::string FolderForm(const std::string& language) { return language == "zh_TW" ? "zh" : language; }

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The ISO codes ICU knows, and the user-assigned code of Kosovo that GeoNames uses.
std::set<std::string> Codes() {
    std::set<std::string> codes{"XK"};
    for (const char* const* c = icu::Locale::getISOCountries(); *c; ++c) codes.insert(*c);
    return codes;
}

std::string Table(const std::string& language, const std::set<std::string>& codes) {
    const icu::Locale display(language.c_str());
    std::string text = "// Country names by ISO 3166-1 code, from ICU's regions in \"" + language + "\" (generated).\n";
    for (const std::string& code : codes) {
        icu::UnicodeString name;
        icu::Locale("", code.c_str()).getDisplayCountry(display, name);
        std::string utf8;
        name.toUTF8String(utf8);
        // ICU answers the code itself for a region it has no name of.
        if (utf8.empty() || utf8 == code) continue;
        text += Quoted("iso3166_" + code) + " = " + Quoted(utf8) + ";\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: iso_table_generator <output folder> <stamp>\n";
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        const std::set<std::string> codes = Codes();
        for (const std::string& language : Tarq::Zandrel::SupportedLanguages::supportedLanguages) {
            const fs::path file = folder / (FolderForm(language) + "_iso.strings");
            const fs::path temporary = file.string() + ".tmp";
            {
                std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                out << Table(language, codes);
                if (!out.flush()) throw std::runtime_error("can't write " + temporary.string());
            }
            fs::rename(temporary, file);
        }
        fs::create_directories(fs::path(argv[2]).parent_path());
        std::ofstream stamp(argv[2], std::ios::trunc);
        if (!stamp) throw std::runtime_error(std::string("can't write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "iso_table_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
