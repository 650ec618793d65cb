#pragma once
// Asset bundles: our container of typed assets by name, in files with the extension ".engine3d".
//
// The file (integers little-endian):
//   offset  size  field
//        0     8  "ENGINE3D"
//        8     4  version, 1
//       12     4  number of assets
//       16     8  offset of the index
//       24     8  length of the index; the index ends the file
//       32        the assets' bytes, one after the other
//   index: per asset, in the order written:
//        0     1  type (AssetType: 1 texture, 2 mesh, 3 material, 4 template, 5 text)
//        1     1  0
//        2     2  length of the name
//        4     4  CRC-32 of the asset's bytes (zlib's)
//        8     8  offset of the asset's bytes
//       16     8  their length
//       24        the name, UTF-8, not empty, no NUL
// Each asset's bytes are those of the file its type names in the packaged resources folder
// (Resources.h): a PNG, JPEG or raw texture (TextureFile.h), a mesh, material or template file,
// or the text. Names are unique per type; the assets a material or template of a bundle names
// come from the same bundle.
//
// Every size and offset is checked against the file's length when the bundle opens (a file that
// is not a bundle, or is cut short, is refused with the reason); an asset's CRC when it is read.
// A bundle is opened from a path, a "file://" address or a "jar:file://<package>!/<entry>"
// address (an entry stored uncompressed is read in place from the package, a compressed one is
// inflated into memory), or from bytes (a downloaded bundle). A loaded asset is kept and given
// again until Unload. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRequest.h"

namespace Engine {

class AssetBundle : public AssetSource, public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr const char* Extension = ".engine3d";
    static constexpr uint32_t Version = 1;

    struct Entry {
        AssetType type;
        std::string name;
        uint32_t crc = 0;
        uint64_t offset = 0;
        uint64_t length = 0;
    };

    // Null with the reason in `error` (also logged) for a missing file or one that is no bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& pathOrAddress, std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string* error = nullptr);
    ~AssetBundle() override;
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Where it was opened from ("" for bytes).
    const std::string& location() const { return _location; }
    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    // The asset of that name (of that type, or the first of any type in the index); null when
    // the bundle has none, or when its bytes are damaged or not the asset (with an error).
    std::shared_ptr<Object> LoadAsset(std::string_view name);
    std::shared_ptr<Object> LoadAsset(std::string_view name, AssetType type) override;
    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, AssetTypeOf<T>()));
    }
    // The same on a later frame (AssetRequest.h); the request keeps the bundle open until it ran.
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view name, std::optional<AssetType> type = std::nullopt,
                                                 int priority = 0);

    // Closes the bundle: no more loads, and it forgets the assets it gave. With or without
    // unloadAllLoadedObjects, those assets stay valid for whoever still holds them (ownership
    // is shared: nothing is destroyed under a holder); callers that count their holders unload
    // a bundle when none is left.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return _unloaded; }

    // The CRC-32 of an asset's bytes, as the index holds it (zlib's).
    static uint32_t Checksum(std::string_view bytes);

    // "bundle <location>", for messages.
    std::string Describe() const override;

private:
    struct Bytes;
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Bytes> bytes, std::string location, std::string* error);
    const Entry* Find(std::string_view name, std::optional<AssetType> type) const;
    // The index key of a name of a type, or of any type (the first in the index).
    static std::string Key(std::string_view name, std::optional<AssetType> type);

    std::string _location;
    std::unique_ptr<Bytes> _bytes;
    std::vector<Entry> _entries;
    // Positions in _entries by Key: a bundle may name 100,000 assets, so no search runs along it.
    std::unordered_map<std::string, size_t> _index;
    std::unordered_map<const Entry*, std::shared_ptr<Object>> _loaded;
    bool _unloaded = false;
};

}  // namespace Engine
