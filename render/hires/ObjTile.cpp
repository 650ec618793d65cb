/*
 * Keeps each pooled tile's material bound to the best picture available while its own images load.
 * Init links a tile into the quadtree, borrows its parent's records and then requests one image
 * per texture type. A loaded image comes back through SetLoadedTextureIfNeeded and SetOwnTexture,
 * then is offered down the tree, where UpdateTextureFromParentTile and UpdateChildrenTextures call
 * each other. The tiles showing a picture share its counted record, so every tile that lets go of
 * one must drop its count. CleanData does this for a whole tile, and the manager at the end
 * recycles the tile objects.
 */
#include "render/hires/ObjTile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "render/hires/Obj.h"
#include "render/hires/ObjUtils.h"

namespace Tarq::Sky::HiRes {

using Engine::Vector2;

// The texture is moved out of the record before the delegate runs, so a record that others still
// point to is already empty and cannot hand over the same texture twice. This is why callers test
// tex as well as the record pointer.
void ObjTile::Texture2DWithCounter::RemoveReference() {
    --counter;
    if (counter == 0 && tex) {
        TexturePtr t = std::move(tex);
        tex.reset();
        if (freeDelegate) freeDelegate(std::move(t));
    }
}

const std::string& ObjTile::TypeName(int index) const { return parentObj->texTypeList[static_cast<size_t>(index)]; }

// The tile must already have its material. It must also hold no records from earlier use, because
// the list is overwritten here without dropping their counts; CleanData leaves it empty.
void ObjTile::Init(int px, int py, int plevel, Obj* pObj, ObjTile* pTile) {
    ownTexturesCounter = 0;
    if (!pObj) {
        Engine::Log::Error("Error: Initializing tile without obj is not allowed");
        return;
    }
    texList.assign(pObj->texTypeList.size(), nullptr);
    x = px;
    y = py;
    ObjUtils::XYToIndex(px, py, tileIndex);
    level = plevel;
    parentObj = pObj;
    parentTile = pTile;
    childTileList.fill(nullptr);
    if (parentTile) parentTile->childTileList[static_cast<size_t>(ObjUtils::ChildSlot(x, y))] = this;
    SetActive(true);
    mat->SetFloat("_TmpX", static_cast<float>(x));
    mat->SetFloat("_TmpY", static_cast<float>(y));
    mat->SetFloat("_TmpLevel", static_cast<float>(level));
    if (parentObj->HasColor()) mat->SetColor("_MainColor", parentObj->MainColor());
    // Scale and offset map face coordinates onto this tile's image. For x = 5 at level 3 the scale
    // is 8 and the offset -5, so the face range 5/8 to 6/8 becomes 0 to 1.
    const float scale = static_cast<float>(1 << level);
    for (const std::string& name : parentObj->texTypeList) {
        mat->SetTextureScale(name, Vector2(scale, scale));
        mat->SetTextureOffset(name, Vector2(static_cast<float>(-x), static_cast<float>(-y)));
    }
    for (int i = 0; i < static_cast<int>(texList.size()); ++i) {
        // Borrowing comes before the request, so the tile has a picture to show while its own
        // image is pending.
        if (parentTile) UpdateTextureFromParentTile(i);
        parentObj->RequestTexture(*this, i);
    }
}

void ObjTile::SetActive(bool val) {
    active = val;
    if (!val) return;
    // The climb stops at the first active ancestor, so activating costs only the inactive stretch
    // above. Deactivating leaves the ancestors as they are.
    for (ObjTile* p = parentTile; p && !p->active; p = p->parentTile) p->active = true;
}

std::string ObjTile::GetTexturePath(int texType) const {
    if (!parentObj) return {};
    return parentObj->TexturePath(TypeName(texType), level, x, y);
}

bool ObjTile::SetLoadedTextureIfNeeded(const std::string& path, int texType, TexturePtr t,
                                       FreeTextureDelegate freeDelegate) {
    // The tile may have been cleaned or reused since the request. After CleanData the empty list
    // fails the range test, and a tile that has moved builds a different path.
    if (!parentObj || texType < 0 || texType >= static_cast<int>(texList.size()) || GetTexturePath(texType) != path)
        return false;
    SetOwnTexture(std::move(t), texType, std::move(freeDelegate));
    return true;
}

void ObjTile::SetOwnTexture(TexturePtr tex, int index, FreeTextureDelegate freeDelegate) {
    Record& shown = texList[static_cast<size_t>(index)];
    const bool placeholder = ImageLoader::IsPlaceholder(*tex);
    if (placeholder && shown && shown->tex && !shown->placeholder) {
        // No image of its own at this level (the pyramid stops above it, or the file is broken):
        // the tile keeps the picture it shows (its own or its part of an ancestor's), and counts
        // as served.
        if (freeDelegate) freeDelegate(std::move(tex));
        ++ownTexturesCounter;
        return;
    }
    tex->wrapMode = Engine::TextureWrapMode::Clamp;
    tex->anisoLevel = 0;
    auto record = std::make_shared<Texture2DWithCounter>();
    record->tex = std::move(tex);
    // The one count is this tile's own; children that take the record add theirs in
    // UpdateChildrenTextures below.
    record->counter = 1;
    record->level = level;
    record->placeholder = placeholder;
    record->freeDelegate = std::move(freeDelegate);
    Record& slot = texList[static_cast<size_t>(index)];
    if (slot && slot->tex) slot->RemoveReference();
    slot = record;
    const std::string& name = TypeName(index);
    mat->SetTexture(name, record->tex.get());
    // A borrowed picture came with an ancestor's scale and offset, so the tile's own must be put
    // back. A level 2 tile that showed a level 1 image goes from scale 2 to 4.
    const float scale = static_cast<float>(1 << level);
    mat->SetTextureScale(name, Vector2(scale, scale));
    mat->SetTextureOffset(name, Vector2(static_cast<float>(-x), static_cast<float>(-y)));
    ++ownTexturesCounter;
    UpdateChildrenTextures(index);
}

void ObjTile::UpdateTextureFromParentTile(int index) {
    if (!parentTile) return;
    const size_t i = static_cast<size_t>(index);
    const Record& own = texList[i];
    const Record& inherited = parentTile->texList[i];
    if (!inherited) return;
    // A finer image stays; a stand-in of the decoder gives way to any real picture above it.
    const bool ownIsReal = own && own->tex && !own->placeholder;
    const bool inheritedIsReal = inherited->tex && !inherited->placeholder;
    // A real level 3 image stays against a level 1 record, while a level 3 placeholder yields to a
    // real level 1 image but not to another placeholder. A picture borrowed from level 1 is
    // replaced once the parent has one of level 2.
    if (own && inherited->level < own->level && (ownIsReal || !inheritedIsReal)) return;
    if (own == inherited) return;  // already the parent's record
    if (own) own->RemoveReference();
    texList[i] = inherited;
    if (!inherited->tex) return;
    inherited->AddReference();
    const std::string& name = TypeName(index);
    mat->SetTexture(name, inherited->tex.get());
    // Copied from the parent rather than computed, because the parent may itself be showing part
    // of an ancestor's image.
    mat->SetTextureScale(name, parentTile->mat->GetTextureScale(name));
    mat->SetTextureOffset(name, parentTile->mat->GetTextureOffset(name));
    UpdateChildrenTextures(index);
}

// The descent ends in a branch where a child keeps the record it has.
void ObjTile::UpdateChildrenTextures(int index) {
    for (ObjTile* child : childTileList)
        if (child) child->UpdateTextureFromParentTile(index);
}

void ObjTile::CleanData() {
    for (size_t i = 0; i < texList.size(); ++i) {
        if (texList[i]) texList[i]->RemoveReference();
        // The material stays with the pooled tile, so it must not go on pointing at a texture that
        // may just have been released.
        if (parentObj) mat->SetTexture(parentObj->texTypeList[i], nullptr);
    }
    // Needs x and y, so it runs before they are reset. The slot is cleared only if it still points
    // here, as another tile may have taken it.
    if (parentTile) {
        auto& slot = parentTile->childTileList[static_cast<size_t>(ObjUtils::ChildSlot(x, y))];
        if (slot == this) slot = nullptr;
    }
    for (ObjTile*& child : childTileList) {
        if (child && parentObj) parentObj->RemoveTileImmediately(child);
        child = nullptr;
    }
    texList.clear();
    x = y = level = -1;
    parentTile = nullptr;
}

std::string ObjTile::Description() const {
    return "( " + std::to_string(level) + "_" + std::to_string(x) + "_" + std::to_string(y) + ")";
}

// Reuses the tile that has been idle longest. A newly made one has no material yet, and the caller
// must supply it before Init.
ObjTile* ObjTileManager::Activate() {
    ObjTile* tile;
    if (inactive.empty()) {
        _pool.push_back(std::make_unique<ObjTile>());
        tile = _pool.back().get();
    } else {
        tile = inactive.front();
        inactive.erase(inactive.begin());
    }
    active.push_back(tile);
    return tile;
}

// Only moves the pointer between the lists; the tile's records and links are left alone. Call it
// once per activation, or the tile is listed as idle twice and could be handed out twice.
void ObjTileManager::Deactivate(ObjTile* tile) {
    inactive.push_back(tile);
    active.erase(std::remove(active.begin(), active.end(), tile), active.end());
}

}  // namespace Tarq::Sky::HiRes
