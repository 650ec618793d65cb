#pragma once
// The connection of the SQLite facade. Implementations give the few primitives (run a statement,
// read its rows, transactions); the typed operations on top (Query, Table, InsertOrReplace,
// Delete, Find) are built here once from the row types' mappings, so every implementation binds
// its values the same way and writes only mapped column names into SQL.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sky/catalogue/SQLiteValue.h"
#include "sky/catalogue/TableMapping.h"

namespace Tarq::SQLite {

template <typename T>
class TableQuery;

// Connections are shared (the factory makes them so): a table query keeps its connection alive,
// and a query used after Close fails with "the connection ... is closed".
class ISQLiteConnection : public std::enable_shared_from_this<ISQLiteConnection> {
public:
    using RowHandler = std::function<void(const std::vector<std::string>& names, const std::vector<Value>& values)>;

    virtual ~ISQLiteConnection() = default;

    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool IsInTransaction() const = 0;
    virtual std::chrono::milliseconds BusyTimeout() const = 0;
    virtual void SetBusyTimeout(std::chrono::milliseconds timeout) = 0;
    virtual void Close() = 0;
    virtual const std::string& DatabasePath() const = 0;
    virtual bool StoreDateTimeAsTicks() const = 0;

    // Runs one statement with its "?" placeholders bound to args in order; the count of rows
    // changed.
    virtual int Execute(std::string_view query, const std::vector<Value>& args = {}) = 0;
    // Runs one statement and hands each result row to onRow while it is read.
    virtual void Each(std::string_view query, const std::vector<Value>& args, const RowHandler& onRow) = 0;

    // Runs action between BEGIN and COMMIT; any failure rolls everything back and is rethrown.
    // A COMMIT that fails (a deferred constraint, a busy file) leaves SQLite's transaction open,
    // so it is rolled back too rather than left to swallow the connection's later statements.
    void RunInTransaction(const std::function<void()>& action) {
        BeginTransaction();
        try {
            action();
            Commit();
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // The first cell of the first row, or NULL when there is no row.
    Value ExecuteScalarValue(std::string_view query, const std::vector<Value>& args = {}) {
        Value result;
        bool first = true;
        Each(query, args, [&](const std::vector<std::string>&, const std::vector<Value>& values) {
            if (first && !values.empty()) result = values[0];
            first = false;
        });
        return result;
    }

    template <typename V>
    V ExecuteScalar(std::string_view query, const std::vector<Value>& args = {}) {
        return FromValue<V>(ExecuteScalarValue(query, args));
    }

    // The rows of a statement, each filled as T by column name.
    template <typename T>
    std::vector<RowOf<T>> Query(std::string_view query, const std::vector<Value>& args = {}) {
        std::vector<RowOf<T>> rows;
        RowFiller<T> filler(MappingOf<T>());
        Each(query, args, [&](const std::vector<std::string>& names, const std::vector<Value>& values) {
            rows.push_back(filler.Fill(names, values));
        });
        return rows;
    }

    // The same, read while enumerated: each row reaches onRow as soon as it is read.
    template <typename T>
    void DeferredQuery(std::string_view query, const std::vector<Value>& args,
                       const std::function<void(RowOf<T>)>& onRow) {
        RowFiller<T> filler(MappingOf<T>());
        Each(query, args, [&](const std::vector<std::string>& names, const std::vector<Value>& values) {
            onRow(filler.Fill(names, values));
        });
    }

    template <typename T>
    TableQuery<T> Table();

    template <typename T>
    int Insert(const T& row) {
        return WriteRow(row, "INSERT INTO ");
    }

    // Writes every stored column of the row in one statement.
    template <typename T>
    int InsertOrReplace(const T& row) {
        return WriteRow(row, "INSERT OR REPLACE INTO ");
    }

    template <typename T>
    int Update(const T& row) {
        const auto& m = MappingOf<T>();
        const auto& key = RequireKey(m);
        std::string sql = "UPDATE " + QuoteIdentifier(m.table()) + " SET ";
        std::vector<Value> args;
        bool first = true;
        for (const auto& c : m.columns()) {
            if (&c == &key) continue;
            sql += (first ? "" : ", ") + QuoteIdentifier(c.name) + " = ?";
            args.push_back(c.get(row));
            first = false;
        }
        sql += " WHERE " + QuoteIdentifier(key.name) + " = ?";
        args.push_back(key.get(row));
        return Execute(sql, args);
    }

    // Deletes by the column that carries the key mark.
    template <typename T>
    int Delete(const T& row) {
        const auto& m = MappingOf<T>();
        return DeleteByKey<T>(RequireKey(m).get(row));
    }

    template <typename T>
    int DeleteByKey(const Value& primaryKey) {
        const auto& m = MappingOf<T>();
        return Execute("DELETE FROM " + QuoteIdentifier(m.table()) + " WHERE " + QuoteIdentifier(RequireKey(m).name) +
                           " = ?",
                       {primaryKey});
    }

    template <typename T>
    int DeleteAll() {
        return Execute("DELETE FROM " + QuoteIdentifier(MappingOf<T>().table()));
    }

    template <typename T>
    MaybeRowOf<T> Find(const Value& primaryKey);

    template <typename T>
    RowOf<T> Get(const Value& primaryKey) {
        auto row = Find<T>(primaryKey);
        if (!row) throw SQLiteException("No row with that key in table " + MappingOf<T>().table());
        if constexpr (std::is_move_constructible_v<T>) return std::move(*row);
        else return row;
    }

private:
    template <typename T>
    static const ColumnMap<T>& RequireKey(const TableMapping<T>& m) {
        if (auto key = m.KeyColumn()) return *key;
        throw SQLiteException("Table " + m.table() + " has no key column");
    }

    template <typename T>
    int WriteRow(const T& row, const std::string& verb) {
        const auto& m = MappingOf<T>();
        std::string names, marks;
        std::vector<Value> args;
        for (const auto& c : m.columns()) {
            names += (names.empty() ? "" : ", ") + QuoteIdentifier(c.name);
            marks += marks.empty() ? "?" : ", ?";
            args.push_back(c.get(row));
        }
        return Execute(verb + QuoteIdentifier(m.table()) + " (" + names + ") VALUES (" + marks + ")", args);
    }
};

}  // namespace Tarq::SQLite

#include "sky/catalogue/TableQuery.h"
