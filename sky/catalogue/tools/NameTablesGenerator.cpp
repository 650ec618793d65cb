// Build-time generator of the name tables: writes <folder>/<language>_name.strings for each
// language the application supports (the localisation's table "name", found in the packaged data
// folder), holding the names of the sky catalogue's objects (NameTables.h) and the hand-written
// entries of <strings>/<language>_name.strings, which win over generated ones. A language's table
// also starts with the English hand-written entries, which stand for texts it has no translation
// of (as the whole English table did before it had a table of its own). A language for which
// neither the lists nor a hand-written file give anything gets no table: the localisation then
// reads the English one. Each file is replaced whole; tables of earlier runs that are no longer
// made are removed, and the stamp file is touched last.
//
//   name_tables_generator <output folder> <stamp> --sky=<folder> --meteors=<file> --strings=<folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "GeneratorFiles.h"
#include "NameTables.h"
#include "SkyCatalogue.h"
// The application's list of languages (constants only; nothing of the framework is linked).
#include "framework/SupportedLanguages.h"

namespace {

namespace fs = std::filesystem;
using GeneratorFiles::Failure;

// The language's part of a table's file name, as the localisation forms it.
std::string FolderForm(const std::string& language) { return language == "zh_TW" ? "zh" : language; }

std::optional<std::string> HandWritten(const fs::path& folder, const std::string& language) {
    const fs::path file = folder / (FolderForm(language) + "_name.strings");
    if (!fs::exists(file)) return std::nullopt;
    std::string text = GeneratorFiles::ReadFile(file);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

void Write(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw Failure("can't write " + temporary.string());
    }
    fs::rename(temporary, file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string skyFolder, meteorFile, stringsFolder;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--sky=", 0) == 0) skyFolder = a.substr(6);
        else if (a.rfind("--meteors=", 0) == 0) meteorFile = a.substr(10);
        else if (a.rfind("--strings=", 0) == 0) stringsFolder = a.substr(10);
    }
    if (argc != 6 || skyFolder.empty() || meteorFile.empty() || stringsFolder.empty()) {
        std::cerr << "usage: name_tables_generator <output folder> <stamp> --sky=<folder> --meteors=<file> "
                     "--strings=<folder>\n";
        return 2;
    }
    const fs::path output = argv[1], stamp = argv[2];
    try {
        SkyCatalogue::Catalogue sky = SkyCatalogue::ReadSky(skyFolder);
        sky.meteors = SkyCatalogue::ReadMeteors(meteorFile, skyFolder);
        const auto& languages = Tarq::Zandrel::SupportedLanguages::supportedLanguages;
        const auto tables = NameTables::Build(sky, skyFolder, languages);
        const std::optional<std::string> english = HandWritten(stringsFolder, "en");

        fs::create_directories(output);
        std::set<fs::path> written;
        for (const auto& table : tables) {
            const std::optional<std::string> own = HandWritten(stringsFolder, table.language);
            if (table.entries.empty() && !own) continue;
            // Later entries win: the English texts, then the names, then the language's own.
            std::string text = "// Made by the build (name_tables_generator) from data/celestial/, the meteor list and\n"
                               "// data/Localization/*_name.strings: edit those, not this file.\n";
            if (english && table.language != "en") text += "\n// English texts without a translation of their own.\n" + *english;
            text += "\n// Names of the sky catalogue's objects.\n";
            for (const auto& [key, name] : table.entries) text += NameTables::StringsLine(key, name);
            if (own) text += "\n// Hand-written entries.\n" + *own;
            const fs::path file = output / (FolderForm(table.language) + "_name.strings");
            Write(file, text);
            written.insert(file);
        }
        for (const auto& entry : fs::directory_iterator(output)) {
            const std::string name = entry.path().filename().string();
            const bool table = name.size() > 13 && name.compare(name.size() - 13, 13, "_name.strings") == 0;
            if (table && !written.count(entry.path())) fs::remove(entry.path());
        }
        fs::create_directories(stamp.parent_path());
        Write(stamp, "");
    } catch (const std::exception& e) {
        std::cerr << "name_tables_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
