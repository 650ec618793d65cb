// Build-time generator of the packaged objects database: creates the schema, fills the sky
// catalogue from the public catalogues (--sky) and the meteor list (--meteors), then loads every
// row file it is given (CSV with a header line, or SQL), checks the data invariants the
// application relies on, and moves the finished file into place, so a failed build never leaves
// half a file.
//
//   objects_db_generator <output.sqlite> <schema.sql> [--sky=<folder>] [--meteors=<file>] [row files...]
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "GeneratorFiles.h"
#include "SkyCatalogue.h"

namespace {

namespace fs = std::filesystem;
using GeneratorFiles::Failure;
using GeneratorFiles::ReadFile;
using GeneratorFiles::Record;

// Runs every statement in the text, so one call serves BEGIN as well as a whole schema or row
// file; it stops at the first statement that fails. The name given in where opens the error
// message.
void Exec(sqlite3* db, const std::string& sql, const std::string& where) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before it is freed, because the buffer belongs to SQLite and has
        // to go back through sqlite3_free.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw Failure(where + ": " + message);
    }
}

// A table's column as LoadCsv needs it: number decides whether a field is parsed and may become
// NULL, or is stored as text.
struct ColumnInfo {
    std::string name;
    bool number;
};

std::vector<ColumnInfo> TableColumns(sqlite3* db, const std::string& table) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?)", -1, &s, nullptr) != SQLITE_OK)
        throw Failure(sqlite3_errmsg(db));
    sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<ColumnInfo> columns;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // Only columns declared exactly INTEGER or REAL count as numbers. Under any other
        // declaration, such as INT or NUMERIC, the fields are bound as text without a check by
        // ParseNumber.
        columns.push_back({name, type == "INTEGER" || type == "REAL"});
    }
    sqlite3_finalize(s);
    return columns;
}

// Fills one table from a CSV file. The header may list the columns in any order and leave some
// out, which then get the schema's defaults. The caller must have created the schema first, since
// both the table and its column types are looked up there.
void LoadCsv(sqlite3* db, const fs::path& path) {
    const std::string file = path.string();
    std::string table = path.filename().string();
    // The name ends at the first dot, so Location.csv and Location.extra.csv both load into
    // Location.
    table = table.substr(0, table.find('.'));
    auto columns = TableColumns(db, table);
    if (columns.empty()) throw Failure(file + ": no table " + table + " in the schema");

    auto records = GeneratorFiles::ParseCsv(ReadFile(path), file);
    if (records.empty()) throw Failure(file + ": no header line");
    const auto& header = records.front().fields;
    // Runs parallel to the header, not to the table's columns, so number[i] describes field i of
    // each record.
    std::vector<bool> number;
    std::string names, marks;
    for (const auto& h : header) {
        const ColumnInfo* found = nullptr;
        for (const auto& c : columns)
            if (c.name == h) found = &c;
        // Only names that match a column of the schema go into the SQL text below; the values
        // themselves are always bound.
        if (!found) throw Failure(file + ":1: table " + table + " has no column \"" + h + "\"");
        number.push_back(found->number);
        names += (names.empty() ? "\"" : ", \"") + h + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    // For a header of id,name in Star.csv this gives INSERT INTO "Star" ("id", "name") VALUES (?,
    // ?).
    std::string sql = "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw Failure(file + ": " + sqlite3_errmsg(db));
    // Record 0 is the header. Errors cite the record's own starting line, because a quoted field
    // may span several lines and blank lines make no record, so r can't be turned into a line
    // number.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& rec = records[r];
        std::string where = file + ":" + std::to_string(rec.line);
        if (rec.fields.size() != header.size())
            throw Failure(where + ": " + std::to_string(rec.fields.size()) + " fields, the header has " +
                          std::to_string(header.size()));
        // A reset makes the statement ready to run again but keeps the old bindings. Each field
        // must therefore be bound in every row, an empty number explicitly to NULL, or it would
        // repeat the previous row's value.
        sqlite3_reset(s);
        for (std::size_t i = 0; i < rec.fields.size(); ++i) {
            const std::string& f = rec.fields[i];
            int index = static_cast<int>(i) + 1;
            if (number[i]) {
                // An empty field is NULL in a number column but stays an empty string in a text
                // column. LoadSky differs: its Text turns empty strings into NULL.
                if (f.empty()) {
                    sqlite3_bind_null(s, index);
                    continue;
                }
                // The whole field has to be a number: "12" passes, "12 km" stops the build with
                // its line and column.
                const std::optional<double> parsed = GeneratorFiles::ParseNumber(f);
                if (!parsed) throw Failure(where + ": \"" + f + "\" is not a number (" + header[i] + ")");
                const double value = *parsed;
                // The spelling decides the storage: "42" is bound as a 64-bit integer, which keeps
                // large ids exact beyond what a double can hold, while "42.0" and "4.2e1" are
                // bound as doubles.
                bool integral = f.find_first_of(".eE") == std::string::npos;
                if (integral) sqlite3_bind_int64(s, index, std::stoll(f));
                else sqlite3_bind_double(s, index, value);
            } else {
                sqlite3_bind_text(s, index, f.c_str(), static_cast<int>(f.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) {
            // Copied before the statement is finalized, as SQLite may overwrite its error text in
            // a later call.
            std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(s);
            throw Failure(where + ": " + message);
        }
    }
    sqlite3_finalize(s);
}

// One prepared insert, run once per row with the values bound in order.
class Insert {
public:
    using Value = std::variant<std::nullptr_t, long long, double, std::string>;

    // The connection is borrowed and must outlive this object. When preparing fails SQLite leaves
    // no statement behind, so nothing leaks although the destructor doesn't run.
    Insert(sqlite3* db, const std::string& sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &_s, nullptr) != SQLITE_OK) throw Failure(sqlite3_errmsg(db));
    }
    // The inserts of LoadSky end here also when an exception passes through, so their statements
    // are gone before main closes the database.
    ~Insert() { sqlite3_finalize(_s); }
    // A copy would finalize the same statement twice.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Takes one value per question mark, in the order of the SQL. Bindings outlast the reset, so a
    // shorter list would silently reuse values of the row before. The text in what names the row
    // in an error.
    void Row(const std::vector<Value>& values, const std::string& what) {
        sqlite3_reset(_s);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const Value& v = values[i];
            if (std::holds_alternative<long long>(v)) sqlite3_bind_int64(_s, index, std::get<long long>(v));
            else if (std::holds_alternative<double>(v)) sqlite3_bind_double(_s, index, std::get<double>(v));
            else if (std::holds_alternative<std::string>(v))
                sqlite3_bind_text(_s, index, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
            else sqlite3_bind_null(_s, index);
        }
        if (sqlite3_step(_s) != SQLITE_DONE) throw Failure(what + ": " + sqlite3_errmsg(_db));
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _s = nullptr;
};

// Absent text is stored as NULL. Check relies on this for constellations: NULL <> '' isn't true,
// so an object without one isn't counted as misplaced.
Insert::Value Text(const std::string& s) { return s.empty() ? Insert::Value(nullptr) : Insert::Value(s); }
// Widens smaller integers to long long, so that they land in the variant's integer alternative and
// not in double.
Insert::Value Integer(long long v) { return v; }
Insert::Value Real(double v) { return v; }

// Writes the whole catalogue through prepared inserts, within the transaction main has opened. Ids
// are taken from the catalogue as they are, since figure lines and detail rows refer to them.
void LoadSky(sqlite3* db, const SkyCatalogue::Catalogue& sky) {
    const char* starColumns = "(id, name, magnitude, constellation, ra, dec, bv, HIP, HD)";
    Insert star(db, std::string("INSERT INTO Star ") + starColumns + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Insert named(db, std::string("INSERT INTO NamedStar ") + starColumns + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& s : sky.stars) {
        // One row serves both Star and NamedStar, which keeps id and HIP equal in the two tables,
        // as Check demands. An unset bv and an HD of 0 are stored as NULL.
        const std::vector<Insert::Value> row = {
            Integer(s.id),       Text(s.name), Real(s.magnitude),
            Text(s.constellation), Real(s.raHours), Real(s.decDeg),
            s.bv ? Real(*s.bv) : Insert::Value(nullptr), Integer(s.HIP), s.HD ? Integer(s.HD) : Insert::Value(nullptr)};
        const std::string what = "star HIP " + std::to_string(s.HIP);
        star.Row(row, what);
        if (!s.name.empty()) named.Row(row, what);
    }
    // The tag fills name, constellation and model alike. The name column is the one Check compares
    // with the constellation of stars, deep-sky objects and showers, so those must carry tags too,
    // not Latin names.
    Insert constellation(db,
                         "INSERT INTO Constellation (id, name, constellation, ra, dec, latinName, numberOfStars, "
                         "scale, imageRa, imageDec, angle, model) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)");
    // The figure image of a constellation is the packaged bundle "Constellations/<tag>" (made by
    // the star field's generator).
    for (const auto& c : sky.constellations)
        constellation.Row({Integer(c.id), Text(c.tag), Text(c.tag), Real(c.raHours), Real(c.decDeg), Text(c.latinName),
                           Integer(c.numberOfStars), Real(c.scale), Real(c.imageRaHours), Real(c.imageDecDeg),
                           Text(c.tag)},
                          "constellation " + c.tag);
    // star1 and star2 hold ids of Star rows, not Hipparcos numbers; Check rejects a line whose end
    // is missing from Star.
    Insert pair(db, "INSERT INTO StarsPair (constellationID, star1, star2) VALUES (?, ?, ?)");
    for (const auto& p : sky.pairs)
        pair.Row({Integer(p.constellationID), Integer(p.star1), Integer(p.star2)}, "figure line");
    Insert dso(db,
               "INSERT INTO DeepSpaceObject (id, name, magnitude, constellation, ra, dec, objectType, infoType, "
               "dimension, axisX, axisY, axisZ, angle) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)");
    Insert galaxy(db, "INSERT INTO DSOGalaxyInfo (id, type) VALUES (?, ?)");
    Insert globular(db, "INSERT INTO DSOGlobularInfo (id, concentrationIndex) VALUES (?, ?)");
    for (const auto& d : sky.deepSky) {
        dso.Row({Integer(d.id), Text(d.name), Real(d.magnitude), Text(d.constellation), Real(d.raHours), Real(d.decDeg),
                 Integer(d.objectType), Integer(d.infoType), Real(d.dimensionDeg)},
                d.name);
        // The detail table follows infoType: 3 adds a galaxy row, 2 a globular row, and other
        // values add none here. The detail row shares the object's id, by which Check ties the two
        // together.
        if (d.infoType == 3) galaxy.Row({Integer(d.id), Text(d.galaxyType)}, d.name);
        if (d.infoType == 2) globular.Row({Integer(d.id), Integer(d.concentrationIndex)}, d.name);
    }
    Insert meteor(db,
                  "INSERT INTO Meteor (id, name, constellation, ra, dec, speed, rating, startDay, finishDay, peakDay) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& m : sky.meteors)
        meteor.Row({Integer(m.id), Text(m.name), Text(m.constellation), Real(m.raHours), Real(m.decDeg), Real(m.speed),
                    Integer(m.rating), Integer(m.startDay), Integer(m.finishDay), Integer(m.peakDay)},
                   m.name);
}

// The first column of the query's first row, or 0 when there is no row; meant for queries that
// return a single number.
long long Count(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw Failure(sqlite3_errmsg(db));
    long long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return n;
}

// The invariants the database operations rely on; each query counts the rows that break one.
void Check(sqlite3* db) {
    // Each entry pairs the message for a broken rule with its query, where 0 means the rule holds.
    // For names A, A, B the constellation query gives 3 - 2 = 1. A planet that is its own parent
    // is a root; any other needs its parent at a smaller rowid, so a moon inserted ahead of its
    // planet can fail the build.
    const std::pair<const char*, const char*> checks[] = {
        {"a StarsPair names a star that is not in Star",
         "SELECT COUNT(*) FROM StarsPair WHERE star1 NOT IN (SELECT id FROM Star) OR star2 NOT IN (SELECT id FROM Star)"},
        {"a Location has no LocationTranslations row",
         "SELECT COUNT(*) FROM Location WHERE id NOT IN (SELECT id FROM LocationTranslations)"},
        {"a LocationTranslations row has no Location",
         "SELECT COUNT(*) FROM LocationTranslations WHERE id NOT IN (SELECT id FROM Location)"},
        {"a place has an empty name",
         "SELECT COUNT(*) FROM Location l JOIN LocationTranslations t ON t.id = l.id WHERE "
         "COALESCE(l.Name, '') = '' OR COALESCE(t.de, '') = '' OR COALESCE(t.es, '') = '' OR "
         "COALESCE(t.fr, '') = '' OR COALESCE(t.it, '') = '' OR COALESCE(t.ja, '') = '' OR "
         "COALESCE(t.ko, '') = '' OR COALESCE(t.nl, '') = '' OR COALESCE(t.ru, '') = '' OR "
         "COALESCE(t.zh_CN, '') = '' OR COALESCE(t.zh_TW, '') = '' OR COALESCE(t.pt, '') = ''"},
        {"a planet's parent is not an earlier row",
         "SELECT COUNT(*) FROM PlanetObject p WHERE p.parentID <> p.id AND NOT EXISTS "
         "(SELECT 1 FROM PlanetObject q WHERE q.id = p.parentID AND q.rowid < p.rowid)"},
        {"a DSO detail row has no DeepSpaceObject",
         "SELECT (SELECT COUNT(*) FROM DSONebulaInfo WHERE id NOT IN (SELECT id FROM DeepSpaceObject)) + "
         "(SELECT COUNT(*) FROM DSOGlobularInfo WHERE id NOT IN (SELECT id FROM DeepSpaceObject)) + "
         "(SELECT COUNT(*) FROM DSOGalaxyInfo WHERE id NOT IN (SELECT id FROM DeepSpaceObject))"},
        {"a NamedStar is not the same row of Star",
         "SELECT COUNT(*) FROM NamedStar n WHERE NOT EXISTS (SELECT 1 FROM Star s WHERE s.id = n.id AND s.HIP IS n.HIP)"},
        // (NULL NOT IN an empty list is true in SQLite: an object without a constellation is
        // allowed, and the columns are compared only where set.)
        {"a star, deep-sky object or meteor shower lies in no Constellation",
         "SELECT (SELECT COUNT(*) FROM Star WHERE constellation <> '' AND constellation NOT IN (SELECT name FROM Constellation)) + "
         "(SELECT COUNT(*) FROM DeepSpaceObject WHERE constellation <> '' AND constellation NOT IN (SELECT name FROM Constellation)) + "
         "(SELECT COUNT(*) FROM Meteor WHERE constellation <> '' AND constellation NOT IN (SELECT name FROM Constellation))"},
        {"two constellations share a name", "SELECT COUNT(*) - COUNT(DISTINCT name) FROM Constellation"},
        {"a small body is not an asteroid, a dwarf planet or a comet",
         "SELECT COUNT(*) FROM EllipticalObject WHERE type NOT IN (7, 8, 9)"},
        {"a small body has no orbit (an eccentricity below 0, no pericentre distance or a bound orbit "
         "without size or period)",
         "SELECT COUNT(*) FROM EllipticalObject WHERE NOT (eccentricity >= 0 AND pericenterDistance > 0) OR "
         "(eccentricity < 1 AND NOT (semiMajorAxis > 0 AND period > 0))"},
        {"a galaxy type is not one of the sixteen classes",
         "SELECT COUNT(*) FROM DSOGalaxyInfo WHERE type NOT IN ('S0','Sa','Sb','Sc','SBa','SBb','SBc','E0','E1',"
         "'E2','E3','E4','E5','E6','E7','Irr')"},
    };
    // The first broken rule ends the build, so later ones show up only after it is mended.
    for (const auto& [what, sql] : checks)
        if (long long n = Count(db, sql)) throw Failure("check failed: " + std::string(what) + " (" + std::to_string(n) + " rows)");
}

}  // namespace

// Returns 2 for a wrong call, 1 when the build fails and 0 when the new file is in place. On
// failure an output file from an earlier run stays as it was.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: objects_db_generator <output.sqlite> <schema.sql> [--sky=<folder>] [--meteors=<file>] "
                     "[row files...]\n";
        return 2;
    }
    const fs::path output = argv[1];
    // It lies beside the output, so the final rename stays within one folder and replaces the old
    // file in one step.
    const fs::path temporary = output.string() + ".tmp";
    std::string skyFolder, meteorFile;
    std::vector<fs::path> rowFiles;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Whatever matches neither option becomes a row file, in the order given. A misspelt
        // "--sy=data" thus gets this far and is refused later for its extension.
        if (a.rfind("--sky=", 0) == 0) skyFolder = a.substr(6);
        else if (a.rfind("--meteors=", 0) == 0) meteorFile = a.substr(10);
        else rowFiles.emplace_back(a);
    }
    // Declared outside the try block so that the handler can close it.
    sqlite3* db = nullptr;
    try {
        if (!meteorFile.empty() && skyFolder.empty()) throw Failure("--meteors needs --sky (for the boundaries)");
        fs::create_directories(output.parent_path());
        // Opening would otherwise reuse the leftover of an interrupted run, and the schema would
        // meet tables that already exist. A missing file is no error.
        fs::remove(temporary);
        if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw Failure("can't create " + temporary.string());
        // One transaction around all the loading spares SQLite a commit for every row. The schema
        // and the .sql row files run inside it, so they must not begin or commit one themselves.
        Exec(db, "BEGIN", "begin");
        Exec(db, ReadFile(argv[2]), argv[2]);
        if (!skyFolder.empty()) {
            SkyCatalogue::Catalogue sky = SkyCatalogue::ReadSky(skyFolder);
            if (!meteorFile.empty()) sky.meteors = SkyCatalogue::ReadMeteors(meteorFile, skyFolder);
            // Lines to stars fainter than the catalogue's limit are left out of the figures.
            for (const auto& v : sky.unmatchedVertices) std::cerr << "objects_db_generator: warning: " << v << "\n";
            // The sky goes in before the row files, so an SQL row file can refer to or amend its
            // rows.
            LoadSky(db, sky);
        }
        // The order on the command line is the order of loading, which matters for rows that build
        // on earlier ones, such as planets and their parents.
        for (const auto& file : rowFiles) {
            if (file.extension() == ".csv") LoadCsv(db, file);
            else if (file.extension() == ".sql") Exec(db, ReadFile(file), file.string());
            else throw Failure(file.string() + ": row files are .csv or .sql");
        }
        // Runs after all sources are loaded, because the rules span tables that different files
        // fill.
        Check(db);
        // Has to come before VACUUM, which SQLite refuses inside a transaction.
        Exec(db, "COMMIT", "commit");
        // The file ships: no free pages.
        Exec(db, "VACUUM", "vacuum");
        // Closed before the rename, so that the file is complete and no longer in use when it
        // takes its final name.
        sqlite3_close(db);
        // Keeps the handler from closing the database a second time if the rename fails.
        db = nullptr;
        fs::rename(temporary, output);
    } catch (const std::exception& e) {
        // Also reached when opening failed, since SQLite usually hands out a connection even then
        // and it has to be closed.
        if (db) sqlite3_close(db);
        std::error_code ignored;
        // The form with an error code doesn't throw, so a failed removal can't hide the error
        // reported next.
        fs::remove(temporary, ignored);
        std::cerr << "objects_db_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
