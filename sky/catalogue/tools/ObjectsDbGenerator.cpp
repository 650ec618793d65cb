// Build-time generator of the packaged objects database: creates the schema, then loads every row
// file it is given (CSV with a header line, or SQL), checks the data invariants the application
// relies on, and moves the finished file into place, so a failed build never leaves half a file.
//
//   objects_db_generator <output.sqlite> <schema.sql> [row files...]
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("can't read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Exec(sqlite3* db, const std::string& sql, const std::string& where) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw Failure(where + ": " + message);
    }
}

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
        columns.push_back({name, type == "INTEGER" || type == "REAL"});
    }
    sqlite3_finalize(s);
    return columns;
}

// Splits CSV text into records of fields (RFC 4180: quoted fields may hold commas, quotes doubled,
// line breaks). Each record remembers the line it starts on.
struct Record {
    int line;
    std::vector<std::string> fields;
};

std::vector<Record> ParseCsv(const std::string& text, const std::string& file) {
    std::vector<Record> records;
    Record current{1, {}};
    std::string field;
    bool quoted = false, fieldStarted = false, any = false;
    int line = 1;
    auto endField = [&] {
        current.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&](int nextLine) {
        if (any) {
            endField();
            records.push_back(current);
        }
        current = Record{nextLine, {}};
        field.clear();
        any = false;
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = any = true;
        } else if (c == ',') {
            any = true;
            endField();
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            ++line;
            endRecord(line);
        } else {
            field += c;
            fieldStarted = any = true;
        }
    }
    if (quoted) throw Failure(file + ":" + std::to_string(current.line) + ": unterminated quoted field");
    endRecord(line);
    return records;
}

void LoadCsv(sqlite3* db, const fs::path& path) {
    const std::string file = path.string();
    std::string table = path.filename().string();
    table = table.substr(0, table.find('.'));
    auto columns = TableColumns(db, table);
    if (columns.empty()) throw Failure(file + ": no table " + table + " in the schema");

    auto records = ParseCsv(ReadFile(path), file);
    if (records.empty()) throw Failure(file + ": no header line");
    const auto& header = records.front().fields;
    std::vector<bool> number;
    std::string names, marks;
    for (const auto& h : header) {
        const ColumnInfo* found = nullptr;
        for (const auto& c : columns)
            if (c.name == h) found = &c;
        if (!found) throw Failure(file + ":1: table " + table + " has no column \"" + h + "\"");
        number.push_back(found->number);
        names += (names.empty() ? "\"" : ", \"") + h + "\"";
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw Failure(file + ": " + sqlite3_errmsg(db));
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& rec = records[r];
        std::string where = file + ":" + std::to_string(rec.line);
        if (rec.fields.size() != header.size())
            throw Failure(where + ": " + std::to_string(rec.fields.size()) + " fields, the header has " +
                          std::to_string(header.size()));
        sqlite3_reset(s);
        for (std::size_t i = 0; i < rec.fields.size(); ++i) {
            const std::string& f = rec.fields[i];
            int index = static_cast<int>(i) + 1;
            if (number[i]) {
                if (f.empty()) {
                    sqlite3_bind_null(s, index);
                    continue;
                }
                std::size_t used = 0;
                double value = 0;
                try {
                    value = std::stod(f, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used != f.size()) throw Failure(where + ": \"" + f + "\" is not a number (" + header[i] + ")");
                bool integral = f.find_first_of(".eE") == std::string::npos;
                if (integral) sqlite3_bind_int64(s, index, std::stoll(f));
                else sqlite3_bind_double(s, index, value);
            } else {
                sqlite3_bind_text(s, index, f.c_str(), static_cast<int>(f.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) {
            std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(s);
            throw Failure(where + ": " + message);
        }
    }
    sqlite3_finalize(s);
}

long long Count(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw Failure(sqlite3_errmsg(db));
    long long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return n;
}

// The invariants the database operations rely on; each query counts the rows that break one.
void Check(sqlite3* db) {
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
        {"a galaxy type is not one of the sixteen classes",
         "SELECT COUNT(*) FROM DSOGalaxyInfo WHERE type NOT IN ('S0','Sa','Sb','Sc','SBa','SBb','SBc','E0','E1',"
         "'E2','E3','E4','E5','E6','E7','Irr')"},
    };
    for (const auto& [what, sql] : checks)
        if (long long n = Count(db, sql)) throw Failure("check failed: " + std::string(what) + " (" + std::to_string(n) + " rows)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: objects_db_generator <output.sqlite> <schema.sql> [row files...]\n";
        return 2;
    }
    const fs::path output = argv[1];
    const fs::path temporary = output.string() + ".tmp";
    sqlite3* db = nullptr;
    try {
        fs::create_directories(output.parent_path());
        fs::remove(temporary);
        if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw Failure("can't create " + temporary.string());
        Exec(db, "BEGIN", "begin");
        Exec(db, ReadFile(argv[2]), argv[2]);
        for (int i = 3; i < argc; ++i) {
            fs::path file = argv[i];
            if (file.extension() == ".csv") LoadCsv(db, file);
            else if (file.extension() == ".sql") Exec(db, ReadFile(file), file.string());
            else throw Failure(file.string() + ": row files are .csv or .sql");
        }
        Check(db);
        Exec(db, "COMMIT", "commit");
        sqlite3_close(db);
        db = nullptr;
        fs::rename(temporary, output);
    } catch (const std::exception& e) {
        if (db) sqlite3_close(db);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        std::cerr << "objects_db_generator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
