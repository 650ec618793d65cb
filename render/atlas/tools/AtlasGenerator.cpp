// Build step: the planet atlas files of every body of the gazetteer.
//
//   atlas_generator <features.tsv> <feature-types.tsv> <work folder> <atlas folder>
//
// For each body the gazetteer's rows become the converter's text layout (the minimum size, then
// per feature: "name",size,lat,lon,"descriptor term",code,"Approved","body","id", — every row of
// the IAU gazetteer is an approved name), which the atlas converter turns into
// <body>_features.bin and <body>_categories.bin, copied into the atlas folder.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "render/atlas/LocationConverter.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: atlas_generator <features.tsv> <feature-types.tsv> <work folder> <atlas folder>\n";
        return 2;
    }
    try {
        std::map<std::string, std::string> terms;
        std::ifstream types(argv[2]);
        std::string line;
        std::getline(types, line);  // header
        while (std::getline(types, line)) {
            const auto f = Split(line);
            if (f.size() == 2) terms[f[0]] = f[1];
        }
        std::map<std::string, std::string> bodies;  // lower-case name -> converter text
        std::ifstream features(argv[1]);
        std::getline(features, line);  // header
        for (size_t number = 2; std::getline(features, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto f = Split(line);
            if (f.size() != 7) throw std::runtime_error("features line " + std::to_string(number) + " has not 7 fields");
            const auto term = terms.find(f[3]);
            if (term == terms.end()) throw std::runtime_error("no descriptor term for the code " + f[3]);
            if (f[2].find('"') != std::string::npos) throw std::runtime_error("a name with a quote: " + f[2]);
            std::string& text = bodies[Lower(f[0])];
            if (text.empty()) text = "0\n";
            const std::string size = f[6].empty() ? "0" : f[6];
            text += "\"" + f[2] + "\"," + size + "," + f[4] + "," + f[5] + ",\"" + term->second + "\"," + f[3] +
                    ",\"Approved\",\"" + f[0] + "\",\"" + f[1] + "\",\n";
        }
        const fs::path work(argv[3]), atlas(argv[4]);
        fs::create_directories(work);
        fs::create_directories(atlas);
        for (const auto& [body, text] : bodies) {
            const fs::path base = work / body;
            std::ofstream(base.string() + ".csv", std::ios::binary) << text;
            Tarq::Sky::Atlas::LocationConverter::ConvertDataTextToBinary(base.string());
            for (const char* suffix : {"_features.bin", "_categories.bin"})
                fs::copy_file(base.string() + suffix, atlas / (body + suffix), fs::copy_options::overwrite_existing);
        }
        std::cout << "atlas files of " << bodies.size() << " bodies\n";
    } catch (const std::exception& e) {
        std::cerr << "atlas_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
