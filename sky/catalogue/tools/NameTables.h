#pragma once
// The names of the sky catalogue's objects for the localisation's table "name", made at build
// time: "name_" + tag for each constellation, deep-sky object with a proper name, meteor shower
// and named star, in each language a list of data/celestial/ gives a name in.
//
// Lists: constellations.geojson (a column per language), starnames.csv (proper names by Hipparcos
// number), dsonames.csv (proper names by the source's designation: "NGC 224", "M 45", "IC 2602",
// the ids of the deep-sky files), and the meteor list (English names only). English reads each
// list's "name" column: the proper names, and for constellations the IAU names ("Antlia"; their
// "en" column glosses them, "Air Pump"); a constellation whose parts are named apart ("Serpens
// Caput", "Serpens Cauda") is called by its Latin name. A Chinese language reads "zh" in its own
// script, and every other language the column of its code. The star list gives a Latin-script
// language's name only where it differs from the proper name ("Beteigeuze" in German, "Sirio" in
// Spanish, nothing for Sirius in German): in such a language the proper name stands for a star
// without one of its own. Any other name a language lacks is left out of its table.
//
// Stars of this catalogue have no Bright Star (HR) numbers, so their tag is "hip" + the Hipparcos
// number, as the star's tag falls back to.
#include <string>
#include <utility>
#include <vector>

#include "SkyCatalogue.h"

namespace NameTables {

// (key, text) in catalogue order: constellations, stars, deep-sky objects, showers.
using Entries = std::vector<std::pair<std::string, std::string>>;

struct Table {
    std::string language;  // the application's code ("en", "zh_TW")
    Entries entries;
};

// One table per language, in the order given; a language without any name has an empty table.
// Throws GeneratorFiles::Failure naming the file when a list can't be read, and when two objects
// would share a key.
std::vector<Table> Build(const SkyCatalogue::Catalogue& sky, const std::string& celestialFolder,
                         const std::vector<std::string>& languages);

// A name as the tables keep it: every kind of space becomes a plain one, invisible format marks
// go, the ends are trimmed; the lists' "NA" is no name.
std::string Clean(const std::string& text);

// The ".strings" form of an entry: "key" = "text"; with quotes, backslashes and control
// characters escaped.
std::string StringsLine(const std::string& key, const std::string& text);

}  // namespace NameTables
