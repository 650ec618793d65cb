#pragma once
// A table of shared objects keyed by an int id that remembers the order in which ids were first
// added: iteration follows that order, a replaced entry keeps its place, and Clear starts the order
// afresh. The registry's tables and a satellite category's members are such tables; the order is
// what the lookup by tag and the category's listing walk. Not thread-safe (main thread).
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tarq::Sky {

template <typename T>
class IdTable {
public:
    using Ptr = std::shared_ptr<T>;
    using Entry = std::pair<int, Ptr>;

    // Null when the id is absent.
    Ptr Find(int id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : _entries[it->second].second;
    }
    bool Contains(int id) const { return _index.count(id) != 0; }

    // Refuses an id that is present already (the tables built by adding treat it as an error).
    void Add(int id, Ptr value) {
        if (Contains(id))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
        Set(id, std::move(value));
    }
    // Stores under the id, replacing the object held there (which keeps its place).
    void Set(int id, Ptr value) {
        auto it = _index.find(id);
        if (it != _index.end()) {
            _entries[it->second].second = std::move(value);
            return;
        }
        _index.emplace(id, _entries.size());
        _entries.emplace_back(id, std::move(value));
    }
    // Removes the id's entry (the others keep their order); false when the id is absent.
    bool Remove(int id) {
        auto it = _index.find(id);
        if (it == _index.end()) return false;
        const std::size_t at = it->second;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        _index.erase(it);
        for (auto& [key, position] : _index)
            if (position > at) --position;
        return true;
    }
    void Clear() {
        _entries.clear();
        _index.clear();
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    typename std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    // The objects in table order.
    std::vector<Ptr> Values() const {
        std::vector<Ptr> values;
        values.reserve(_entries.size());
        for (const auto& entry : _entries) values.push_back(entry.second);
        return values;
    }

private:
    std::vector<Entry> _entries;
    std::unordered_map<int, std::size_t> _index;
};

}  // namespace Tarq::Sky
