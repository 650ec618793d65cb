#pragma once
// A table of unique keys with one text each, read from and written to the ".strings" format:
//   "key" = "value";
// with // and /* */ comments and white space between statements. Entries keep the order in
// which their keys were first added.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/IStringReader.h"

namespace Tarq {

enum class StringListToken : int32_t {
    Invalid = 0,
    Eof = 1,
    String = 2,
    Semicolon = 3,
    Identity = 4,
    CommentLine = 5,
    CommentMultiline = 6,
};

class StringList {
public:
    using Entry = std::pair<std::string, std::string>;
    using const_iterator = std::vector<Entry>::const_iterator;

    StringList() = default;

    size_t Count() const { return _items.size(); }
    const std::vector<Entry>& Items() const { return _items; }
    // The value of a key; a missing key throws std::out_of_range.
    const std::string& Item(std::string_view key) const;
    bool Contains(std::string_view key) const;
    bool TryGetValue(std::string_view key, std::string& value) const;
    const std::string* Find(std::string_view key) const;
    std::vector<std::string> GetKeys() const;
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    // Adds a new key; an existing key's value is replaced only by a non-empty value.
    void Add(std::string key, std::string value);
    bool Remove(std::string_view key);
    void Clear();

    // The value with the writer's escapes applied (empty for a missing key).
    std::string GetSecureStringValue(std::string_view key) const;

    // Parse a whole text; format errors throw std::runtime_error with the reader's message and
    // nothing of the partial table is returned. A null stream throws std::invalid_argument("reader").
    static StringList Read(std::string_view text);
    static StringList Read(std::istream* reader);
    static StringList Read(IStringReader& reader);

    // Append every entry as "key" = "value";CRLF. A null output throws std::invalid_argument("output").
    void Write(std::string* output) const;
    void Write(std::ostream* output) const;
    std::string ToString() const;

    // Skips white space and reads one token; a string token leaves the reader on its opening quote.
    static StringListToken ReadNextToken(IStringReader& reader);

private:
    std::vector<Entry> _items;
    std::unordered_map<std::string, size_t> _index;
};

}  // namespace Tarq
