#pragma once
// Scratch folders and fixture databases for the catalogue tests. Fixture databases are made from
// the project's own schema, so the tests and the packaged file can never disagree on it.
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace CatalogueTest {

inline std::filesystem::path ScratchRoot() {
    const char* tmp = std::getenv("ZANDREL_TEST_TMP");
    return std::filesystem::path(tmp ? tmp : "/tmp") / "catalogue";
}

// A fresh, empty folder per call, removed when the object goes.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = ScratchRoot() / ("t" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The project's root: the test runner says where; run by hand from sky/, two folders up.
inline std::filesystem::path SourceRoot() {
    const char* root = std::getenv("ZANDREL_SOURCE_DIR");
    return root ? std::filesystem::path(root) : std::filesystem::path("..");
}

// A fixture file of this folder, wherever the test runs from.
inline std::filesystem::path Testdata(const std::string& name) {
    return SourceRoot() / "sky" / "catalogue" / "testdata" / name;
}

inline std::filesystem::path SchemaPath() {
#ifdef ZANDREL_OBJECTS_SCHEMA
    return ZANDREL_OBJECTS_SCHEMA;
#endif
    return SourceRoot() / "data" / "catalogs" / "schema.sql";
}

// Creates a database at path from the project's schema plus extra SQL (the fixture's rows).
inline void MakeFixtureDatabase(const std::filesystem::path& path, const std::string& rowsSql = {}) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("can't create fixture");
    std::string schema = ReadText(SchemaPath());
    if (schema.empty()) throw std::runtime_error("no schema at " + SchemaPath().string());
    std::string sql = schema + "\n" + rowsSql;
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

}  // namespace CatalogueTest
