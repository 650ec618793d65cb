#include "SkyCatalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>

#include "GeneratorFiles.h"
#include "JsonFiles.h"

namespace SkyCatalogue {

namespace {

namespace fs = std::filesystem;
using GeneratorFiles::Failure;
using nlohmann::json;

constexpr double Deg = std::numbers::pi / 180.0;
// Figure vertices are the stars' positions rounded to 1e-4 degree: anything within 0.01 degree is
// that star, anything farther is a star the catalogue does not hold (fainter than magnitude 6).
constexpr double VertexToleranceDeg = 0.01;
// Sizes the source leaves out (M40, a double star; M73, an asterism) are taken as 3 arcminutes.
constexpr double UnknownDimensionDeg = 0.05;

using JsonFiles::Features;

// A GeoJSON longitude (right ascension folded to -180..180 degrees) in hours, 0..24.
double RaHours(double lon) { return (lon < 0 ? lon + 360.0 : lon) / 15.0; }

double Angle(double lon1, double lat1, double lon2, double lat2) {
    const double c = std::sin(lat1 * Deg) * std::sin(lat2 * Deg) +
                     std::cos(lat1 * Deg) * std::cos(lat2 * Deg) * std::cos((lon1 - lon2) * Deg);
    return std::acos(std::clamp(c, -1.0, 1.0)) / Deg;
}

std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

// The name list writes an absent value as "NA".
std::string Field(const std::vector<std::string>& fields, std::size_t i) {
    if (i >= fields.size() || fields[i] == "NA") return {};
    return fields[i];
}

int NumberAfter(const std::string& text, const std::string& prefix) {
    if (text.rfind(prefix, 0) != 0) return 0;
    return std::atoi(text.c_str() + prefix.size());
}

// The length of the Unicode space separator (Zs) that starts at text[i] in UTF-8, 0 when none.
// The name list writes "HD", a thin space (U+2009) and the number.
std::size_t SpaceAt(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned b0 = byte(i), b1 = byte(i + 1), b2 = byte(i + 2);
    if (b0 == 0x20) return 1;
    if (b0 == 0xC2 && b1 == 0xA0) return 2;                                       // U+00A0
    if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;                         // U+1680
    if (b0 == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xAF)) return 3;  // U+2000..200A, U+202F
    if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;                         // U+205F
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;                         // U+3000
    return 0;
}

// A catalogue designation "<prefix><spaces><digits>" as its number (spaces of any kind); none when
// the text is not one.
std::optional<int> CatalogueNumber(const std::string& text, const std::string& prefix) {
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    std::size_t i = prefix.size();
    while (std::size_t n = SpaceAt(text, i)) i += n;
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    int number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// The IAU boundaries: every part of a constellation as polygons of rings in (lon, lat).
class Boundaries {
public:
    explicit Boundaries(const fs::path& path) {
        const json doc = JsonFiles::Read(path);
        for (const auto& f : Features(doc, path)) {
            const std::string id = Text(f["properties"]["id"]);
            const json& g = f["geometry"];
            std::vector<json> polygons;
            if (g["type"] == "MultiPolygon")
                for (const auto& p : g["coordinates"]) polygons.push_back(p);
            else if (g["type"] == "Polygon")
                polygons.push_back(g["coordinates"]);
            for (const auto& p : polygons) {
                Polygon poly;
                for (const auto& ring : p) {
                    std::vector<std::pair<double, double>> r;
                    for (const auto& pt : ring) r.emplace_back(pt[0].get<double>(), pt[1].get<double>());
                    poly.push_back(std::move(r));
                }
                _parts.push_back({id, std::move(poly)});
            }
        }
        if (_parts.empty()) throw Failure(path.string() + ": no boundaries");
    }

    // The constellation whose boundary holds the point. The polar caps are cut off near the
    // poles in this projection, so a point beyond them belongs to Ursa Minor or Octans.
    std::string At(double lon, double lat) const {
        for (const auto& [id, poly] : _parts)
            if (Inside(poly, lon, lat)) return id;
        if (lat > 85.0) return "UMi";
        if (lat < -85.0) return "Oct";
        throw Failure("no constellation boundary holds " + std::to_string(lon) + ", " + std::to_string(lat));
    }

    // The vertices of a constellation's boundary, all parts.
    std::vector<std::pair<double, double>> Vertices(const std::string& id) const {
        std::vector<std::pair<double, double>> out;
        for (const auto& [pid, poly] : _parts)
            if (pid == id)
                for (const auto& ring : poly) out.insert(out.end(), ring.begin(), ring.end());
        return out;
    }

private:
    using Polygon = std::vector<std::vector<std::pair<double, double>>>;

    // Even-odd rule over every ring (holes included) in the plane of longitude and latitude, in
    // which the boundaries' edges are drawn.
    static bool Inside(const Polygon& poly, double x, double y) {
        bool in = false;
        for (const auto& ring : poly) {
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                const auto [xi, yi] = ring[i];
                const auto [xj, yj] = ring[j];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
        }
        return in;
    }

    std::vector<std::pair<std::string, Polygon>> _parts;
};

std::vector<StarRow> ReadStars(const fs::path& folder, const Boundaries& bounds) {
    struct Names {
        std::string designation;
        int HD = 0;
    };
    std::map<int, Names> names;
    const fs::path nameFile = folder / "starnames.csv";
    auto records = GeneratorFiles::ParseCsv(GeneratorFiles::ReadFile(nameFile), nameFile.string());
    if (records.empty()) throw Failure(nameFile.string() + ": empty");
    const auto& header = records.front().fields;
    auto column = [&](const std::string& name) {
        auto it = std::find(header.begin(), header.end(), name);
        if (it == header.end()) throw Failure(nameFile.string() + ": no column " + name);
        return static_cast<std::size_t>(it - header.begin());
    };
    const std::size_t cId = column("id"), cBayer = column("bayer"), cFlam = column("flam"), cHd = column("hd");
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& f = records[r].fields;
        const int hip = std::atoi(Field(f, cId).c_str());
        if (hip <= 0) continue;
        Names n;
        n.designation = Field(f, cBayer);
        if (n.designation.empty()) n.designation = Field(f, cFlam);
        // A star that has an HD number keeps it: a field that is there but unreadable fails the build.
        if (const std::string hd = Field(f, cHd); !hd.empty()) {
            const std::optional<int> number = CatalogueNumber(hd, "HD");
            if (!number)
                throw Failure(nameFile.string() + ":" + std::to_string(records[r].line) + ": \"" + hd +
                              "\" is not an HD number");
            n.HD = *number;
        }
        names[hip] = n;
    }

    const fs::path starFile = folder / "stars.6.geojson";
    const json doc = JsonFiles::Read(starFile);
    std::vector<StarRow> stars;
    for (const auto& f : Features(doc, starFile)) {
        const json& p = f["properties"];
        const json& c = f["geometry"]["coordinates"];
        StarRow s;
        s.id = static_cast<int>(stars.size()) + 1;
        s.HIP = static_cast<int>(p["id"].get<double>());
        s.magnitude = p["mag"].get<double>();
        if (p["bv"].is_number()) s.bv = p["bv"].get<double>();
        const double lon = c[0].get<double>(), lat = c[1].get<double>();
        s.raHours = RaHours(lon);
        s.decDeg = lat;
        s.constellation = bounds.At(lon, lat);
        if (auto it = names.find(s.HIP); it != names.end()) {
            s.name = it->second.designation;
            s.HD = it->second.HD;
        }
        stars.push_back(std::move(s));
    }
    return stars;
}

struct StarIndex {
    const std::vector<StarRow>& stars;

    // The nearest star within the tolerance, or none.
    const StarRow* Match(double lon, double lat) const {
        const StarRow* best = nullptr;
        double bestAngle = VertexToleranceDeg;
        const double ra = (lon < 0 ? lon + 360.0 : lon);
        for (const auto& s : stars) {
            if (std::fabs(s.decDeg - lat) > VertexToleranceDeg) continue;
            const double a = Angle(ra, lat, s.raHours * 15.0, s.decDeg);
            if (a <= bestAngle) {
                bestAngle = a;
                best = &s;
            }
        }
        return best;
    }
};

void ReadConstellations(const fs::path& folder, const Boundaries& bounds, const std::vector<StarRow>& stars,
                        Catalogue& out) {
    const fs::path file = folder / "constellations.geojson";
    const json doc = JsonFiles::Read(file);
    // Parts in file order, grouped by tag (Serpens comes as Caput and Cauda).
    std::vector<std::string> order;
    std::map<std::string, std::vector<const json*>> parts;
    for (const auto& f : Features(doc, file)) {
        const std::string tag = Text(f["properties"]["id"]);
        if (tag.empty()) throw Failure(file.string() + ": a constellation without id");
        if (!parts.count(tag)) order.push_back(tag);
        parts[tag].push_back(&f);
    }
    std::map<std::string, int> ids;
    for (const auto& tag : order) {
        const auto& group = parts[tag];
        const json& p = (*group.front())["properties"];
        ConstellationRow c;
        c.id = static_cast<int>(out.constellations.size()) + 1;
        c.tag = tag;
        c.latinName = Text(p["la"]);
        if (c.latinName.empty()) c.latinName = Text(p["name"]);
        // The label of a constellation in parts is the mean direction of the parts' labels.
        double x = 0, y = 0, z = 0;
        for (const json* f : group) {
            const json& pt = (*f)["geometry"]["coordinates"];
            const double lon = pt[0].get<double>() * Deg, lat = pt[1].get<double>() * Deg;
            x += std::cos(lat) * std::cos(lon);
            y += std::cos(lat) * std::sin(lon);
            z += std::sin(lat);
        }
        c.raHours = RaHours(std::atan2(y, x) / Deg);
        c.decDeg = std::atan2(z, std::hypot(x, y)) / Deg;
        const double displayRa = std::fmod(p["display_ra"].get<double>() + 720.0, 360.0);
        c.imageRaHours = displayRa / 15.0;
        c.imageDecDeg = p["display_dec"].get<double>();
        ids[tag] = c.id;
        out.constellations.push_back(std::move(c));
    }

    const fs::path linesFile = folder / "constellations.lines.geojson";
    const json lines = JsonFiles::Read(linesFile);
    const StarIndex index{stars};
    std::map<int, std::set<std::pair<int, int>>> seen;
    std::map<int, std::set<int>> figureStars;
    for (const auto& f : Features(lines, linesFile)) {
        const std::string tag = Text(f["properties"]["id"]);
        auto id = ids.find(tag);
        if (id == ids.end()) throw Failure(linesFile.string() + ": figure of unknown constellation " + tag);
        // GeoJSON cuts a line that crosses right ascension 12 h (longitude 180) into two, each
        // ending at the crossing: the two stars on either side of a crossing are joined.
        std::vector<std::pair<double, const StarRow*>> crossings;  // latitude, star beside it
        auto join = [&](const StarRow* a, const StarRow* b) {
            if (!a || !b || a == b) return;
            if (seen[id->second].insert(std::minmax(a->id, b->id)).second)
                out.pairs.push_back({id->second, a->id, b->id});
        };
        for (const auto& polyline : f["geometry"]["coordinates"]) {
            std::vector<const StarRow*> vertexStars;
            std::vector<bool> cut;
            for (const auto& pt : polyline) {
                const double lon = pt[0].get<double>(), lat = pt[1].get<double>();
                const StarRow* star = index.Match(lon, lat);
                const bool isCut = !star && std::fabs(lon) == 180.0;
                if (!star && !isCut) {
                    char where[96];
                    std::snprintf(where, sizeof where, "%s: figure vertex at %.4f, %.4f matches no star", tag.c_str(),
                                  lon, lat);
                    out.unmatchedVertices.push_back(where);
                }
                if (star) figureStars[id->second].insert(star->id);
                vertexStars.push_back(star);
                cut.push_back(isCut);
            }
            for (std::size_t i = 0; i < vertexStars.size(); ++i) {
                if (i > 0) join(vertexStars[i - 1], vertexStars[i]);
                if (!cut[i]) continue;
                const double lat = polyline[i][1].get<double>();
                if (i > 0) crossings.emplace_back(lat, vertexStars[i - 1]);
                if (i + 1 < vertexStars.size()) crossings.emplace_back(lat, vertexStars[i + 1]);
            }
        }
        for (std::size_t a = 0; a < crossings.size(); ++a)
            for (std::size_t b = a + 1; b < crossings.size(); ++b)
                if (std::fabs(crossings[a].first - crossings[b].first) < 1e-6) join(crossings[a].second, crossings[b].second);
    }

    // The figure's size: the angle from the figure's centre to its farthest star (the boundary
    // when there is no figure); at the figure's scene distance of 40 with a scene multiplier of
    // 10, a radius of angle r is a scale of 4 tan r.
    for (auto& c : out.constellations) {
        double r = 0;
        const double ra = c.imageRaHours * 15.0;
        for (int sid : figureStars[c.id]) {
            const StarRow& s = stars[static_cast<std::size_t>(sid - 1)];
            r = std::max(r, Angle(ra, c.imageDecDeg, s.raHours * 15.0, s.decDeg));
        }
        if (r == 0)
            for (const auto& [lon, lat] : bounds.Vertices(c.tag)) r = std::max(r, Angle(ra, c.imageDecDeg, lon, lat));
        c.scale = 4.0 * std::tan(std::min(r, 75.0) * Deg);
        c.numberOfStars = static_cast<int>(figureStars[c.id].size());
    }
}

int KindOf(const std::string& type) {
    static const std::map<std::string, int> kinds = {
        {"g", Galaxy},           {"s", SpiralGalaxy},     {"s0", LenticularGalaxy}, {"sd", DwarfSpheroidalGalaxy},
        {"i", IrregularGalaxy},  {"e", EllipticalGalaxy}, {"gg", GalaxyCluster},    {"oc", OpenCluster},
        {"gc", GlobularCluster}, {"dn", DarkNebula},      {"bn", BrightNebula},     {"sfr", StarFormingRegion},
        {"rn", ReflectionNebula}, {"en", EmissionNebula}, {"pn", PlanetaryNebula},  {"snr", SupernovaRemnant},
        {"pos", StarGroup}};
    auto it = kinds.find(type);
    if (it == kinds.end()) throw Failure("unknown deep-sky type \"" + type + "\"");
    return it->second;
}

bool IsGalaxy(int kind) { return kind >= Galaxy && kind <= EllipticalGalaxy; }

// "190x60" or "26.3" arcminutes: the major axis in degrees.
double DimensionDeg(const json& dim) {
    const std::string text = Text(dim);
    if (text.empty()) return UnknownDimensionDeg;
    const double arcmin = std::atof(text.c_str());
    return arcmin > 0 ? arcmin / 60.0 : UnknownDimensionDeg;
}

void SetDetails(DeepSkyRow& d, const std::string& sourceType, const std::string& morphology) {
    if (IsGalaxy(d.objectType)) {
        d.galaxyType = GalaxyClass(morphology, sourceType);
        d.infoType = 3;
    } else if (d.objectType == GlobularCluster) {
        d.concentrationIndex = ConcentrationClass(morphology);
        if (d.concentrationIndex > 0) d.infoType = 2;
    }
}

// A deep-sky object from its feature: position, constellation, kind, size and details (the
// morphology or cluster class under morphologyKey).
DeepSkyRow DeepSky(const json& feature, int id, std::string name, const Boundaries& bounds,
                   const char* morphologyKey) {
    const json& p = feature["properties"];
    const json& c = feature["geometry"]["coordinates"];
    DeepSkyRow d;
    d.id = id;
    d.name = std::move(name);
    d.magnitude = p["mag"].get<double>();
    d.raHours = RaHours(c[0].get<double>());
    d.decDeg = c[1].get<double>();
    d.constellation = bounds.At(c[0].get<double>(), c[1].get<double>());
    d.objectType = KindOf(Text(p["type"]));
    d.dimensionDeg = DimensionDeg(p["dim"]);
    SetDetails(d, Text(p["type"]), Text(p[morphologyKey]));
    return d;
}

void ReadDeepSky(const fs::path& folder, const Boundaries& bounds, Catalogue& out) {
    // Messier objects: id = the Messier number.
    const fs::path messierFile = folder / "messier.geojson";
    const json messier = JsonFiles::Read(messierFile);
    std::set<std::string> messierDesignations;  // "NGC 224" and "M 24" forms
    std::set<int> ids;
    for (const auto& f : Features(messier, messierFile)) {
        const json& p = f["properties"];
        const int number = NumberAfter(Text(p["id"]), "M");
        if (number <= 0) throw Failure(messierFile.string() + ": bad Messier id " + Text(p["id"]));
        DeepSkyRow d = DeepSky(f, number, "M" + std::to_string(number), bounds, "cl");
        // "NGC 5194/5": the first of two objects is the Messier object.
        const std::string desig = Text(p["desig"]);
        d.designations.push_back("M " + std::to_string(number));
        if (!desig.empty()) d.designations.push_back(desig.substr(0, desig.find('/')));
        messierDesignations.insert(d.designations.begin(), d.designations.end());
        if (!ids.insert(d.id).second) throw Failure(messierFile.string() + ": M" + std::to_string(number) + " twice");
        out.deepSky.push_back(std::move(d));
    }

    // The bright NGC and IC objects (to magnitude 6) that are not Messier objects: id 1000 + the
    // NGC number, 10000 + the IC number.
    for (const char* name : {"dsos.6.geojson", "dsos.bright.geojson"}) {
        const fs::path file = folder / name;
        const json doc = JsonFiles::Read(file);
        for (const auto& f : Features(doc, file)) {
            const json& p = f["properties"];
            const std::string id = Text(p["id"]);
            const int ngc = NumberAfter(id, "NGC "), ic = NumberAfter(id, "IC ");
            if (ngc <= 0 && ic <= 0) continue;
            if (!p["mag"].is_number() || p["mag"].get<double>() > 6.0) continue;
            if (messierDesignations.count(id) || messierDesignations.count(Text(p["desig"]))) continue;
            const int dsoId = ngc > 0 ? 1000 + ngc : 10000 + ic;
            if (!ids.insert(dsoId).second) continue;  // in both files: the first one holds
            const std::string dsoName = ngc > 0 ? "NGC" + std::to_string(ngc) : "IC" + std::to_string(ic);
            out.deepSky.push_back(DeepSky(f, dsoId, dsoName, bounds, "morph"));
            out.deepSky.back().designations = {id};
        }
    }
}

// "MM-DD" of the meteor list.
std::pair<int, int> MonthDay(const std::string& text, const std::string& where) {
    int m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%d", &m, &d) != 2 || m < 1 || m > 12 || d < 1 || d > 31)
        throw Failure(where + ": \"" + text + "\" is not a date MM-DD");
    return {m, d};
}

double Number(const std::string& text, const std::string& where) {
    const std::optional<double> v = GeneratorFiles::ParseNumber(text);
    if (!v) throw Failure(where + ": \"" + text + "\" is not a number");
    return *v;
}

}  // namespace

int DayOfYear(int month, int day) {
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return before[month - 1] + day - 1;
}

std::string GalaxyClass(const std::string& morphology, const std::string& sourceType) {
    std::string m = morphology;
    if (m.rfind("(R)", 0) == 0) m = m.substr(3);
    if (sourceType == "i" || m.rfind("I", 0) == 0 || m.rfind("dIrr", 0) == 0) return "Irr";
    auto elliptical = [](const std::string& t) {
        for (char c : t)
            if (c >= '0' && c <= '7') return std::string("E") + c;
        return std::string("E0");
    };
    if (m.rfind("E", 0) == 0 || m.rfind("cE", 0) == 0 || m.rfind("cD", 0) == 0) return elliptical(m);
    if (m.rfind("S0", 0) == 0) return "S0";
    if (m.rfind("S", 0) == 0) {
        const bool barred = m.rfind("SB", 0) == 0;
        std::size_t from = m.find(')');
        from = from == std::string::npos ? (m.rfind("SAB", 0) == 0 ? 3 : (barred || m.rfind("SA", 0) == 0) ? 2 : 1)
                                         : from + 1;
        for (std::size_t i = from; i < m.size(); ++i) {
            const char c = m[i];
            if (c == '0') return "S0";
            if (c == 'a' || c == 'b' || c == 'c') return std::string(barred ? "SB" : "S") + c;
            // Late stages (d, m: the Magellanic spirals) are drawn as the latest class there is.
            if (c == 'd' || c == 'm') return barred ? "SBc" : "Sc";
        }
        return barred ? "SBb" : "Sb";
    }
    if (sourceType == "e") return "E0";
    if (sourceType == "s0") return "S0";
    if (sourceType == "sd") return "E0";
    return "Sb";
}

int ConcentrationClass(const std::string& roman) {
    static const std::pair<const char*, int> numerals[] = {{"XII", 12}, {"XI", 11}, {"X", 10}, {"IX", 9},
                                                           {"VIII", 8}, {"VII", 7}, {"VI", 6}, {"V", 5},
                                                           {"IV", 4},   {"III", 3}, {"II", 2}, {"I", 1}};
    const std::string first = roman.substr(0, roman.find_first_of("-/ "));
    for (const auto& [text, value] : numerals)
        if (first == text) return value;
    return 0;
}

Catalogue ReadSky(const std::string& celestialFolder) {
    const fs::path folder = celestialFolder;
    Catalogue out;
    const Boundaries bounds(folder / "constellations.bounds.geojson");
    out.stars = ReadStars(folder, bounds);
    ReadConstellations(folder, bounds, out.stars, out);
    ReadDeepSky(folder, bounds, out);
    return out;
}

std::vector<MeteorRow> ReadMeteors(const std::string& file, const std::string& celestialFolder) {
    const Boundaries bounds(fs::path(celestialFolder) / "constellations.bounds.geojson");
    const std::string text = GeneratorFiles::ReadFile(file);
    // Classes from the comment lines; the rest is CSV.
    std::map<double, int, std::greater<>> classes;  // lowest ZHR -> rating, highest first
    std::string csv;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line[0] == '#') {
            int rating = 0;
            double zhr = 0;
            if (std::sscanf(line.c_str(), "# rating %d ZHR>=%lf:", &rating, &zhr) == 2) classes[zhr] = rating;
            csv += "\n";  // keep the line numbers of the CSV records
        } else {
            csv += line + "\n";
        }
    }
    if (classes.empty()) throw Failure(file + ": no \"# rating N ZHR>=Z: text\" lines");
    auto records = GeneratorFiles::ParseCsv(csv, file);
    if (records.empty()) throw Failure(file + ": no header line");
    const std::vector<std::string> expected = {"name", "ra", "dec", "speed", "zhr", "start", "peak", "finish"};
    if (records.front().fields != expected)
        throw Failure(file + ":" + std::to_string(records.front().line) + ": the header must be name,ra,dec,speed,zhr,start,peak,finish");
    std::vector<MeteorRow> meteors;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& f = records[r].fields;
        const std::string where = file + ":" + std::to_string(records[r].line);
        if (f.size() != expected.size()) throw Failure(where + ": " + std::to_string(f.size()) + " fields, the header has 8");
        MeteorRow m;
        m.id = static_cast<int>(meteors.size()) + 1;
        m.name = f[0];
        const double raDeg = Number(f[1], where);
        m.decDeg = Number(f[2], where);
        m.raHours = raDeg / 15.0;
        m.speed = Number(f[3], where);
        const double zhr = Number(f[4], where);
        const auto rating = classes.lower_bound(zhr);  // the highest threshold at or below the ZHR
        if (rating == classes.end()) throw Failure(where + ": no rating class holds ZHR " + f[4]);
        m.rating = rating->second;
        m.constellation = bounds.At(raDeg > 180 ? raDeg - 360 : raDeg, m.decDeg);
        const auto start = MonthDay(f[5], where), peak = MonthDay(f[6], where), finish = MonthDay(f[7], where);
        const int startDay = DayOfYear(start.first, start.second);
        const int peakDay = DayOfYear(peak.first, peak.second);
        const int finishDay = DayOfYear(finish.first, finish.second);
        // A shower active across the new year starts before 1 January: its start (and a peak
        // before the new year) count back from day 0, so that start < peak < finish holds and the
        // days after 1 January keep their own numbers.
        const bool acrossNewYear = finishDay < startDay;
        m.startDay = acrossNewYear ? startDay - 365 : startDay;
        m.peakDay = acrossNewYear && peakDay >= startDay ? peakDay - 365 : peakDay;
        m.finishDay = finishDay;
        if (!(m.startDay <= m.peakDay && m.peakDay <= m.finishDay))
            throw Failure(where + ": the peak must lie within the activity");
        meteors.push_back(std::move(m));
    }
    return meteors;
}

}  // namespace SkyCatalogue
