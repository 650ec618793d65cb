/*
 * Collects conditions, sort columns and paging in a value object and turns them into one SELECT
 * when a reading method is called. Column names pass through the row type's mapping and are quoted
 * into the text, while values travel apart as bound arguments, one for each question mark. Copies
 * share the connection, so a partial query can be kept and extended in several directions. The
 * connection's Table and Find templates are built on top of it at the end.
 */
#pragma once
// A query over the table of a row type, narrowed, ordered and paged by mapped column names. Each
// operation returns a new query; the statement runs when the rows are asked for, every time.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/catalogue/ISQLiteConnection.h"

namespace Tarq::SQLite {

enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

template <typename T>
class TableQuery {
public:
    explicit TableQuery(std::shared_ptr<ISQLiteConnection> connection) : _connection(std::move(connection)) {}

    // Rows whose column compares with the bound value; a column the row type lacks is refused.
    TableQuery Where(std::string_view column, Value value, Compare op = Compare::Equal) const {
        TableQuery q = *this;
        // Require throws here, before any SQL is built, and the mapping's spelling of the name is
        // stored, not the caller's. Repeated calls are joined with AND.
        q._where.push_back({Mapping().Require(column).name, op, std::move(value)});
        return q;
    }
    TableQuery OrderBy(std::string_view column) const { return Ordered(column, false); }
    TableQuery OrderByDescending(std::string_view column) const { return Ordered(column, true); }
    // A repeated call replaces the number instead of adding to it. Skip applies before Take in
    // whichever order they are called: Take(5).Skip(2) reads the third to seventh rows.
    TableQuery Skip(int n) const {
        TableQuery q = *this;
        q._skip = n;
        return q;
    }
    TableQuery Take(int n) const {
        TableQuery q = *this;
        q._take = n;
        return q;
    }
    TableQuery Clone() const { return *this; }
    TableQuery Deferred() const { return *this; }

    int Count() const {
        std::vector<Value> args;
        // The page sits inside the subquery because a LIMIT outside would act on the single row
        // that COUNT returns. With 10 matching rows, Skip(8).Take(5) counts 2.
        std::string sql = "SELECT COUNT(*) FROM (SELECT * FROM " + QuoteIdentifier(Mapping().table()) +
                          WhereClause(args) + PageClause(args) + ")";
        return _connection->ExecuteScalar<int>(sql, args);
    }

    std::vector<RowOf<T>> ToList() const {
        std::vector<Value> args;
        std::string sql = SelectText(args);
        return _connection->Query<T>(sql, args);
    }

    // Reads rows one by one while they are handed on.
    void ForEach(const std::function<void(RowOf<T>)>& onRow) const {
        std::vector<Value> args;
        std::string sql = SelectText(args);
        _connection->DeferredQuery<T>(sql, args, onRow);
    }

    // The first row, or none.
    MaybeRowOf<T> FirstOrDefault() const {
        auto rows = Take(1).ToList();
        if (rows.empty()) return MaybeRowOf<T>{};
        return MaybeRowOf<T>(std::move(rows.front()));
    }

    // The first row; a failure when there is none.
    RowOf<T> First() const {
        auto rows = Take(1).ToList();
        if (rows.empty()) throw SQLiteException("Sequence contains no elements (table " + Mapping().table() + ")");
        return std::move(rows.front());
    }

    RowOf<T> ElementAt(int index) const {
        // The index is relative to this query's own page, and the bound must be checked first
        // because Take(1) below replaces it. Skip(10).Take(5) with index 2 reads at offset 12;
        // index 5 is refused without running SQL.
        if (index < 0 || (_take && index >= *_take))
            throw SQLiteException("Index out of range (table " + Mapping().table() + ")");
        auto rows = Skip(index + _skip.value_or(0)).Take(1).ToList();
        if (rows.empty()) throw SQLiteException("Index out of range (table " + Mapping().table() + ")");
        return std::move(rows.front());
    }

private:
    struct Clause {
        std::string column;
        Compare op;
        Value value;
    };

    static const TableMapping<T>& Mapping() { return MappingOf<T>(); }

    TableQuery Ordered(std::string_view column, bool descending) const {
        TableQuery q = *this;
        // Later columns only break ties among earlier ones, so the order of calls matters.
        q._order.emplace_back(Mapping().Require(column).name, descending);
        return q;
    }

    // In SQL a comparison with NULL is not true, so rows whose column is NULL match none of these,
    // NotEqual included.
    static const char* OpText(Compare op) {
        switch (op) {
            case Compare::Equal: return " = ?";
            case Compare::NotEqual: return " <> ?";
            case Compare::Less: return " < ?";
            case Compare::LessOrEqual: return " <= ?";
            case Compare::Greater: return " > ?";
            case Compare::GreaterOrEqual: return " >= ?";
        }
        return " = ?";
    }

    std::string WhereClause(std::vector<Value>& args) const {
        std::string sql;
        for (const auto& c : _where) {
            sql += (sql.empty() ? " WHERE " : " AND ") + QuoteIdentifier(c.column) + OpText(c.op);
            args.push_back(c.value);
        }
        return sql;
    }

    std::string PageClause(std::vector<Value>& args) const {
        if (!_take && !_skip) return {};
        // SQLite takes OFFSET only after a LIMIT, and a negative limit means no limit: Skip(20)
        // alone binds -1 and 20.
        args.push_back(ToValue(_take.value_or(-1)));
        args.push_back(ToValue(_skip.value_or(0)));
        return " LIMIT ? OFFSET ?";
    }

    std::string SelectText(std::vector<Value>& args) const {
        std::string sql = "SELECT * FROM " + QuoteIdentifier(Mapping().table()) + WhereClause(args);
        for (std::size_t i = 0; i < _order.size(); ++i)
            sql += (i == 0 ? " ORDER BY " : ", ") + QuoteIdentifier(_order[i].first) + (_order[i].second ? " DESC" : "");
        // The page values go in last, since their question marks follow those of the conditions.
        return sql + PageClause(args);
    }

    std::shared_ptr<ISQLiteConnection> _connection;
    std::vector<Clause> _where;
    std::vector<std::pair<std::string, bool>> _order;
    std::optional<int> _take, _skip;
};

template <typename T>
TableQuery<T> ISQLiteConnection::Table() {
    // The connection must already be owned by a shared_ptr; the query then keeps it alive.
    return TableQuery<T>(shared_from_this());
}

template <typename T>
MaybeRowOf<T> ISQLiteConnection::Find(const Value& primaryKey) {
    const auto& m = MappingOf<T>();
    return Table<T>().Where(RequireKey(m).name, primaryKey).FirstOrDefault();
}

}  // namespace Tarq::SQLite
