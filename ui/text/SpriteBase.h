#pragma once
// Sprites: interface pictures. A sprite is a coloured control that owns one mesh in pixel space,
// centred on the control's origin, drawn by a MeshRenderer with a textured, vertex-coloured
// material. SpriteBase holds the texture rectangle, the material and texture, the choice of the
// resolution variant that suits the device's pixel scale, loading at once or at the next layout,
// and rebuilding the mesh when the laid-out size changes; each subclass only builds its mesh:
//
//   Sprite          one quad;
//   Sprite9         nine slices: the borders keep their size on screen, the centre stretches;
//   MaskedSprite    nine slices with a mask texture ("_MaskTex", read through the second
//                   texture coordinates) that has its own rectangle and borders;
//   SimpleWaitWheel a Sprite that turns in whole-degree steps.
//
// Resolution variants: an asset "name@s" at scale s (1, 1.5, 2, 2.5, 3, …). The lookup takes the
// variant at the pixel scale when it exists, else the smallest one at or above it (and below
// twice the pixel scale), else the largest one found below it.
//
// Rectangles are in texture pixels at design resolution (variant @1), measured from the top-left
// corner; borders are both texture pixels at design resolution and on-screen points. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "ui/core/Colored.h"

namespace Tarq::Interface {

class SpriteBase : public Colored {
public:
    using GetFinalColor = std::function<Engine::Color()>;

    static constexpr const char* InterfaceTextures = "Textures/Interface";
    static constexpr const char* InterfaceMaterials = "Materials/Interface";

    float uv_left = 0, uv_top = 0, uv_width = 0, uv_height = 0;
    // (0, 0): the size of the texture the material holds.
    Engine::Vector2 uv_size{};
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Texture> optionalTexture;
    std::string textureName;
    std::string textureFolder;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    float uvScale = 1;
    Engine::Vector2 prevWorldSize{};
    Engine::Vector2 prevBaseSize{};
    bool sharedMaterialAvailable = true;
    bool textureDirty = false;
    bool materialDirty = false;
    GetFinalColor GetSpriteFinalColorDelegate;

    // sync true: at once; absent: at once unless the control's scale follows its parent's
    // (then at the next layout); false: at the next layout.
    bool SetMaterial(std::shared_ptr<Engine::Material> m, std::optional<bool> sync = std::nullopt);
    bool SetTexture(std::shared_ptr<Engine::Texture> texture, std::optional<bool> sync = std::nullopt);
    bool SetTexture(const std::string& folder, const std::string& name);
    bool SetMaterialSync(std::shared_ptr<Engine::Material> m);
    bool SetTextureSync(std::shared_ptr<Engine::Texture> texture);
    bool SetTextureSync(const std::string& folder, const std::string& name);
    void CopyUV(const SpriteBase* sprite);
    Engine::Material* ActualMaterial();
    virtual Engine::Vector2 ScaledUVSize();
    std::shared_ptr<Engine::Texture> OptionalTexture();
    Engine::Texture* RealTex();
    Engine::Color ColorWithFinalAlpha() const;
    virtual void UpdateColors();
    virtual void UpdateMesh() = 0;
    void CheckMesh();
    Engine::Color FinalColorNow() const;
    Engine::Color FinalColor() const { return finalColor; }

    static std::shared_ptr<Engine::Material> AppropriateInterfaceMaterial(std::shared_ptr<Engine::Material> origin,
                                                                         float pixelScale, float& scale);
    static std::shared_ptr<Engine::Texture> AppropriateInterfaceTexture(std::shared_ptr<Engine::Texture> origin,
                                                                       float pixelScale, float& scale);
    // The variant of prefix in folder for the pixel scale; none without a prefix or a variant.
    template <typename T>
    static std::shared_ptr<T> AppropriateResource(const std::string& prefix, const std::string& folder,
                                                  float pixelScale, float& scale);
    // The shortest invariant form of a scale: "1", "1.5", "2".
    static std::string ScaleSuffix(float s);

    void OnLayout() override;

protected:
    void Awake() override;
    // Texture coordinates of a point (x right, y down) of the texture at design resolution.
    Engine::Vector2 UV(float x, float y, Engine::Vector2 scaledSize) const;
    Engine::Mesh* MeshOrNull();

private:
    template <typename T>
    static std::shared_ptr<T> AppropriateAsset(std::shared_ptr<T> origin, const std::string& folder, float pixelScale,
                                               float& scale);
    bool Deferred(std::optional<bool> sync) const;
    void ApplyMainTexture(Engine::Texture* texture);
    // Keeps what the renderer draws alive.
    std::shared_ptr<Engine::Material> _appliedMaterial;
    std::shared_ptr<Engine::Texture> _appliedTexture;
};

class Sprite : public SpriteBase {
public:
    void UpdateMesh() override;
};

class Sprite9 : public SpriteBase {
public:
    float BorderLeft = 0, BorderRight = 0, BorderTop = 0, BorderBottom = 0;
    static const std::vector<int>& triangles();
    void UpdateMesh() override;
};

class MaskedSprite : public Sprite9 {
public:
    float mask_uv_left = 0, mask_uv_top = 0, mask_uv_width = 0, mask_uv_height = 0;
    Engine::Vector2 mask_uv_size{};
    float MaskBorderLeft = 0, MaskBorderRight = 0, MaskBorderTop = 0, MaskBorderBottom = 0;
    static const std::vector<int>& maskedTriangles();
    void UpdateMesh() override;
    Engine::Vector2 ScaledUVMaskSize();
    void UpdateMasked();
};

class SimpleWaitWheel : public Sprite {
public:
    // Half-turns per second.
    float Speed = 1;

protected:
    void Update() override;
};

}  // namespace Tarq::Interface
