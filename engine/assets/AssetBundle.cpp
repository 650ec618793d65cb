/*
 * Opens a bundle from a file, a package entry or memory, and loads its assets on demand. Each way
 * in fills a Bytes and hands it to Open, which checks the header and the whole index before a
 * bundle exists. LoadAsset then finds the entry, reads its bytes, checks their CRC and parses them
 * through ReadAsset, with the bundle itself as the source of the assets named inside. Loaded
 * objects are kept in _loaded until Unload, which also drops the bytes.
 */
#include "engine/assets/AssetBundle.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/ZipArchive.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr char Magic[8] = {'E', 'N', 'G', 'I', 'N', 'E', '3', 'D'};
constexpr uint64_t HeaderSize = 32;
constexpr uint64_t EntryHeaderSize = 24;

// Builds the number from its highest byte down: for the two bytes 2C 01 it takes 01 first, then 1
// << 8 | 0x2C = 300. The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended
// over the higher bits. The caller makes sure that the bytes exist.
uint64_t ReadLE(const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

// Where the bundle's bytes are: in memory, or a region of a file (a whole file, or an entry
// stored in a package), read when needed.
struct AssetBundle::Bytes {
    std::string memory;
    std::string path;  // empty: in memory
    uint64_t base = 0;
    uint64_t size = 0;

    // The bytes [offset, offset + length) of the bundle; false when they cannot all be read.
    bool Read(uint64_t offset, uint64_t length, std::string& out, std::string& error) const {
        // Compares by subtraction because offset + length could wrap around: with size 100 and
        // offset 90, a length above 10 is refused, however large. The first test keeps size -
        // offset from going below zero.
        if (offset > size || length > size - offset) {
            error = "read past the end of the bundle";
            return false;
        }
        if (path.empty()) {
            out.assign(memory, static_cast<size_t>(offset), static_cast<size_t>(length));
            return true;
        }
        // The file is opened anew for each read and no handle is kept, so it may have changed
        // since Open checked it; the count of bytes read below catches a shorter file.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot open " + path;
            return false;
        }
        out.resize(static_cast<size_t>(length));
        in.seekg(static_cast<std::streamoff>(base + offset));
        in.read(out.data(), static_cast<std::streamsize>(length));
        if (static_cast<uint64_t>(in.gcount()) != length) {
            error = path + " is cut short (it changed since the bundle was opened)";
            return false;
        }
        return true;
    }
};

// Defined here, where Bytes is complete: the unique_ptr to it needs the full type to delete it.
AssetBundle::~AssetBundle() = default;

uint32_t AssetBundle::Checksum(std::string_view bytes) {
    // With a null buffer crc32 returns its starting value, which is also the result for empty
    // input.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (size_t at = 0; at < bytes.size();) {  // zlib takes at most 4 GiB - 1 per call
        const uInt n = static_cast<uInt>(std::min<size_t>(bytes.size() - at, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), n);
        at += n;
    }
    return static_cast<uint32_t>(crc);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& pathOrAddress, std::string* error) {
    auto fail = [&](const std::string& reason) -> std::shared_ptr<AssetBundle> {
        Log::Error("AssetBundle: " + pathOrAddress + ": " + reason);
        if (error) *error = reason;
        return nullptr;
    };
    auto bytes = std::make_unique<Bytes>();
    if (pathOrAddress.starts_with("jar:file:")) {
        auto address = ZipArchive::ParseAddress(pathOrAddress);
        if (!address) return fail("not a package address");
        std::string reason;
        auto archive = ZipArchive::Open(address->archivePath, &reason);
        if (!archive) return fail(reason);
        auto entry = archive->Find(address->entry);
        if (!entry) return fail("no entry " + address->entry + " in " + address->archivePath);
        std::error_code ec;
        const uint64_t archiveSize = fs::file_size(address->archivePath, ec);
        // Reading in place needs the entry uncompressed and its whole region inside the archive
        // file. An entry that fails either test goes through the archive's own reader into memory.
        if (entry->stored && !ec && entry->dataOffset <= archiveSize && entry->size <= archiveSize - entry->dataOffset) {
            // Stored: read in place from the package.
            bytes->path = address->archivePath;
            bytes->base = entry->dataOffset;
            bytes->size = entry->size;
        } else {
            auto data = archive->Read(address->entry, &reason);
            if (!data) return fail(reason);
            bytes->memory = std::move(*data);
            bytes->size = bytes->memory.size();
        }
    } else {
        std::string path = pathOrAddress;
        if (path.starts_with("file:")) {
            path.erase(0, 5);
            if (path.starts_with("//")) path.erase(0, 2);
        }
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return fail("no such file");
        bytes->path = path;
        bytes->size = fs::file_size(path, ec);
        if (ec) return fail("cannot read the file");
    }
    std::string reason;
    auto bundle = Open(std::move(bytes), pathOrAddress, &reason);
    if (!bundle) return fail(reason);
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string data, std::string* error) {
    auto bytes = std::make_unique<Bytes>();
    // The size must be taken before the move, which leaves `data` without a dependable content.
    bytes->size = data.size();
    bytes->memory = std::move(data);
    std::string reason;
    auto bundle = Open(std::move(bytes), "", &reason);
    if (!bundle) {
        Log::Error("AssetBundle: " + reason);
        if (error) *error = reason;
    }
    return bundle;
}

// Checks in an order where each step relies on the one before: size, magic, version, place of the
// index, then its entries. The bytes are handed to the bundle at the end, so a failure at any
// point drops both. `error` is written without a null check, so callers pass a real string.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Bytes> bytes, std::string location, std::string* error) {
    auto fail = [&](std::string reason) -> std::shared_ptr<AssetBundle> {
        *error = std::move(reason);
        return nullptr;
    };
    const uint64_t total = bytes->size;
    std::string header, reason;
    if (total < HeaderSize) return fail("not an asset bundle (" + std::to_string(total) + " bytes)");
    if (!bytes->Read(0, HeaderSize, header, reason)) return fail(reason);
    if (header.compare(0, 8, std::string(Magic, 8)) != 0) return fail("not an asset bundle");
    const uint64_t version = ReadLE(header, 8, 4), count = ReadLE(header, 12, 4);
    const uint64_t indexOffset = ReadLE(header, 16, 8), indexLength = ReadLE(header, 24, 8);
    if (version != Version) return fail("bundle version " + std::to_string(version) + " is not read here");
    if (indexOffset < HeaderSize || indexOffset > total || indexLength > total - indexOffset)
        return fail("cut short: its index would end past the file's " + std::to_string(total) + " bytes");
    // The index must end exactly at the end of the file; the check above already ruled out an
    // overflowing sum.
    if (indexOffset + indexLength != total)
        return fail("damaged: " + std::to_string(total - indexOffset - indexLength) + " bytes after its index");
    // Bounds the count before memory is reserved for it: an index of 48 bytes can hold at most 2
    // entries of 24, so a count of 3 is refused here.
    if (count > indexLength / EntryHeaderSize) return fail("damaged: its index cannot hold " + std::to_string(count) + " assets");
    std::string index;
    if (!bytes->Read(indexOffset, indexLength, index, reason)) return fail(reason);

    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->_location = std::move(location);
    bundle->_entries.reserve(static_cast<size_t>(count));
    uint64_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const std::string which = "asset " + std::to_string(i) + " of the index";
        // `at` stays at or below indexLength throughout the loop, so this subtraction and the one
        // for the name cannot wrap.
        if (indexLength - at < EntryHeaderSize) return fail("damaged: " + which + " is cut short");
        const uint64_t type = ReadLE(index, static_cast<size_t>(at), 1), zero = ReadLE(index, static_cast<size_t>(at) + 1, 1);
        const uint64_t nameLength = ReadLE(index, static_cast<size_t>(at) + 2, 2);
        Entry e;
        e.crc = static_cast<uint32_t>(ReadLE(index, static_cast<size_t>(at) + 4, 4));
        e.offset = ReadLE(index, static_cast<size_t>(at) + 8, 8);
        e.length = ReadLE(index, static_cast<size_t>(at) + 16, 8);
        at += EntryHeaderSize;
        // The range is checked on the raw number, before the cast, so that an Entry holds a known
        // AssetType.
        if (type < 1 || type > static_cast<uint64_t>(AssetType::AudioClip) || zero != 0) return fail("damaged: " + which + " has an unknown type");
        e.type = static_cast<AssetType>(type);
        if (nameLength == 0 || nameLength > indexLength - at) return fail("damaged: " + which + " has no whole name");
        e.name = index.substr(static_cast<size_t>(at), static_cast<size_t>(nameLength));
        at += nameLength;
        if (e.name.find('\0') != std::string::npos) return fail("damaged: " + which + " has a NUL in its name");
        // The bytes lie between the header and the index.
        if (e.offset < HeaderSize || e.offset > indexOffset || e.length > indexOffset - e.offset)
            return fail("damaged: " + e.name + " lies outside the bundle's data");
        // The position stored is the one that push_back fills below; the entry is moved from
        // there, so both keys must be built first. A failed emplace means that this name and type
        // are already taken.
        if (!bundle->_index.emplace(Key(e.name, e.type), bundle->_entries.size()).second)
            return fail("damaged: two " + std::string(ToString(e.type)) + "s named " + e.name);
        bundle->_index.emplace(Key(e.name, std::nullopt), bundle->_entries.size());  // the first stays
        bundle->_entries.push_back(std::move(e));
    }
    // Entries that end early mean that the count and the index length disagree.
    if (at != indexLength) return fail("damaged: " + std::to_string(indexLength - at) + " bytes left over in its index");
    bundle->_bytes = std::move(bytes);
    return bundle;
}

// Puts one byte before the name: 5 for a text, so "Notes" becomes byte 5 plus "Notes", and 0 for a
// lookup by name alone. The two kinds of key cannot collide because asset types start at 1.
std::string AssetBundle::Key(std::string_view name, std::optional<AssetType> type) {
    std::string key(1, type ? static_cast<char>(*type) : '\0');
    return key.append(name);
}

// The pointer leads into _entries, which does not change once Open returns; _loaded relies on
// that, as it uses these pointers as keys.
const AssetBundle::Entry* AssetBundle::Find(std::string_view name, std::optional<AssetType> type) const {
    auto it = _index.find(Key(name, type));
    return it == _index.end() ? nullptr : &_entries[it->second];
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : _entries) names.push_back(e.name);
    return names;
}

bool AssetBundle::Contains(std::string_view name) const { return Find(name, std::nullopt) != nullptr; }

std::string AssetBundle::Describe() const { return "bundle " + (_location.empty() ? std::string("(in memory)") : _location); }

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name) {
    const Entry* e = Find(name, std::nullopt);
    // Passes on the type of the first entry of that name, so both overloads share one kept object.
    return e ? LoadAsset(name, e->type) : nullptr;
}

std::shared_ptr<Object> AssetBundle::LoadAsset(std::string_view name, AssetType type) {
    // Must come before the read below, since Unload has released _bytes.
    if (_unloaded) {
        Log::Error("AssetBundle: " + Describe() + " is unloaded; cannot load " + std::string(name));
        return nullptr;
    }
    const Entry* e = Find(name, type);
    if (e == nullptr) return nullptr;
    if (auto it = _loaded.find(e); it != _loaded.end()) return it->second;
    std::string bytes, error;
    if (!_bytes->Read(e->offset, e->length, bytes, error)) {
        Log::Error("AssetBundle: " + Describe() + ": " + e->name + ": " + error);
        return nullptr;
    }
    // Checked before parsing, so changed bytes are reported as damage and not as a malformed
    // asset.
    if (Checksum(bytes) != e->crc) {
        Log::Error("AssetBundle: " + Describe() + ": " + e->name + " is damaged (its CRC does not match)");
        return nullptr;
    }
    // Assets named inside are loaded through this same method, so they land in _loaded too and are
    // shared with direct loads.
    std::shared_ptr<Object> asset = ReadAsset(e->type, e->name, std::move(bytes), *this, &error);
    if (!asset) {
        Log::Error("AssetBundle: " + Describe() + ": " + e->name + " is not a " + ToString(e->type) + ": " + error);
        return nullptr;
    }
    // Failures are not kept: the next call reads and reports again.
    _loaded.emplace(e, asset);
    return asset;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::optional<AssetType> type,
                                                          int priority) {
    // The name is copied because the view may no longer be valid when the request runs; `self`
    // keeps the bundle alive until then.
    return AssetRequest::Queue(
        [self = shared_from_this(), name = std::string(name), type] {
            return type ? self->LoadAsset(name, *type) : self->LoadAsset(name);
        },
        priority);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    (void)unloadAllLoadedObjects;  // the same here: see the header
    // _entries and _index stay, so names can still be listed and Contains still answers.
    _unloaded = true;
    _loaded.clear();
    _bytes.reset();
}

}  // namespace Engine
