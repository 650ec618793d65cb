#pragma once
// The sky catalogue of the objects database, read at build time from the public catalogues in
// data/celestial/ (GeoJSON and CSV at J2000; a point's longitude is the right ascension in
// degrees folded to -180..180) and the meteor-shower list in data/catalogs/.
//
// Stars are the 5,044 stars to magnitude 6 with dense ids 1..n in the file's (Hipparcos) order;
// a star's designation (Bayer letter, else Flamsteed number) comes from the name list by its
// Hipparcos number. Constellations are the 88 of the IAU, one row each (the source gives Serpens
// as two parts, Caput and Cauda: they are joined). Figure vertices are positions, matched here to
// the nearest catalogue star; deep-sky objects and stars get their constellation by the point-in-
// polygon test against the IAU boundaries.
#include <optional>
#include <string>
#include <vector>

namespace SkyCatalogue {

struct StarRow {
    int id = 0;
    std::string name;  // designation shown before the constellation's name; empty when none
    double magnitude = 0, raHours = 0, decDeg = 0;
    std::optional<double> bv;
    std::string constellation;
    int HIP = 0, HD = 0;
};

struct ConstellationRow {
    int id = 0;
    std::string tag;        // IAU abbreviation: the object's name and the stars' constellation
    std::string latinName;  // "Serpens" for both parts of Serpens
    double raHours = 0, decDeg = 0;          // label position
    double imageRaHours = 0, imageDecDeg = 0;  // centre of the figure
    double scale = 0;
    int numberOfStars = 0;
};

struct PairRow {
    int constellationID = 0, star1 = 0, star2 = 0;
};

struct DeepSkyRow {
    int id = 0;
    std::string name;  // "M31", "NGC2244", "IC2602"
    // The source's designations of the object, by which the name list knows it: "M 31" and
    // "NGC 224" for a Messier object, "NGC 2244" for the others.
    std::vector<std::string> designations;
    double magnitude = 0, raHours = 0, decDeg = 0;
    std::string constellation;
    int objectType = 0;
    int infoType = 0;        // 0 none, 2 globular, 3 galaxy
    double dimensionDeg = 0;  // major axis
    std::string galaxyType;   // one of the sixteen classes, for galaxies
    int concentrationIndex = 0;  // Shapley-Sawyer class, for globular clusters
};

struct MeteorRow {
    int id = 0;
    std::string name;
    double raHours = 0, decDeg = 0, speed = 0;
    std::string constellation;
    int rating = 0, startDay = 0, finishDay = 0, peakDay = 0;
};

struct Catalogue {
    std::vector<StarRow> stars;
    std::vector<ConstellationRow> constellations;
    std::vector<PairRow> pairs;
    std::vector<DeepSkyRow> deepSky;
    std::vector<MeteorRow> meteors;
    // Figure vertices that match no catalogue star (their lines are left out), one line each.
    std::vector<std::string> unmatchedVertices;
};

// The deep-sky kinds of objectType (localised as "Mtype" + number).
enum DeepSkyKind {
    Galaxy = 1, SpiralGalaxy, LenticularGalaxy, DwarfSpheroidalGalaxy, IrregularGalaxy, EllipticalGalaxy,
    GalaxyCluster, OpenCluster, GlobularCluster, DarkNebula, BrightNebula, StarFormingRegion,
    ReflectionNebula, EmissionNebula, PlanetaryNebula, SupernovaRemnant, StarGroup
};

// Throws std::runtime_error naming the file and what is wrong.
Catalogue ReadSky(const std::string& celestialFolder);
// The meteor list: comment lines "# rating N ZHR>=Z: text" define the classes (rating N for a
// ZHR of at least Z); rows name, ra, dec (degrees), speed, zhr, start, peak, finish (MM-DD).
// Constellations come from the boundaries already read.
std::vector<MeteorRow> ReadMeteors(const std::string& file, const std::string& celestialFolder);

// Days from 1 January (day 0) of a month and day in a common year.
int DayOfYear(int month, int day);
// Morphology (e.g. "SB(s)b", "E5", "SA(s)0+") to one of the sixteen galaxy classes.
std::string GalaxyClass(const std::string& morphology, const std::string& sourceType);
// A Shapley-Sawyer class in Roman numerals ("IX", "X-XI": the first) as a number; 0 when none.
int ConcentrationClass(const std::string& roman);

}  // namespace SkyCatalogue
