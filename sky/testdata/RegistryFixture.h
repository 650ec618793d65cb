#pragma once
// An objects database for the registry's tests: the project's schema, the packaged PlanetObject
// rows (data/catalogs/rows/PlanetObject.csv, so the solar system is the real one) and rows of the
// test's own, installed as ObjectsDB for the test's lifetime. Also small-body rows.
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "sky/SolarConstructor.h"
#include "sky/catalogue/ObjectsDB.h"
#include "sky/catalogue/SQLiteObjectsDB.h"
#include "sky/catalogue/testdata/TestFolders.h"

namespace Tarq::Sky::Testing {

// The packaged planet rows as SQL; renames replaces a body's name ("4=hr2491").
inline std::string PlanetRowsSql(const std::string& rename = {}) {
    std::ifstream in(CatalogueTest::SourceRoot() / "data" / "catalogs" / "rows" / "PlanetObject.csv");
    std::string line, sql;
    std::getline(in, line);  // the header
    const auto equals = rename.find('=');
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream fields(line);
        std::string id, name, rest;
        std::getline(fields, id, ',');
        std::getline(fields, name, ',');
        std::getline(fields, rest);
        if (equals != std::string::npos && rename.substr(0, equals) == id) name = rename.substr(equals + 1);
        sql += "INSERT INTO PlanetObject VALUES (" + id + ", '" + name + "', " + rest + ");\n";
    }
    return sql;
}

// One EllipticalObject row: id, type (7 asteroid, 8 dwarf, 9 comet), name and elements.
inline std::string EllipticalRowSql(int id, int type, const std::string& name, double eccentricity = 0.1,
                                    double semiMajorAxis = 2.5, bool fromServer = false, double meanAnomaly = 0) {
    std::ostringstream sql;
    sql.precision(17);
    sql << "INSERT INTO EllipticalObject (id, type, name, epoch, period, semiMajorAxis, eccentricity, inclination,"
           " ascendingNode, argOfPericenter, meanAnomaly, pericenterDistance, timeOfPericenter, meanMotion, radius,"
           " fromServer, hasModel, hasTexture) VALUES ("
        << id << ", " << type << ", '" << name << "', 2451545, " << std::pow(semiMajorAxis, 1.5) << ", "
        << semiMajorAxis << ", " << eccentricity << ", 10, 80, 70, " << meanAnomaly << ", "
        << semiMajorAxis * (1 - eccentricity) << ", 2451545, " << 0.9856076686 / std::pow(semiMajorAxis, 1.5) << ", 100, "
        << (fromServer ? 1 : 0) << ", 0, 0);\n";
    return sql.str();
}

// Installs a database of the planets plus extra rows; forgets it (and the constructor's shared
// Sun) when it goes.
class RegistryDatabase {
public:
    explicit RegistryDatabase(const std::string& extraSql = {}, const std::string& planetsSql = PlanetRowsSql()) {
        const auto packaged = folder / "packaged/catalogs/objects.sqlite";
        CatalogueTest::MakeFixtureDatabase(packaged, "BEGIN;\n" + planetsSql + extraSql + "COMMIT;\n");
        ObjectsDB::SetDatabase(std::make_unique<SQLiteObjectsDB>(
            SQLiteObjectsDB::Options{folder.path().string(), packaged.string(), [] { return false; }, {}}));
    }
    ~RegistryDatabase() { ObjectsDB::SetDatabase(nullptr); }
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    CatalogueTest::TempFolder folder;
};

}  // namespace Tarq::Sky::Testing
