// Build tool: makes the packaged news store's seed from its schema file.
//   news_seed_generator <output.sqlite> <schema.sql>
// The database is written beside the output and moved over it, so that a failed run leaves no
// half-made seed.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.sqlite> <schema.sql>\n", argv[0]);
        return 2;
    }
    const fs::path output = argv[1];
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "news_seed_generator: can't read %s\n", argv[2]);
        return 1;
    }
    std::stringstream schema;
    schema << in.rdbuf();
    std::error_code ec;
    fs::create_directories(output.parent_path(), ec);
    const fs::path temporary = output.string() + ".tmp";
    fs::remove(temporary, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.string().c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "news_seed_generator: can't create %s\n", temporary.string().c_str());
        sqlite3_close(db);
        return 1;
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "news_seed_generator: %s\n", error ? error : "schema failed");
        sqlite3_free(error);
        sqlite3_close(db);
        fs::remove(temporary, ec);
        return 1;
    }
    sqlite3_close(db);
    fs::rename(temporary, output, ec);
    if (ec) {
        std::fprintf(stderr, "news_seed_generator: can't write %s\n", output.string().c_str());
        return 1;
    }
    return 0;
}
