#pragma once
// The facade's connection over the real SQLite library.
#include <chrono>
#include <string>

#include "sky/catalogue/ISQLiteConnection.h"

struct sqlite3;

namespace Tarq::SQLite {

class SQLiteConnection final : public ISQLiteConnection {
public:
    // Opens databasePath read-write, creating it when absent; threadSafe adds the full mutex.
    // readOnly opens an existing file for reading only: every write fails.
    SQLiteConnection(std::string databasePath, bool storeDateTimeAsTicks, bool threadSafe, bool readOnly = false);
    ~SQLiteConnection() override;
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;

    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool IsInTransaction() const override;
    std::chrono::milliseconds BusyTimeout() const override { return _busyTimeout; }
    void SetBusyTimeout(std::chrono::milliseconds timeout) override;
    void Close() override;
    const std::string& DatabasePath() const override { return _path; }
    bool StoreDateTimeAsTicks() const override { return _storeDateTimeAsTicks; }

    int Execute(std::string_view query, const std::vector<Value>& args = {}) override;
    void Each(std::string_view query, const std::vector<Value>& args, const RowHandler& onRow) override;

    // The open flags handed to SQLite (read-write 2, create 4, full mutex 0x10000).
    int OpenFlags() const { return _flags; }

private:
    sqlite3* Handle() const;

    std::string _path;
    bool _storeDateTimeAsTicks;
    int _flags;
    sqlite3* _db = nullptr;
    std::chrono::milliseconds _busyTimeout{0};
};

}  // namespace Tarq::SQLite
