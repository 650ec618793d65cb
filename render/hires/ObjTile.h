#pragma once
// A tile of a face's quadtree (pooled per layer) and the tile pool.
//
// A tile has its own material (made once per pooled tile, reused) and one texture record per
// texture type. Records are shared down the tree with reference counts: a child shows its part
// of its parent's image (the parent's texture scale and offset) until its own image arrives, and
// a finer image of its own is never replaced by a coarser one of an ancestor. The decoder's grey
// stand-in for a missing image never covers an ancestor's real picture. The last holder of
// a record hands the texture to the record's free delegate (the decoder's copy goes with it).
// Main thread.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "render/hires/ObjTextureManager.h"

namespace Tarq::Sky::HiRes {

class Obj;

class ObjTile : public ObjTextureManager::Receiver {
public:
    using FreeTextureDelegate = ObjTextureManager::FreeTextureDelegate;

    struct Texture2DWithCounter {
        TexturePtr tex;
        int counter = 0;
        int level = -1;
        // The decoder's stand-in for an image it could not give (ImageLoader::IsPlaceholder).
        bool placeholder = false;
        FreeTextureDelegate freeDelegate;
        void AddReference() { ++counter; }
        void RemoveReference();
    };
    using Record = std::shared_ptr<Texture2DWithCounter>;

    int x = -1, y = -1, level = -1;
    int tileIndex = 0;
    bool active = false;
    std::unique_ptr<Engine::Material> mat;
    std::vector<Record> texList;
    int ownTexturesCounter = 0;
    ObjTile* parentTile = nullptr;
    std::array<ObjTile*, 4> childTileList{};
    Obj* parentObj = nullptr;

    void Init(int px, int py, int plevel, Obj* pObj, ObjTile* pTile);
    void SetActive(bool val);
    std::string GetTexturePath(int texType) const override;
    bool SetLoadedTextureIfNeeded(const std::string& path, int texType, TexturePtr t,
                                  FreeTextureDelegate freeDelegate) override;
    void SetOwnTexture(TexturePtr tex, int index, FreeTextureDelegate freeDelegate);
    void UpdateTextureFromParentTile(int index);
    void UpdateChildrenTextures(int index);
    void CleanData();
    bool MaterialReady() const { return ownTexturesCounter == static_cast<int>(texList.size()); }
    std::string Description() const;

private:
    const std::string& TypeName(int index) const;
};

class ObjTileManager {
public:
    std::vector<ObjTile*> active;
    std::vector<ObjTile*> inactive;
    std::string name;
    int maxTiles = 0;  // not read: tiles are not limited

    ObjTile* Activate();
    void Deactivate(ObjTile* tile);
    size_t PooledCount() const { return _pool.size(); }

private:
    std::vector<std::unique_ptr<ObjTile>> _pool;  // owns every tile ever made
};

}  // namespace Tarq::Sky::HiRes
