/*
 * Opens a zip archive twice over: its own parser indexes where each entry lies, and a libzip
 * handle on the same file delivers the contents. Open builds the index first and the handle
 * second, and hands out an archive only when both succeed. The index does not change after that,
 * so lookups need no lock, while ReadTo serialises its use of the one handle. Failures come back
 * as false, null or an empty optional, with a reason for callers that passed an error string.
 */
#include "engine/platform/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <fstream>

namespace Engine {
namespace {

// The signatures as little-endian numbers: the local one stands in the file as the bytes 50 4B 03
// 04.
constexpr uint32_t EndSignature = 0x06054b50;
constexpr uint32_t CentralSignature = 0x02014b50;
constexpr uint32_t LocalSignature = 0x04034b50;
// These sizes cover only the fixed part of each record; names, extra fields and comments of
// varying length follow it.
constexpr size_t EndSize = 22;
constexpr size_t CentralSize = 46;
constexpr size_t LocalSize = 30;

// Assembled byte by byte, so neither alignment nor the host's byte order matters: the bytes 34 12
// give 0x1234.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

bool ReadAt(std::ifstream& in, uint64_t offset, unsigned char* out, size_t size) {
    // A short read leaves the stream in a failed state, in which later reads would fail too, so
    // the state is cleared first. The count of bytes read then decides: anything short of the full
    // size is a failure.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == size;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads the central directory into `entries`; false with a reason for anything malformed.
bool ReadDirectory(const std::string& path, std::map<std::string, ZipArchive::Entry, std::less<>>& entries,
                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    // An archive without entries is just the end record, so nothing shorter can be one. The check
    // also keeps the subtraction in the search below from wrapping.
    if (fileSize < EndSize) {
        error = path + " is not a zip archive";
        return false;
    }
    // The end record sits in the last 22 bytes plus at most a 65535-byte comment.
    const uint64_t tailSize = std::min<uint64_t>(fileSize, EndSize + 0xFFFF);
    std::vector<unsigned char> tail(tailSize);
    if (!ReadAt(in, fileSize - tailSize, tail.data(), tail.size())) {
        error = "cannot read " + path;
        return false;
    }
    const unsigned char* end = nullptr;
    // Searches backwards from the last place where a whole record fits. The index is decremented
    // before the body runs: with a tail of 100 bytes the first look is at 78 and the last at 0.
    for (size_t i = tail.size() - EndSize + 1; i-- > 0;)
        if (U32(&tail[i]) == EndSignature) {
            end = &tail[i];
            break;
        }
    if (!end) {
        error = path + " is not a zip archive";
        return false;
    }
    const uint16_t count = U16(end + 10);
    const uint32_t directorySize = U32(end + 12);
    const uint32_t directoryOffset = U32(end + 16);
    // A field with all bits set is the zip64 sign that the real value is kept elsewhere. Refusing
    // it also keeps the 16-bit loop counter below from wrapping.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        error = path + " is a zip64 archive, which is not supported";
        return false;
    }
    // Added in 64 bits, since two 32-bit values could wrap and slip under the file size.
    if (static_cast<uint64_t>(directoryOffset) + directorySize > fileSize) {
        error = path + " has a damaged central directory";
        return false;
    }
    std::vector<unsigned char> directory(directorySize);
    if (!ReadAt(in, directoryOffset, directory.data(), directory.size())) {
        error = "cannot read " + path;
        return false;
    }
    size_t at = 0;
    for (uint16_t n = 0; n < count; ++n) {
        // The length is tested first, so the signature is not read past the end of the buffer.
        if (at + CentralSize > directory.size() || U32(&directory[at]) != CentralSignature) {
            error = path + " has a damaged central directory";
            return false;
        }
        const unsigned char* h = &directory[at];
        const uint16_t flags = U16(h + 8), method = U16(h + 10);
        const uint16_t nameLength = U16(h + 28), extraLength = U16(h + 30), commentLength = U16(h + 32);
        // Only the name is read here, so only it is checked. Extra field and comment may carry the
        // position past the end, which the check at the top of the next round catches.
        if (at + CentralSize + nameLength > directory.size()) {
            error = path + " has a damaged central directory";
            return false;
        }
        ZipArchive::Entry e;
        e.name.assign(reinterpret_cast<const char*>(h + CentralSize), nameLength);
        e.compressedSize = U32(h + 20);
        e.size = U32(h + 24);
        e.localHeaderOffset = U32(h + 42);
        // Bit 0 of the flags marks encryption; such an entry cannot be used in place even when it
        // is uncompressed.
        e.stored = method == 0 && (flags & 1) == 0;
        if (e.compressedSize == 0xFFFFFFFF || e.size == 0xFFFFFFFF || e.localHeaderOffset == 0xFFFFFFFF) {
            error = path + " is a zip64 archive, which is not supported";
            return false;
        }
        unsigned char local[LocalSize];
        if (!ReadAt(in, e.localHeaderOffset, local, LocalSize) || U32(local) != LocalSignature) {
            error = path + " has a damaged local header for " + e.name;
            return false;
        }
        // The local extra field may differ from the central one: only the local lengths place the data.
        e.dataOffset = e.localHeaderOffset + LocalSize + U16(local + 26) + U16(local + 28);
        // A local header at 100 with a 10-byte name and 2 extra bytes puts the data at 100 + 30 +
        // 10 + 2 = 142. All of the data must end within the file.
        if (e.dataOffset + e.compressedSize > fileSize) {
            error = path + " is truncated in " + e.name;
            return false;
        }
        // For a repeated name the first entry stays and later ones are ignored.
        entries.emplace(e.name, e);
        at += CentralSize + nameLength + extraLength + commentLength;
    }
    return true;
}

}  // namespace

std::optional<ZipArchive::Address> ZipArchive::ParseAddress(std::string_view url) {
    constexpr std::string_view scheme = "jar:file:";
    if (!url.starts_with(scheme)) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    // Turns "///data/app.apk" into "/data/app.apk"; the form with a single slash already is the
    // path.
    if (rest.starts_with("//")) rest.remove_prefix(2);
    const size_t bang = rest.find("!/");
    // Refuses a missing mark, an empty archive path and an empty entry name. The first mark
    // counts, so a later "!/" belongs to the entry's name.
    if (bang == std::string_view::npos || bang == 0 || bang + 2 >= rest.size()) return std::nullopt;
    return Address{std::string(rest.substr(0, bang)), std::string(rest.substr(bang + 2))};
}

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path, std::string* error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->_path = path;
    std::string reason;
    if (!ReadDirectory(path, archive->_entries, reason)) {
        SetError(error, reason);
        return nullptr;
    }
    int code = 0;
    archive->_zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive->_zip) {
        // The message belongs to the error object, so it is copied into the string before the
        // object is released.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        SetError(error, "cannot open " + path + ": " + zip_error_strerror(&e));
        zip_error_fini(&e);
        return nullptr;
    }
    return archive;
}

ZipArchive::~ZipArchive() {
    // Closes the handle without writing anything. It is null when Open failed before or at
    // zip_open.
    if (_zip) zip_discard(_zip);
}

std::optional<ZipArchive::Entry> ZipArchive::Find(std::string_view name) const {
    auto it = _entries.find(name);
    if (it == _entries.end()) return std::nullopt;
    // A copy, which stays valid after the archive is gone.
    return it->second;
}

std::vector<std::string> ZipArchive::EntryNames() const {
    std::vector<std::string> names;
    // The map's order, sorted by bytes, not the order within the archive.
    for (const auto& [name, entry] : _entries) names.push_back(name);
    return names;
}

bool ZipArchive::ReadTo(std::string_view name, const std::function<bool(const char*, size_t)>& sink,
                        std::string* error) const {
    if (!_entries.contains(name)) {
        SetError(error, "no entry " + std::string(name) + " in " + _path);
        return false;
    }
    // Held until the last piece is delivered, so the sink must not read from this same archive:
    // the mutex is not recursive.
    std::lock_guard lock(_mutex);
    const std::string key(name);
    // Compares raw name bytes, as the index does, without converting encodings.
    const zip_int64_t index = zip_name_locate(_zip, key.c_str(), ZIP_FL_ENC_RAW);
    zip_file_t* file = index < 0 ? nullptr : zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        SetError(error, "cannot open " + key + " in " + _path + ": " + zip_strerror(_zip));
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        // libzip reports a checksum mismatch only when it reaches the end of the data, so the sink
        // may already have received pieces of an entry that fails.
        if (n < 0) {
            SetError(error, "cannot read " + key + " in " + _path + ": " + zip_file_strerror(file));
            ok = false;
            break;
        }
        // The end of the entry. An empty one arrives here at once: the sink is not called and the
        // read succeeds.
        if (n == 0) break;
        if (!sink(buffer, static_cast<size_t>(n))) {
            SetError(error, "reading " + key + " was stopped");
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    return ok;
}

// Gathers the pieces in memory and drops them all if the read fails, so a caller gets the whole
// entry or none of it.
std::optional<std::string> ZipArchive::Read(std::string_view name, std::string* error) const {
    std::string bytes;
    if (!ReadTo(name, [&](const char* data, size_t size) { bytes.append(data, size); return true; }, error))
        return std::nullopt;
    return bytes;
}

}  // namespace Engine
