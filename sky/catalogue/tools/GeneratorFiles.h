#pragma once
// File and CSV helpers shared by the build-time generators of the objects database.
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace GeneratorFiles {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("can't read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole text as a number, or none (also for an empty text or one with anything after the number).
inline std::optional<double> ParseNumber(const std::string& text) {
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used == 0 || used != text.size()) return std::nullopt;
    return v;
}

// One CSV record with the line it starts on.
struct Record {
    int line;
    std::vector<std::string> fields;
};

// Splits CSV text into records of fields (RFC 4180: quoted fields may hold commas, quotes doubled,
// line breaks).
inline std::vector<Record> ParseCsv(const std::string& text, const std::string& file) {
    std::vector<Record> records;
    Record current{1, {}};
    std::string field;
    bool quoted = false, fieldStarted = false, any = false;
    int line = 1;
    auto endField = [&] {
        current.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&](int nextLine) {
        if (any) {
            endField();
            records.push_back(current);
        }
        current = Record{nextLine, {}};
        field.clear();
        any = false;
        fieldStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = any = true;
        } else if (c == ',') {
            any = true;
            endField();
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            ++line;
            endRecord(line);
        } else {
            field += c;
            fieldStarted = any = true;
        }
    }
    if (quoted) throw Failure(file + ":" + std::to_string(current.line) + ": unterminated quoted field");
    endRecord(line);
    return records;
}

// A field as CSV writes it: quoted when it holds a comma, a quote or a line break.
inline std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace GeneratorFiles
