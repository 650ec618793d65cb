/*
 * Runs SQL on one SQLite handle. Execute and Each both fetch the handle, which throws once the
 * connection is closed, prepare and bind a single statement, step it to its end and turn any
 * failure into an SQLiteException. The statement is owned by a smart pointer, so it is finalized
 * on every way out, including an exception from a row handler.
 */
#include "sky/catalogue/SQLiteConnection.h"

#include <sqlite3.h>

#include <cctype>
#include <memory>

namespace Tarq::SQLite {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// SQLite keeps only the latest error per handle, so call this before any other call on db can
// replace the message.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw SQLiteException(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One statement, its placeholders bound in order. Extra statements after the first are refused:
// a text that reaches here is always one fixed statement of ours.
Statement Prepare(sqlite3* db, std::string_view query, const std::vector<Value>& args) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
    if (sqlite3_prepare_v2(db, query.data(), static_cast<int>(query.size()), &raw, &tail) != SQLITE_OK)
        Fail(db, "SQLiteConnection: can't prepare \"" + std::string(query) + "\"");
    Statement stmt(raw);
    // Blank or comment-only text prepares successfully but yields no statement.
    if (!stmt) throw SQLiteException("SQLiteConnection: empty statement");
    // "DELETE FROM Probe; " passes, while any other character after the first statement, even a
    // comment's, is refused.
    for (const char* p = tail; p && p < query.data() + query.size(); ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';')
            throw SQLiteException("SQLiteConnection: one statement at a time: \"" + std::string(query) + "\"");
    int expected = sqlite3_bind_parameter_count(raw);
    // SQLite would silently treat an unbound placeholder as NULL, so a wrong count must stop here.
    if (expected != static_cast<int>(args.size()))
        throw SQLiteException("SQLiteConnection: \"" + std::string(query) + "\" takes " + std::to_string(expected) +
                              " values, " + std::to_string(args.size()) + " given");
    for (int i = 0; i < expected; ++i) {
        // Placeholders count from 1 and args from 0. Text is bound as transient, so SQLite keeps
        // its own copy.
        const Value& v = args[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (auto n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(raw, i + 1, *n);
        else if (auto d = std::get_if<double>(&v)) rc = sqlite3_bind_double(raw, i + 1, *d);
        else if (auto s = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(raw, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(raw, i + 1);
        if (rc != SQLITE_OK) Fail(db, "SQLiteConnection: can't bind value " + std::to_string(i + 1));
    }
    return stmt;
}

Value Cell(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(s, i));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // Text is fetched before its byte count, so the count fits the converted text. It also
            // keeps embedded zero bytes; an empty blob gives a null pointer and becomes "".
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            return Value(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
        }
        default: return Value();
    }
}

}  // namespace

SQLiteConnection::SQLiteConnection(std::string databasePath, bool storeDateTimeAsTicks, bool threadSafe, bool readOnly)
    : _path(std::move(databasePath)),
      _storeDateTimeAsTicks(storeDateTimeAsTicks),
      _flags((readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) |
             (threadSafe ? SQLITE_OPEN_FULLMUTEX : 0)) {
    // A failed open usually still leaves a handle, and the destructor does not run after a
    // throwing constructor. So the message is copied first, then the handle closed.
    if (sqlite3_open_v2(_path.c_str(), &_db, _flags, nullptr) != SQLITE_OK) {
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw SQLiteException("SQLiteConnection: can't open " + _path + ": " + message);
    }
}

SQLiteConnection::~SQLiteConnection() { Close(); }

void SQLiteConnection::Close() {
    // Release waits until outstanding statements are finalized. Clearing _db makes a second Close
    // do nothing.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

sqlite3* SQLiteConnection::Handle() const {
    if (!_db) throw SQLiteException("SQLiteConnection: the connection to " + _path + " is closed");
    return _db;
}

void SQLiteConnection::SetBusyTimeout(std::chrono::milliseconds timeout) {
    _busyTimeout = timeout;
    sqlite3_busy_timeout(Handle(), static_cast<int>(timeout.count()));
}

void SQLiteConnection::BeginTransaction() { Execute("BEGIN"); }
void SQLiteConnection::Commit() { Execute("COMMIT"); }
void SQLiteConnection::Rollback() {
    // SQLite may already have rolled back by itself after an error, and a second ROLLBACK would
    // then fail.
    if (IsInTransaction()) Execute("ROLLBACK");
}
// Autocommit is off exactly while a transaction is open.
bool SQLiteConnection::IsInTransaction() const { return _db && sqlite3_get_autocommit(_db) == 0; }

int SQLiteConnection::Execute(std::string_view query, const std::vector<Value>& args) {
    sqlite3* db = Handle();
    auto stmt = Prepare(db, query, args);
    int rc;
    // Rows are discarded; stepping on to the end lets the statement take full effect.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(db, "SQLiteConnection: \"" + std::string(query) + "\" failed");
    // Meaningful after INSERT, UPDATE or DELETE; other statements leave the previous count
    // standing.
    return sqlite3_changes(db);
}

void SQLiteConnection::Each(std::string_view query, const std::vector<Value>& args, const RowHandler& onRow) {
    sqlite3* db = Handle();
    auto stmt = Prepare(db, query, args);
    int count = sqlite3_column_count(stmt.get());
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char* n = sqlite3_column_name(stmt.get(), i);
        names.emplace_back(n ? n : "");
    }
    // One buffer is refilled for each row, so a handler must copy what it wants to keep.
    std::vector<Value> values(static_cast<std::size_t>(count));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = Cell(stmt.get(), i);
        onRow(names, values);
    }
    if (rc != SQLITE_DONE) Fail(db, "SQLiteConnection: \"" + std::string(query) + "\" failed");
}

}  // namespace Tarq::SQLite
