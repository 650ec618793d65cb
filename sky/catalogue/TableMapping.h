#pragma once
// How a row type maps onto its table: the table bears the type's name and each stored property a
// column of the same name. Row types declare their mapping in a free function found by argument-
// dependent lookup, `const TableMapping<Row>& TableMappingFor(const Row*)`, so the row stays a
// plain record. Column names written into SQL come only from here.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sky/catalogue/SQLiteValue.h"

namespace Tarq::SQLite {

template <typename T>
struct ColumnMap {
    std::string name;
    bool key = false;
    std::function<Value(const T&)> get;
    std::function<void(T&, const Value&)> set;
};

inline bool SameColumnName(std::string_view a, std::string_view b) {
    // SQLite compares identifiers without regard to ASCII case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

template <typename T>
class TableMapping {
public:
    explicit TableMapping(std::string table) : _table(std::move(table)) {}

    // A stored field of the record (or of a record it derives from).
    template <typename M, typename B>
        requires std::is_base_of_v<B, T>
    TableMapping& Field(std::string name, M B::*member, bool key = false) {
        _columns.push_back({std::move(name), key, [member](const T& row) { return ToValue(row.*member); },
                            [member](T& row, const Value& v) { row.*member = FromValue<M>(v); }});
        return *this;
    }

    // A stored property reached through accessors (for rows that recompute on write).
    template <typename V, typename Get, typename Set>
    TableMapping& Property(std::string name, Get get, Set set, bool key = false) {
        _columns.push_back({std::move(name), key, [get](const T& row) { return ToValue(V(get(row))); },
                            [set](T& row, const Value& v) { set(row, FromValue<V>(v)); }});
        return *this;
    }

    const std::string& table() const { return _table; }
    const std::vector<ColumnMap<T>>& columns() const { return _columns; }

    const ColumnMap<T>* Find(std::string_view name) const {
        for (const auto& c : _columns)
            if (SameColumnName(c.name, name)) return &c;
        return nullptr;
    }

    // The column of that name; a name the row type does not store is refused.
    const ColumnMap<T>& Require(std::string_view name) const {
        if (auto c = Find(name)) return *c;
        throw SQLiteException("Unknown column \"" + std::string(name) + "\" in table " + _table);
    }

    const ColumnMap<T>* KeyColumn() const {
        for (const auto& c : _columns)
            if (c.key) return &c;
        return nullptr;
    }

private:
    std::string _table;
    std::vector<ColumnMap<T>> _columns;
};

// Plain records travel by value; sky objects, which cannot be copied, in their own allocation.
template <typename T>
using RowOf = std::conditional_t<std::is_move_constructible_v<T>, T, std::unique_ptr<T>>;
// A row that may be missing: an empty optional, or a null pointer.
template <typename T>
using MaybeRowOf = std::conditional_t<std::is_move_constructible_v<T>, std::optional<T>, std::unique_ptr<T>>;

template <typename T>
const TableMapping<T>& MappingOf() {
    return TableMappingFor(static_cast<const T*>(nullptr));
}

// Fills rows of T from result rows by column name; result columns the row lacks are ignored and
// properties without a result column keep their defaults.
template <typename T>
class RowFiller {
public:
    explicit RowFiller(const TableMapping<T>& mapping) : _mapping(mapping) {}

    RowOf<T> Fill(const std::vector<std::string>& names, const std::vector<Value>& values) {
        if (_targets.size() != names.size()) {
            _targets.clear();
            for (const auto& n : names) _targets.push_back(_mapping.Find(n));
        }
        if constexpr (std::is_move_constructible_v<T>) {
            T row{};
            FillInto(row, values);
            return row;
        } else {
            auto row = std::make_unique<T>();
            FillInto(*row, values);
            return row;
        }
    }

private:
    void FillInto(T& row, const std::vector<Value>& values) {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (_targets[i]) _targets[i]->set(row, values[i]);
    }

    const TableMapping<T>& _mapping;
    std::vector<const ColumnMap<T>*> _targets;
};

inline std::string QuoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

}  // namespace Tarq::SQLite
