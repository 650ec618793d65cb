/*
 * Chooses the resolution variant of a sprite's material and texture, hands both to a MeshRenderer
 * and builds the mesh that shows them. The setters either apply a change at once or only raise a
 * dirty flag, which OnLayout works off later, material before texture. OnLayout then rebuilds the
 * mesh if the control's or the texture's size changed, and only recolours it if just the colour
 * did. UpdateMesh has to come before UpdateColors, which takes its number of colours from the
 * finished vertices. The variant lookups write their scale to uvScale, which the texture
 * coordinates of all the meshes are multiplied by.
 */
#include "ui/text/SpriteBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture2D.h"
#include "ui/core/InterfaceShaders.h"

namespace Tarq::Interface {
namespace {

// Compared with squared lengths and distances, so it stands for a difference of about 0.00001.
constexpr float Tiny = 1e-10f;

float SquaredDifference(Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

float SquaredDifference(Engine::Color a, Engine::Color b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
}

// The length check comes first because size() - 2 would wrap around for a shorter name.
bool EndsWithAt1(const std::string& name) { return name.size() >= 2 && name.compare(name.size() - 2, 2, "@1") == 0; }

}  // namespace

std::string SpriteBase::ScaleSuffix(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(s));
    return text;
}

// Tries the exact scale first, then climbs from 1 in halves. With pixel scale 2 and only @1 and @3
// present, @2 fails, @1 becomes the candidate, @3 replaces it and ends the search, and scale is 3.
// With only @1 and @1.5 the loop runs out below 4 and returns @1.5. An empty prefix returns before
// scale is written.
template <typename T>
std::shared_ptr<T> SpriteBase::AppropriateResource(const std::string& prefix, const std::string& folder,
                                                   float pixelScale, float& scale) {
    if (prefix.empty()) return nullptr;
    if constexpr (std::is_same_v<T, Engine::Material>) InterfaceShaders::Register();
    auto load = [&](float s) { return Engine::Resources::Load<T>(folder + "/" + prefix + "@" + ScaleSuffix(s)); };
    if (auto exact = load(pixelScale)) {
        scale = pixelScale;
        return exact;
    }
    // A lookup that finds nothing leaves 1 here, which suits a caller that falls back to its @1
    // asset.
    scale = 1;
    if (2 * pixelScale <= 1) return nullptr;
    std::shared_ptr<T> candidate;
    // Halves are exact in a float, so the suffixes come out as "1", "1.5", "2" without rounding
    // errors.
    for (float s = 1; s < 2 * pixelScale; s += 0.5f) {
        auto found = load(s);
        if (!found) continue;
        scale = s;
        candidate = std::move(found);
        // The scales rise, so the first hit at or above the pixel scale is also the smallest such
        // variant.
        if (s >= pixelScale) break;
    }
    return candidate;
}

// The template's body is visible only in this source file, so other sources can link just the
// types instantiated here, Texture and Material. A further type needs its own line.
template std::shared_ptr<Engine::Texture> SpriteBase::AppropriateResource<Engine::Texture>(const std::string&,
                                                                                          const std::string&, float,
                                                                                          float&);
template std::shared_ptr<Engine::Material> SpriteBase::AppropriateResource<Engine::Material>(const std::string&,
                                                                                            const std::string&, float,
                                                                                            float&);

// Swaps an "@1" asset for a sharper variant on screens with a pixel scale above 1. In all other
// cases, and when no variant is found, the caller gets its own asset back, so a null result means
// that origin was null. The early returns do not write scale.
template <typename T>
std::shared_ptr<T> SpriteBase::AppropriateAsset(std::shared_ptr<T> origin, const std::string& folder, float pixelScale,
                                                float& scale) {
    if (!origin || origin->name.empty() || pixelScale <= 1 || origin->name.size() < 2) return origin;
    if (!EndsWithAt1(origin->name)) return origin;
    // Assets loaded from the resources are named by their path: the variant is looked up by
    // the file's own name.
    const size_t slash = origin->name.rfind('/');
    // "Textures/Interface/button@1" becomes "button@1" here, and the next line cuts the last two
    // characters, so the lookup starts from "button".
    const std::string base = slash == std::string::npos ? origin->name : origin->name.substr(slash + 1);
    auto found = AppropriateResource<T>(base.substr(0, base.size() - 2), folder, pixelScale, scale);
    return found ? found : origin;
}

std::shared_ptr<Engine::Material> SpriteBase::AppropriateInterfaceMaterial(std::shared_ptr<Engine::Material> origin,
                                                                          float pixelScale, float& scale) {
    return AppropriateAsset(std::move(origin), InterfaceMaterials, pixelScale, scale);
}

std::shared_ptr<Engine::Texture> SpriteBase::AppropriateInterfaceTexture(std::shared_ptr<Engine::Texture> origin,
                                                                        float pixelScale, float& scale) {
    return AppropriateAsset(std::move(origin), InterfaceTextures, pixelScale, scale);
}

bool SpriteBase::Deferred(std::optional<bool> sync) const {
    if (sync) return !*sync;
    return relativeScale == as_parent;
}

bool SpriteBase::SetMaterial(std::shared_ptr<Engine::Material> m, std::optional<bool> sync) {
    material = std::move(m);
    if (sync && *sync) {
        SetMaterialSync(material);
        return true;
    }
    if (!Deferred(sync)) return SetMaterialSync(material);
    // A new material does not carry the sprite's texture, so the texture has to be applied again
    // after it.
    textureDirty = true;
    materialDirty = true;
    return false;
}

// Returns true only if the texture is on the renderer when the call ends; false means put off as
// well as failed. Sharing the material stops here in either case, even when the texture itself
// waits for the layout.
bool SpriteBase::SetTexture(std::shared_ptr<Engine::Texture> texture, std::optional<bool> sync) {
    sharedMaterialAvailable = false;
    optionalTexture = std::move(texture);
    CheckMesh();
    if (sync && *sync) return SetTextureSync(optionalTexture);
    if (!Deferred(sync)) return SetTextureSync(optionalTexture);
    textureDirty = true;
    return false;
}

bool SpriteBase::SetTexture(const std::string& folder, const std::string& name) {
    sharedMaterialAvailable = false;
    CheckMesh();
    if (relativeScale != as_parent) return SetTextureSync(folder, name);
    textureName = name;
    textureFolder = folder;
    // OnLayout looks a name up only while optionalTexture is empty, so a texture left from before
    // would hide the new name.
    optionalTexture = nullptr;
    textureDirty = true;
    return false;
}

// Returns false when there is no material to apply. It then leaves materialDirty as it was, so a
// change that was put off is tried again at the next layout.
bool SpriteBase::SetMaterialSync(std::shared_ptr<Engine::Material> m) {
    CheckMesh();
    auto chosen = AppropriateInterfaceMaterial(std::move(m), PixelScale(), uvScale);
    if (!chosen) return false;
    // With no texture there is nothing to put on the new material. If the flag stayed up, OnLayout
    // would call SetTextureSync with null, which fails each time and also ends the sharing of the
    // material.
    if (!optionalTexture) textureDirty = false;
    // The renderer is handed a plain pointer, so this member holds the reference.
    _appliedMaterial = chosen;
    meshRenderer->SetSharedMaterial(chosen.get());
    // A renderer that has had a texture set draws its own copy, so the texture stays its own.
    if (!sharedMaterialAvailable) meshRenderer->material();
    materialDirty = false;
    UpdateMesh();
    UpdateColors();
    return true;
}

// Writes to the renderer's own copy of the material, so other sprites that share the original keep
// their texture.
void SpriteBase::ApplyMainTexture(Engine::Texture* texture) {
    Engine::Material* own = meshRenderer->material();
    if (own) own->SetMainTexture(texture);
}

bool SpriteBase::SetTextureSync(std::shared_ptr<Engine::Texture> texture) {
    sharedMaterialAvailable = false;
    CheckMesh();
    // A texture can arrive before the material has been applied. It needs a material to sit on, so
    // the sprite's own is installed first.
    if (!meshRenderer->sharedMaterial() && material) {
        auto chosen = AppropriateInterfaceMaterial(material, PixelScale(), uvScale);
        if (chosen) {
            _appliedMaterial = chosen;
            meshRenderer->SetSharedMaterial(chosen.get());
        }
    }
    if (!meshRenderer->sharedMaterial() || !texture) return false;
    // When this lookup writes uvScale it replaces the value from the material lookup above, so the
    // texture coordinates follow the texture that is drawn.
    auto chosen = AppropriateInterfaceTexture(std::move(texture), PixelScale(), uvScale);
    if (!chosen) return false;
    _appliedTexture = chosen;
    ApplyMainTexture(chosen.get());
    UpdateMesh();
    UpdateColors();
    return true;
}

bool SpriteBase::SetTextureSync(const std::string& folder, const std::string& name) {
    sharedMaterialAvailable = false;
    CheckMesh();
    if (!meshRenderer->sharedMaterial() && material) {
        _appliedMaterial = material;
        meshRenderer->SetSharedMaterial(material.get());
    }
    if (!meshRenderer->sharedMaterial()) return false;
    // The result is kept in optionalTexture, so later layouts use it without looking the name up
    // again; a failed lookup leaves it null.
    optionalTexture = AppropriateResource<Engine::Texture>(name, folder, PixelScale(), uvScale);
    if (!optionalTexture) return false;
    _appliedTexture = optionalTexture;
    ApplyMainTexture(optionalTexture.get());
    UpdateMesh();
    UpdateColors();
    return true;
}

// Copies the rectangle and the design size, but not uvScale, which belongs to the variant each
// sprite has loaded itself.
void SpriteBase::CopyUV(const SpriteBase* sprite) {
    if (!sprite) return;
    uv_left = sprite->uv_left;
    uv_top = sprite->uv_top;
    uv_width = sprite->uv_width;
    uv_height = sprite->uv_height;
    uv_size = sprite->uv_size;
    UpdateMesh();
}

// Null until CheckMesh has found or added the renderer. While the material is shared this returns
// the shared one, so writing to it would reach every user of that material.
Engine::Material* SpriteBase::ActualMaterial() {
    if (!meshRenderer) return nullptr;
    return sharedMaterialAvailable ? meshRenderer->sharedMaterial() : meshRenderer->material();
}

// With uv_size set, the result is the design size times the variant's scale: 64 by 64 with an @2
// texture gives 128 by 128. Without it, the size of the material's main texture is taken as it is.
// If there is no such texture either, the result is zero, which Sprite and Sprite9 take as a sign
// not to build a mesh.
Engine::Vector2 SpriteBase::ScaledUVSize() {
    if (uv_size.x * uv_size.x + uv_size.y * uv_size.y < Tiny) {
        Engine::Material* m = ActualMaterial();
        if (m && m->HasProperty("_MainTex"))
            if (Engine::Texture* t = m->mainTexture())
                return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    }
    return uv_size * uvScale;
}

std::shared_ptr<Engine::Texture> SpriteBase::OptionalTexture() {
    if (optionalTexture) return optionalTexture;
    if (!textureName.empty() && !textureFolder.empty()) {
        // This lookup only answers a question, so its scale is dropped and uvScale keeps the value
        // for the texture being drawn.
        float ignored = 1;
        return AppropriateResource<Engine::Texture>(textureName, textureFolder, PixelScale(), ignored);
    }
    return nullptr;
}

Engine::Texture* SpriteBase::RealTex() {
    if (auto t = OptionalTexture()) {
        // The caller gets a plain pointer and t ends with this block, so the member keeps the
        // texture alive.
        _appliedTexture = t;
        return t.get();
    }
    if (meshRenderer && meshRenderer->sharedMaterial()) return ActualMaterial()->mainTexture();
    return nullptr;
}

Engine::Color SpriteBase::ColorWithFinalAlpha() const {
    Engine::Color c = color;
    c.a *= finalAlpha;
    return c;
}

// A delegate replaces the whole colour: finalAlpha is then not applied unless the delegate does so
// itself.
Engine::Color SpriteBase::FinalColorNow() const {
    return GetSpriteFinalColorDelegate ? GetSpriteFinalColorDelegate() : ColorWithFinalAlpha();
}

void SpriteBase::UpdateColors() {
    // Set before the mesh is checked, so a mesh built later starts with the right colour.
    finalColor = FinalColorNow();
    Engine::Mesh* mesh = MeshOrNull();
    if (!mesh) return;
    mesh->colors = std::vector<Engine::Color>(static_cast<size_t>(mesh->vertexCount()), finalColor);
}

// Looks for each component on the game object before adding one, and can be called any number of
// times. The setters call it first because they use meshRenderer without a check.
void SpriteBase::CheckMesh() {
    if (!meshFilter) {
        meshFilter = gameObject().GetComponent<Engine::MeshFilter>();
        if (!meshFilter) meshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
    }
    meshFilter->mesh();
    if (!meshRenderer) {
        meshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
        if (!meshRenderer) meshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
    }
}

Engine::Mesh* SpriteBase::MeshOrNull() { return meshFilter ? &meshFilter->mesh() : nullptr; }

// Texture coordinates run upwards while the rectangles are measured downwards, hence the 1 minus.
// For x = 16 and y = 0 with uvScale 2 and a scaled size of 128, the result is (0.25, 1). Neither
// side of scaledSize may be zero.
Engine::Vector2 SpriteBase::UV(float x, float y, Engine::Vector2 scaledSize) const {
    return {uvScale * x / scaledSize.x, 1 - uvScale * y / scaledSize.y};
}

void SpriteBase::Awake() {
    // The material goes first, since a texture applied at once needs one to be written to.
    if (material) SetMaterial(material);
    // Folder and name count only as a pair, so half a pair is cleared.
    if (textureFolder.empty() || textureName.empty()) {
        textureFolder.clear();
        textureName.clear();
    }
    if (optionalTexture) SetTexture(optionalTexture);
}

void SpriteBase::OnLayout() {
    if (!optionalTexture && !textureName.empty() && !textureFolder.empty()) {
        textureDirty = true;
        optionalTexture = AppropriateResource<Engine::Texture>(textureName, textureFolder, PixelScale(), uvScale);
    }
    // The material has to come before the texture: applying it gives the renderer a new material,
    // and a texture set earlier would be lost with the old one.
    if (materialDirty && SetMaterialSync(material)) materialDirty = false;
    if (textureDirty && SetTextureSync(optionalTexture)) textureDirty = false;
    const Engine::Vector2 s = ScaledUVSize();
    // Both sizes matter. The control may keep its size while the texture changes to one of another
    // size, and then the texture coordinates are out of date.
    if (SquaredDifference(size(), prevWorldSize) < Tiny && SquaredDifference(s, prevBaseSize) < Tiny) {
        if (SquaredDifference(FinalColorNow(), finalColor) >= Tiny) UpdateColors();
        return;
    }
    // Stored only when the mesh is rebuilt, so many tiny changes add up against the last built
    // size instead of slipping through one by one.
    prevWorldSize = size();
    prevBaseSize = s;
    UpdateMesh();
    UpdateColors();
}

void Sprite::UpdateMesh() {
    const Engine::Vector2 ab = ScaledUVSize();
    if (ab.x == 0 || ab.y == 0 || !meshFilter) return;
    const Engine::Vector2 wh = size();
    Engine::Mesh& mesh = meshFilter->mesh();
    const float w = wh.x / 2, h = wh.y / 2;
    mesh.Clear();
    // Bottom left, top left, bottom right, top right. The two triangles below share the edge from
    // 1 to 2 and run the same way round; the texture coordinates must keep this order.
    mesh.vertices = {{-w, -h, 0}, {-w, h, 0}, {w, -h, 0}, {w, h, 0}};
    mesh.uv = {UV(uv_left, uv_top + uv_height, ab), UV(uv_left, uv_top, ab), UV(uv_left + uv_width, uv_top + uv_height, ab),
               UV(uv_left + uv_width, uv_top, ab)};
    mesh.colors = std::vector<Engine::Color>(4, finalColor);
    mesh.triangles = {0, 1, 2, 2, 1, 3};
    mesh.RecalculateBounds();
}

// Corners are numbered column by column from the bottom, four to a column, so i + 1 is the one
// above and i + 4 the one to the right. Nine cells of two triangles make 54 indices. The centre
// cell, which starts at 5, comes last. The table is built on first use and shared by all sprites.
const std::vector<int>& Sprite9::triangles() {
    static const std::vector<int> table = [] {
        std::vector<int> t;
        for (int i : {0, 1, 2, 4, 6, 8, 9, 10, 5}) t.insert(t.end(), {i, i + 1, i + 4, i + 4, i + 1, i + 5});
        return t;
    }();
    return table;
}

void Sprite9::UpdateMesh() {
    const Engine::Vector2 ab = ScaledUVSize();
    if (ab.x == 0 || ab.y == 0) {
        Engine::Log::Info("sprite9:" + gameObject().name() + " zero size texture");
        return;
    }
    if (!meshFilter) return;
    const Engine::Vector2 wh = size();
    const float p = PixelScale();
    // Borders are scaled to pixels here but stay in design pixels in us. For a width of 200,
    // borders of 10 and a pixel scale of 2, the lines are at -100, -80, 80 and 100, while the
    // texture is split 10 from each side.
    const float xs[4] = {-wh.x / 2, -wh.x / 2 + BorderLeft * p, wh.x / 2 - BorderRight * p, wh.x / 2};
    const float ys[4] = {-wh.y / 2, -wh.y / 2 + BorderBottom * p, wh.y / 2 - BorderTop * p, wh.y / 2};
    const float us[4] = {uv_left, uv_left + BorderLeft, uv_left + uv_width - BorderRight, uv_left + uv_width};
    // ys rises from the bottom edge while texture rows are counted from the top, so this list
    // starts at the lower end of the rectangle.
    const float vs[4] = {uv_top + uv_height, uv_top + uv_height - BorderBottom, uv_top + BorderTop, uv_top};
    Engine::Mesh& mesh = meshFilter->mesh();
    // 54 indices mean that the mesh already has this grid, and its triangles can stay. Any other
    // mesh is cleared first, because its old triangles might point past the 16 new vertices.
    if (mesh.triangles.size() != 54) mesh.Clear();
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            vertices.emplace_back(xs[c], ys[r], 0);
            uv.push_back(UV(us[c], vs[r], ab));
        }
    mesh.vertices = std::move(vertices);
    mesh.uv = std::move(uv);
    mesh.colors = std::vector<Engine::Color>(16, finalColor);
    if (mesh.triangles.size() != 54) mesh.triangles = triangles();
    mesh.RecalculateBounds();
}

// The same numbering as in Sprite9 with six corners to a column: 25 cells of six indices make 150.
// The first cell is 0, 1, 7 and 0, 7, 6.
const std::vector<int>& MaskedSprite::maskedTriangles() {
    static const std::vector<int> table = [] {
        std::vector<int> t;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                const int i = c * 6 + r;
                t.insert(t.end(), {i, i + 1, i + 7, i, i + 7, i + 6});
            }
        return t;
    }();
    return table;
}

Engine::Vector2 MaskedSprite::ScaledUVMaskSize() {
    if (mask_uv_size.x * mask_uv_size.x + mask_uv_size.y * mask_uv_size.y < Tiny) {
        Engine::Material* m = ActualMaterial();
        if (m && m->HasProperty("_MaskTex"))
            if (Engine::Texture* t = m->GetTexture("_MaskTex"))
                return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    }
    // The mask shares uvScale with the picture, so a mask with a set design size has to be present
    // at the same scale as the picture.
    return mask_uv_size * uvScale;
}

// Uses the masked grid only if the material has a "_MaskTex" property, and plain nine slices
// otherwise. The two grids differ in their number of indices, so a change of material between them
// clears the mesh.
void MaskedSprite::UpdateMesh() {
    if (!meshRenderer || !meshRenderer->sharedMaterial()) return;
    Engine::Material* m = ActualMaterial();
    if (m && m->HasProperty("_MaskTex")) {
        if (meshFilter && meshFilter->mesh().triangles.size() != 150) meshFilter->mesh().Clear();
        UpdateMasked();
    } else {
        Sprite9::UpdateMesh();
    }
}

namespace {

// One side's split points of a masked sprite: sprite border m, mask border k.
struct Side {
    float inner;        // min(k, m)
    float outer;        // max(k, m)
    float pictureAt;    // picture offset at the outer split
    float maskAt;       // mask offset at the outer split
};

// Between the two borders one texture is still in its fixed border while the other already
// stretches. With m = 10, k = 20, a picture centre of 44, a size of 108 and picture borders of 20
// in all, the centre covers 88 points at a ratio of 0.5. So pictureAt is 10 + 10 * 0.5 = 15 and
// maskAt stays 20. Equal borders give two splits at the same place, a slice of no width.
Side SplitSide(float m, float k, float pictureStretch, float maskStretch, float sizePt, float pictureBorders,
               float maskBorders) {
    // If the borders leave no room, the ratio is 0: this avoids a division by zero and holds the
    // split at the border.
    auto ratio = [](float stretch, float free) { return free > 0 ? stretch / free : 0.0f; };
    Side s{std::min(k, m), std::max(k, m), m, k};
    // The outer split lies in the other texture's stretched centre: interpolate there.
    if (k > m) s.pictureAt = m + (k - m) * ratio(pictureStretch, sizePt - pictureBorders);
    else s.maskAt = k + (m - k) * ratio(maskStretch, sizePt - maskBorders);
    return s;
}

}  // namespace

void MaskedSprite::UpdateMasked() {
    const Engine::Vector2 ab = ScaledUVSize();
    const Engine::Vector2 fg = ScaledUVMaskSize();
    if (!meshFilter || ab.x == 0 || ab.y == 0 || fg.x == 0 || fg.y == 0) return;
    const Engine::Vector2 wh = size();
    // Borders are given in points, so SplitSide needs the size in points too, while the vertices
    // use the size in pixels.
    const Engine::Vector2 pt = size(true);
    const float p = PixelScale();
    const float pictureW = uv_width - BorderLeft - BorderRight, pictureH = uv_height - BorderTop - BorderBottom;
    const float maskW = mask_uv_width - MaskBorderLeft - MaskBorderRight;
    const float maskH = mask_uv_height - MaskBorderTop - MaskBorderBottom;
    const Side l = SplitSide(BorderLeft, MaskBorderLeft, pictureW, maskW, pt.x, BorderLeft + BorderRight,
                             MaskBorderLeft + MaskBorderRight);
    const Side r = SplitSide(BorderRight, MaskBorderRight, pictureW, maskW, pt.x, BorderLeft + BorderRight,
                             MaskBorderLeft + MaskBorderRight);
    const Side b = SplitSide(BorderBottom, MaskBorderBottom, pictureH, maskH, pt.y, BorderTop + BorderBottom,
                             MaskBorderTop + MaskBorderBottom);
    const Side t = SplitSide(BorderTop, MaskBorderTop, pictureH, maskH, pt.y, BorderTop + BorderBottom,
                             MaskBorderTop + MaskBorderBottom);
    // Each side has two splits, which with the edges makes six lines. On the right the outer split
    // comes first, because it lies further from the edge and xs runs from left to right.
    const float xs[6] = {-wh.x / 2, -wh.x / 2 + l.inner * p, -wh.x / 2 + l.outer * p,
                         wh.x / 2 - r.outer * p, wh.x / 2 - r.inner * p, wh.x / 2};
    const float ys[6] = {-wh.y / 2, -wh.y / 2 + b.inner * p, -wh.y / 2 + b.outer * p,
                         wh.y / 2 - t.outer * p, wh.y / 2 - t.inner * p, wh.y / 2};
    // Offsets from the rectangles' left edges, and down from their top edges.
    const float us[6] = {0, l.inner, l.pictureAt, uv_width - r.pictureAt, uv_width - r.inner, uv_width};
    const float vs[6] = {uv_height, uv_height - b.inner, uv_height - b.pictureAt, t.pictureAt, t.inner, 0};
    // At the inner splits both textures are still inside their fixed borders, so these offsets are
    // the same as in us; only the outer ones differ.
    const float mus[6] = {0, l.inner, l.maskAt, mask_uv_width - r.maskAt, mask_uv_width - r.inner, mask_uv_width};
    const float mvs[6] = {mask_uv_height, mask_uv_height - b.inner, mask_uv_height - b.maskAt, t.maskAt, t.inner, 0};
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv, uv2;
    for (int c = 0; c < 6; ++c)
        for (int row = 0; row < 6; ++row) {
            vertices.emplace_back(xs[c], ys[row], 0);
            uv.push_back(UV(uv_left + us[c], uv_top + vs[row], ab));
            // The same formula as UV, but with the mask's rectangle and size.
            uv2.emplace_back(uvScale * (mask_uv_left + mus[c]) / fg.x, 1 - uvScale * (mask_uv_top + mvs[row]) / fg.y);
        }
    Engine::Mesh& mesh = meshFilter->mesh();
    mesh.vertices = std::move(vertices);
    mesh.uv = std::move(uv);
    mesh.uv2 = std::move(uv2);
    mesh.colors = std::vector<Engine::Color>(36, finalColor);
    if (mesh.triangles.size() != 150) mesh.triangles = maskedTriangles();
    mesh.RecalculateBounds();
}

void SimpleWaitWheel::Update() {
    // The angle comes from the clock and not from adding up frames, so wheels of equal Speed turn
    // together. At Speed 1, half a second gives 90 degrees; the cast drops fractions, which makes
    // the steps whole degrees.
    const int degrees = static_cast<int>(Engine::Time::timeAsDouble() * Speed * 180);
    transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, static_cast<float>(-(degrees % 360))));
}

}  // namespace Tarq::Interface
