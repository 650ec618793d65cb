#pragma once
// A zip archive opened for reading, such as the application package. Besides reading an entry
// (decompressed and checked by libzip) it tells where an entry lies in the archive file: the
// offset of its local header and of its first data byte, and whether it is stored uncompressed,
// so that a stored entry can be read in place from the archive file itself.
//
// The offsets come from the archive's own central directory and local headers (libzip does not
// report them): the end-of-central-directory record is found at the end of the file, every
// central header gives its entry's local-header offset, and the local header's own name and
// extra-field lengths (offset 26 and 28) give the data offset. Archives in the zip64 form (over
// 4 GiB or 65535 entries) are refused. See PKWARE's APPNOTE.TXT, sections 4.3.7, 4.3.12, 4.3.16.
//
// Package addresses: "jar:file://" + archive path + "!/" + entry name (also "jar:file:" + path).
//
// Thread-safe: one archive may be read from several threads (reads are serialised).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Engine {

class ZipArchive {
public:
    struct Entry {
        std::string name;
        uint64_t size = 0;            // uncompressed bytes
        uint64_t compressedSize = 0;  // bytes in the archive
        uint64_t localHeaderOffset = 0;
        uint64_t dataOffset = 0;  // the first byte of the entry's (possibly compressed) data
        // Stored without compression nor encryption: the bytes at dataOffset are the entry.
        bool stored = false;
    };

    // A package address split into the archive's path and the entry's name; none for an
    // address that is not "jar:file:" or names no entry.
    struct Address {
        std::string archivePath;
        std::string entry;
    };
    static std::optional<Address> ParseAddress(std::string_view url);

    // None, with the reason in `error`, for a missing file or one that is no zip archive.
    static std::unique_ptr<ZipArchive> Open(const std::string& path, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return _path; }
    // Names compare exactly (case-sensitive, '/' separated, as stored).
    std::optional<Entry> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }
    std::vector<std::string> EntryNames() const;

    // The entry's bytes; none (with the reason) when it is missing or fails its check.
    std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const;
    // Hands the entry's bytes to `sink` piece by piece; the sink answers false to stop (a failure).
    bool ReadTo(std::string_view name, const std::function<bool(const char*, size_t)>& sink,
                std::string* error = nullptr) const;

private:
    ZipArchive() = default;
    std::string _path;
    std::map<std::string, Entry, std::less<>> _entries;
    zip* _zip = nullptr;
    mutable std::mutex _mutex;
};

}  // namespace Engine
