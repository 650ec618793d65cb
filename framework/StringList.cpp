/*
 * Keeps a table of unique keys in the order they were first added and converts it to and from
 * quoted statements. Entries sit in a vector and a hash index maps a key to its position there, so
 * a change to one must be matched in the other. The text and stream overloads of Read create a
 * reader for the third, which pulls tokens, tracks the statement being built and adds an entry
 * when its semicolon arrives. In the other direction, one Write overload builds the text, and the
 * stream overload and ToString reuse it.
 */
#include "framework/StringList.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include "framework/StringHelper.h"

namespace Tarq {

namespace {

std::string Utf8(char32_t c) {
    std::string s;
    StringHelper::AppendUtf8(s, c);
    return s;
}

std::string Position(int line, int column) {
    return "(" + std::to_string(line) + ":" + std::to_string(column) + ")";
}

// Never returning lets the switch cases in Read that end in this call go without a break, and lets
// ReadNextToken end without a return value.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

}  // namespace

const std::string& StringList::Item(std::string_view key) const {
    const std::string* value = Find(key);
    if (value == nullptr) throw std::out_of_range("The given key '" + std::string(key) + "' was not present");
    return *value;
}

// The pointer leads into the entry vector, so it must not be kept across Add, Remove or Clear,
// which can move or destroy the entries.
const std::string* StringList::Find(std::string_view key) const {
    auto it = _index.find(std::string(key));
    return it == _index.end() ? nullptr : &_items[it->second].second;
}

bool StringList::Contains(std::string_view key) const { return Find(key) != nullptr; }

bool StringList::TryGetValue(std::string_view key, std::string& value) const {
    const std::string* found = Find(key);
    if (found == nullptr) {
        value.clear();
        return false;
    }
    value = *found;
    return true;
}

std::vector<std::string> StringList::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(_items.size());
    for (const auto& [k, v] : _items) keys.push_back(k);
    return keys;
}

void StringList::Add(std::string key, std::string value) {
    auto it = _index.find(key);
    if (it != _index.end()) {
        if (!value.empty()) _items[it->second].second = std::move(value);
        return;
    }
    // The index takes its copy of the key first, because the next line moves the key away; the
    // size before the append is the new entry's position.
    _index.emplace(key, _items.size());
    _items.emplace_back(std::move(key), std::move(value));
}

bool StringList::Remove(std::string_view key) {
    auto it = _index.find(std::string(key));
    if (it == _index.end()) return false;
    size_t at = it->second;
    _index.erase(it);
    _items.erase(_items.begin() + static_cast<long>(at));
    // Entries behind the removed one moved down by one, so their positions must follow: removing a
    // from a=0, b=1, c=2 leaves b=0, c=1. This makes a removal linear in the table's size.
    for (auto& [k, i] : _index)
        if (i > at) --i;
    return true;
}

void StringList::Clear() {
    _items.clear();
    _index.clear();
}

std::string StringList::GetSecureStringValue(std::string_view key) const {
    const std::string* value = Find(key);
    return value == nullptr ? std::string() : StringHelper::GetSecureString(*value);
}

StringListToken StringList::ReadNextToken(IStringReader& reader) {
    if (!StringHelper::ReadWhiteChars(reader)) return StringListToken::Eof;
    char32_t c = reader.CurrentChar();
    switch (c) {
        case U'"': return StringListToken::String;
        case U'=': return StringListToken::Identity;
        case U';': return StringListToken::Semicolon;
        case U'/': break;
        default: return StringListToken::Invalid;
    }
    // Taken before the next read so that an error points at the slash: "  /x" reports (0:2), not
    // the place of the x.
    int line = reader.Line();
    int column = reader.LineOffset();
    char32_t next = reader.ReadNext();
    if (!reader.IsEof() && next == U'/') {
        while (true) {
            char32_t d = reader.ReadNext();
            if (reader.IsEof() || d == U'\r' || d == U'\n') return StringListToken::CommentLine;
        }
    }
    if (!reader.IsEof() && next == U'*') {
        bool star = false;  // the opening "*" never closes the comment
        while (true) {
            char32_t d = reader.ReadNext();
            if (reader.IsEof()) return StringListToken::CommentMultiline;
            if (star && d == U'/') return StringListToken::CommentMultiline;
            star = d == U'*';
        }
    }
    Fail("Invalid comment token at " + Position(line, column));
}

StringList StringList::Read(std::string_view text) {
    auto reader = StringHelper::CreateReader(text);
    return Read(*reader);
}

StringList StringList::Read(std::istream* stream) {
    auto reader = StringHelper::CreateReader(stream);
    return Read(*reader);
}

StringList StringList::Read(IStringReader& reader) {
    StringList table;
    if (reader.IsEmpty()) return table;
    std::optional<std::string> key;
    std::optional<std::string> value;
    bool identity = false;
    std::string buffer;
    std::string digits;
    while (true) {
        StringListToken token = ReadNextToken(reader);
        int line = reader.Line();
        int column = reader.LineOffset();
        switch (token) {
            case StringListToken::Invalid: Fail("Invalid token found at " + Position(line, column));
            case StringListToken::CommentLine:
            case StringListToken::CommentMultiline: break;
            case StringListToken::String: {
                // Both stay set until a semicolon, so this catches a further string after a
                // complete pair, as in "k" = "v" "w";.
                if (key && value) Fail("Invalid definition found at: " + Position(line, column));
                int lastLine = 0;
                int lastOffset = 0;
                buffer.clear();
                // Only the opening quote has been read so far. Passing false lets a string run
                // over several lines.
                auto status = StringHelper::ReadStringChars(reader, buffer, digits, false, lastLine, lastOffset);
                switch (status) {
                    case StringHelperStatusCode::Success: break;
                    case StringHelperStatusCode::UnexpectedEoF:
                        Fail("Unexpected end of file while reading a string: \"" + buffer + "\"");
                    case StringHelperStatusCode::UnexpectedNewLine:
                        Fail("Unexpected new line character in the middle of a string: \"" + buffer + "\"");
                    case StringHelperStatusCode::UnknownEscapedChar:
                        Fail("Unknown escape combination: " + Utf8(reader.CurrentChar()) + " at line " +
                             std::to_string(reader.Line() + 1));
                    case StringHelperStatusCode::TooShortEscapedChar:
                        Fail("Invalid escape definition of Unicode character: " + Utf8(reader.CurrentChar()));
                    case StringHelperStatusCode::TooLongEscapedChar:
                        Fail("Too long Unicode number definition: " + digits);
                }
                // Once the = has been seen a key exists, so this string is the value; testing key
                // first would turn every value into a missing-operator error.
                if (identity) {
                    value = buffer;
                } else if (key) {
                    Fail("Missing identity operator");
                } else {
                    key = buffer;
                }
                break;
            }
            case StringListToken::Identity:
                if (identity) Fail("Double identity operator found");
                if (!key || key->empty()) Fail("Empty assignment found");
                identity = true;
                break;
            case StringListToken::Semicolon:
                if (!key || key->empty()) break;
                if (identity && value) {
                    table.Add(std::move(*key), std::move(*value));
                    // Moving the contents out leaves both optionals engaged, so without the resets
                    // the next string would fail the check for a complete pair.
                    key.reset();
                    value.reset();
                    identity = false;
                } else if (identity) {
                    Fail("Incomplete definition at: " + Position(line, column));
                } else {
                    Fail("Single text without valid assignment found: \"" + *key + "\"");
                }
                break;
            case StringListToken::Eof:
                // The flag is cleared only by a semicolon, so "k" = "v" without the final one
                // fails here although its value was read.
                if (identity) Fail("Missing value for key at the end of the file");
                if (key && !key->empty()) Fail("Missing definition for key at the of the file");
                return table;
        }
    }
}

void StringList::Write(std::string* output) const {
    if (output == nullptr) throw std::invalid_argument("output");
    for (const auto& [k, v] : _items) {
        output->push_back('"');
        // Keys are escaped like values; a bare quote in either would end the string early when the
        // text is read back.
        output->append(StringHelper::GetSecureString(k));
        output->append("\" = \"");
        output->append(StringHelper::GetSecureString(v));
        output->append("\";\r\n");
    }
}

void StringList::Write(std::ostream* output) const {
    if (output == nullptr) throw std::invalid_argument("output");
    std::string text;
    Write(&text);
    *output << text;
}

std::string StringList::ToString() const {
    std::string text;
    Write(&text);
    return text;
}

}  // namespace Tarq
