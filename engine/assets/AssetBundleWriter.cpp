/*
 * Gathers named, typed assets in memory and lays them out as one bundle: a 32-byte header, the
 * assets' bytes back to back, then an index that says where each one lies. Textures, meshes and
 * the files of a folder all pass through Add, which keeps the rules on names and duplicates that
 * ToBytes relies on. Nothing reaches the disk before WriteTo, which builds the bytes anew on each
 * call.
 */
#include "engine/assets/AssetBundleWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/MeshFile.h"
#include "engine/assets/TextureFile.h"
#include "engine/core/JsonText.h"
#include "engine/platform/AtomicFile.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Low byte first whatever the host's byte order: 0x0102 in 2 bytes gives 02 01. Bits above the
// given width are dropped, and bytes may be 8 at most.
void PutLE(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

bool AssetBundleWriter::Add(std::string name, AssetType type, std::string bytes, std::string* error) {
    // The upper bound is the largest length that the index's 2-byte name field can hold.
    if (name.empty() || name.size() > 65535 || name.find('\0') != std::string::npos)
        return Fail(error, "an asset's name is 1 to 65535 bytes without NUL");
    // The name is copied into the set, so it is still whole for the message and for the move
    // below. A duplicate stores nothing.
    if (!_names.emplace(type, name).second) return Fail(error, std::string("a second ") + ToString(type) + " named " + name);
    _assets.push_back({std::move(name), type, std::move(bytes)});
    return true;
}

bool AssetBundleWriter::AddTexture(std::string name, const Texture2D& texture, std::string* error) {
    if (!texture.isReadable()) return Fail(error, "the texture's pixels are no longer readable");
    return Add(std::move(name), AssetType::Texture, TextureFile::WriteRaw(texture), error);
}

bool AssetBundleWriter::AddMesh(std::string name, const Mesh& mesh, std::string* error) {
    return Add(std::move(name), AssetType::Mesh, MeshFile::ToJson(mesh).dump(), error);
}

bool AssetBundleWriter::AddFolder(const std::string& folder, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Fail(error, "no folder " + folder);
    std::vector<fs::path> files;
    // The error_code forms do not throw: a failed step sets ec, which ends the loop and is
    // reported below.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) return Fail(error, "cannot list " + folder + ": " + ec.message());
    std::sort(files.begin(), files.end());  // the same bundle from the same folder
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, folder, ec).generic_string();
        const std::optional<AssetType> type = AssetTypeOfFile(relative);
        if (!type) continue;
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) return Fail(error, "cannot read " + file.string());
        if ((*type == AssetType::Mesh || *type == AssetType::Material || *type == AssetType::Template) &&
            !JsonText::IsValid(bytes))
            return Fail(error, file.string() + " is not JSON");
        // Two files of one type that differ only in their extension get the same name here, and
        // Add refuses the second.
        const std::string name = relative.substr(0, relative.rfind('.'));
        // Files added before a failure stay in the writer.
        if (!Add(name, *type, std::move(bytes), error)) return false;
    }
    return true;
}

std::string AssetBundleWriter::ToBytes() const {
    std::string out = "ENGINE3D";
    PutLE(out, AssetBundle::Version, 4);
    PutLE(out, _assets.size(), 4);
    const size_t indexAt = out.size();
    PutLE(out, 0, 8);  // the index's offset and length, known at the end
    PutLE(out, 0, 8);
    std::string index;
    for (const auto& a : _assets) {
        PutLE(index, static_cast<uint64_t>(a.type), 1);
        PutLE(index, 0, 1);
        PutLE(index, a.name.size(), 2);
        PutLE(index, AssetBundle::Checksum(a.bytes), 4);
        // Taken before the asset's bytes are appended, so this is the offset from the bundle's
        // start; the first asset lies at 32 (8 + 4 + 4 + 8 + 8).
        PutLE(index, out.size(), 8);
        PutLE(index, a.bytes.size(), 8);
        index += a.name;
        out += a.bytes;
    }
    // With a single asset named "A" of 5 bytes, the index starts at 37 and is 25 long: 24 bytes of
    // fixed fields and the name.
    std::string where;
    PutLE(where, out.size(), 8);
    PutLE(where, index.size(), 8);
    // Swaps 16 bytes for 16, so the asset offsets already in the index stay right.
    out.replace(indexAt, where.size(), where);
    out += index;
    return out;
}

bool AssetBundleWriter::WriteTo(const std::string& path, std::string* error) const {
    return AtomicFile::Write(path, ToBytes(), error);
}

}  // namespace Engine
