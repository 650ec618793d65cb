#pragma once
// A star's globe as a self-contained scene component (not a body surface): it loads its own mesh
// and material by level of detail through the main loader, one load at a time, with the detail
// textures "Stars/Detail/StarDetailL" / "StarDetailR" + the level (at most 02) from the packaged
// bundles, and scrolls the two detail maps in opposite directions over the brightness gradient
// "Textures/Gradient". BaseStarSize and MAX_LODS are also the star bodies' constants. Nothing in
// the system asks it to load: it deactivates itself before its first frame. Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "resources/loader/LodResource.h"
#include "resources/loader/LodResourceLoadParams.h"

namespace Tarq::Sky {

class SkyObject;

class StarSurface : public Engine::Component, public Engine::RenderObjectEvents {
public:
    static inline float BaseStarSize = 0.001f;
    static inline int MAX_LODS = 4;

    StarSurface();

    // UpdateTransformation, then UpdateMaterial.
    virtual void SurfaceUpdate();
    // Gradient, scrolled detail offsets and "_Color" (colour × the style's "starMultiplier") into
    // the renderer's own material.
    virtual void UpdateMaterial();
    virtual void UpdateMesh(std::shared_ptr<LodResource<Engine::Mesh>> mesh);
    // Size × screen height / the viewer's tangent (0 without a viewer).
    virtual float PixelSize() const;
    // Asks for the wanted level unless it is the target already or a load runs.
    virtual void LoadResources();
    // The level for the size on screen: 2 × size rounded to the closest power of two n (a tie
    // goes up), log2(n) − 6 clamped to [0, MAX_LODS]; 0 below a pixel. Half the screen when the
    // device preloads the selected object.
    virtual int LODNumber() const;
    // That rule for a star of pixelSize on screen (the star bodies share it).
    static int LODForPixelSize(float pixelSize);
    // Only while inactive: forgets the material, mesh and gradient.
    virtual void UnloadResources();
    virtual bool IsReady() const { return _isReady; }
    virtual void SetIsReady(bool ready) { _isReady = ready; }
    // Local scale (Size, Size, Size).
    virtual void UpdateTransformation();

    // The first present, non-empty entry from lod (clamped to the list) down to 0; entry 0 when
    // none is; empty for an empty list.
    static std::string ResourcesByLOD(int lod, const std::vector<std::string>& names);
    // The packaged bundle of the detail texture of one side ("Stars/Detail/StarDetailL") at a
    // level: the name followed by min(2, lod) in two digits.
    static std::string DetailTexturePath(const std::string& name, int lod);
    // The material's texture slots "DetailL" and "DetailR" at a level, from those bundles.
    static std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>> DetailTextureParams(int lod);
    // The completion of a load (result none when nothing was found).
    void OnResourcesLoaded(const std::shared_ptr<LodMeshAndMaterial>& result);

    const SkyObject* skyObject = nullptr;
    Engine::Color color{1, 1, 1, 1};
    float Size = 0.001f;
    // Set on the template.
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    std::vector<std::string> shaders;
    std::string meshPrefix;
    std::string textureName;

    std::shared_ptr<Engine::Texture> gradientTexture;
    float Speed = 0.3f;
    int currentLOD = -1;
    int targetLOD = -1;
    std::shared_ptr<LodResource<Engine::Mesh>> lodMesh;
    std::shared_ptr<LodResource<Engine::Material>> lodMaterial;
    bool isLoading = false;

protected:
    void Start() override;
    void Update() override { SurfaceUpdate(); }
    // "_AAFactor" = 3 + 3 × clamp01(PixelSize / screen height).
    void OnWillRenderObject() override;

private:
    Engine::Material* Material() const;
    bool _isReady = false;
};

}  // namespace Tarq::Sky
