// Build tool: the packaged first-start satellite catalogue, from a public snapshot of element sets
// in the three-line format (name line, line 1, line 2) and a list of standard magnitudes. It writes
// the two answers a fresh installation replays from its cache before any server has answered, in
// exactly the shapes the catalogue's parsers read and in the cache's own form (the JSON library's
// CBOR):
//   Categories.json       the satelliteMasterCategories value: one master category "bright"
//                         holding the category "100-or-so-brightest" and its count
//   100-or-so-brightest   the satelliteCategory value of that category's first page: every
//                         element set of the snapshot as one edge, so the page is the whole
//                         category (totalCount = number of edges) and no further page is asked
// A satellite's id is its NORAD number as decimal text (the catalogue identifies satellites by it:
// 25544 is the ISS), so a later server answer replaces the same objects. Every element set must
// pass the propagator's reader; anything else fails the build with the line number.
//
// Magnitudes: lines "NORAD<TAB>magnitude" (a "#" line is a comment), Quicksat's standard magnitude
// (M. McCants, qs.mag): the satellite's brightness at 1000 km range and full phase. The
// satellite's magnitude model, m = M + 5 log10(d / 1000 km) - 2.5 log10(1 + cos phase), takes its
// intrinsic magnitude M at 1000 km and phase 90 degrees (half lit, 1 + cos phase = 1); at full
// phase it gives M - 2.5 log10 2. So the packaged intrinsic magnitude is the Quicksat value
// + 2.5 log10 2 (about +0.75, the 50 %-illumination convention). A satellite without one keeps
// none (the catalogue's default, too faint to be seen).
//
//   satellite_catalogue_generator <snapshot.txt> <magnitudes.tsv> <output folder>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "sgp4/Tle.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr const char* MasterIdentifier = "bright";
constexpr const char* MasterName = "Bright satellites";
constexpr const char* CategoryIdentifier = "100-or-so-brightest";
constexpr const char* CategoryName = "100 (or so) brightest";

std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

void Write(const fs::path& path, const Json& value) {
    const std::vector<std::uint8_t> bytes = Json::to_cbor(value);
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("can't write " + temp.string());
    }
    fs::rename(temp, path);
}

// Quicksat's magnitude at full phase to the intrinsic magnitude of the satellite's model (half lit).
constexpr double FullToHalfPhase = 0.75257498915995302;  // 2.5 log10 2

// NORAD number to the intrinsic magnitude, from the magnitude list.
std::map<int, double> ReadMagnitudes(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("can't read " + path);
    std::map<int, double> magnitudes;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const auto tab = line.find('\t');
        if (tab == std::string::npos) throw std::runtime_error(where + "not \"NORAD<TAB>magnitude\"");
        int norad = 0;
        double magnitude = 0;
        const char* end = line.data() + line.size();
        auto n = std::from_chars(line.data(), line.data() + tab, norad);
        auto m = std::from_chars(line.data() + tab + 1, end, magnitude);
        if (n.ec != std::errc() || n.ptr != line.data() + tab || norad <= 0)
            throw std::runtime_error(where + "\"" + line.substr(0, tab) + "\" is not a NORAD number");
        if (m.ec != std::errc() || m.ptr != end || !std::isfinite(magnitude) || std::fabs(magnitude) > 30)
            throw std::runtime_error(where + "\"" + line.substr(tab + 1) + "\" is not a magnitude");
        if (!magnitudes.emplace(norad, magnitude + FullToHalfPhase).second)
            throw std::runtime_error(where + "NORAD " + std::to_string(norad) + " appears twice");
    }
    return magnitudes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: satellite_catalogue_generator <snapshot.txt> <magnitudes.tsv> <output folder>\n";
        return 2;
    }
    try {
        const std::map<int, double> magnitudes = ReadMagnitudes(argv[2]);
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("can't read ") + argv[1]);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (!Trim(line).empty()) lines.push_back(line);
        if (lines.empty() || lines.size() % 3 != 0)
            throw std::runtime_error(std::string(argv[1]) + ": not a list of three-line element sets (" +
                                     std::to_string(lines.size()) + " lines)");

        Json edges = Json::array();
        std::set<int> seen;
        for (std::size_t i = 0; i < lines.size(); i += 3) {
            const std::string name = Trim(lines[i]);
            auto result = Sgp4::Tle::TryParse(name, lines[i + 1], lines[i + 2]);
            if (!result)
                throw std::runtime_error(std::string(argv[1]) + ", element set at line " + std::to_string(i + 1) + ": " +
                                         result.error().message);
            const Sgp4::Tle& tle = result.value();
            if (!seen.insert(tle.satelliteNumber).second)
                throw std::runtime_error(std::string(argv[1]) + ", line " + std::to_string(i + 2) + ": NORAD " +
                                         std::to_string(tle.satelliteNumber) + " appears twice");
            const std::string id = std::to_string(tle.satelliteNumber);
            Json node = Json::object();
            node["content"] = {{"name", name}, {"fullname", name}};
            node["id"] = id;
            node["noradId"] = id;
            node["tle1"] = tle.line1;
            node["tle2"] = tle.line2;
            if (auto m = magnitudes.find(tle.satelliteNumber); m != magnitudes.end())
                node["intrinsicMagnitude"] = m->second;
            else
                node["intrinsicMagnitude"] = nullptr;
            node["modelId"] = nullptr;
            edges.push_back({{"cursor", id}, {"node", std::move(node)}});
        }
        const int count = static_cast<int>(edges.size());
        int withMagnitude = 0;
        for (const Json& edge : edges) withMagnitude += edge["node"]["intrinsicMagnitude"].is_null() ? 0 : 1;

        Json category = Json::object();
        category["content"] = {{"name", CategoryName}};
        category["id"] = CategoryIdentifier;
        category["satellites"] = {{"totalCount", count}, {"edges", std::move(edges)}};

        Json sub = Json::object();
        sub["id"] = CategoryIdentifier;
        sub["content"] = {{"name", CategoryName}};
        sub["satellites"] = {{"totalCount", count}};
        Json master = Json::object();
        master["id"] = MasterIdentifier;
        master["content"] = {{"name", MasterName}};
        master["categories"] = Json::array({std::move(sub)});

        const fs::path folder = argv[3];
        fs::create_directories(folder);
        Write(folder / CategoryIdentifier, category);
        Write(folder / "Categories.json", Json::array({std::move(master)}));
        std::cout << "satellite_catalogue_generator: " << count << " satellites (" << withMagnitude
                  << " with a magnitude) in " << folder.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "satellite_catalogue_generator: " << e.what() << "\n";
        return 1;
    }
}
