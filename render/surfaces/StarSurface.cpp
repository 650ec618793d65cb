/*
 * Sizes, loads and draws one star as its own scene component. The size on screen, from the
 * viewer's tangent and the screen height, picks a level; LoadResources asks the main loader for
 * that level, and OnResourcesLoaded installs the answer and marks the star ready. targetLOD and
 * isLoading tie the two together: they are set before the request, and a new material is taken
 * only if its level equals the target. Each update rewrites the scale and the material's values,
 * and UnloadResources drops what was loaded.
 */
#include "render/surfaces/StarSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "render/surfaces/GlobeParameters.h"
#include "resources/loader/LodResourceLoader.h"
#include "sky/IViewer.h"
#include "sky/SkyCoreBase.h"
#include "sky/VisualState.h"

namespace Tarq::Sky {

namespace {

// The closest power of two to n > 0; halfway between two, the larger.
int ClosestPowerOfTwo(int n) {
    // p ends as the largest power of two not above n. For n = 6 it is 4, both neighbours are 2
    // away and 8 wins; for n = 5 the result stays 4.
    int p = 1;
    while (p * 2 <= n) p *= 2;
    return n - p >= 2 * p - n ? 2 * p : p;
}

}  // namespace

StarSurface::StarSurface() : shaders(static_cast<size_t>(MAX_LODS)) {}

void StarSurface::Start() { gameObject().SetActive(false); }

void StarSurface::SurfaceUpdate() {
    UpdateTransformation();
    UpdateMaterial();
}

void StarSurface::UpdateTransformation() { transform().SetLocalScale(Engine::Vector3(Size, Size, Size)); }

Engine::Material* StarSurface::Material() const { return meshRenderer ? meshRenderer->material() : nullptr; }

void StarSurface::UpdateMaterial() {
    // Loaded on first use and kept; after UnloadResources the next update loads it again.
    if (!gradientTexture) gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
    Engine::Material* material = Material();
    if (material == nullptr) return;
    material->SetTexture("_LightTex", gradientTexture.get());
    // The engine's clock starts with the scene.
    const float o = GlobeParameters::ScrollOffset(Engine::Time::timeAsDouble(), Speed).x;
    material->SetTextureOffset("_DetailLTex", {o, 0});
    material->SetTextureOffset("_DetailRTex", {-o, 0});
    const Engine::Color k = VisualState::GetColorByKey ? VisualState::GetColorByKey("starMultiplier", "")
                                                       : Engine::Color(1, 1, 1, 1);
    material->SetColor("_Color", Engine::Color(color.r * k.r, color.g * k.g, color.b * k.b, color.a * k.a));
}

void StarSurface::OnWillRenderObject() {
    Engine::Material* material = Material();
    if (material == nullptr) return;
    const float height = static_cast<float>(Engine::Screen::height());
    // A star 160 pixels high on a screen of 800 gives 0.2 and so a factor of 3.6. A screen height
    // of 0 counts as no coverage, which avoids dividing by zero.
    const float part = height > 0 ? std::clamp(PixelSize() / height, 0.0f, 1.0f) : 0.0f;
    material->SetFloat("_AAFactor", 3 + 3 * part);
}

float StarSurface::PixelSize() const {
    const IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr || viewer->Tan() == 0) return 0;
    return static_cast<float>(Size * Engine::Screen::height() / viewer->Tan());
}

int StarSurface::LODNumber() const { return LODForPixelSize(PixelSize()); }

int StarSurface::LODForPixelSize(float pixelSize) {
    float size = VisualState::SupportPreloadSelectedObject && VisualState::SupportPreloadSelectedObject()
                     ? static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()) / 2)
                     : pixelSize;
    // Written as a negation so that NaN ends at level 0 too.
    if (!(size >= 1)) return 0;
    // Beyond any screen: the level is MAX_LODS long before, and the doubling stays in range.
    size = std::min(size, 1e8f);
    // 160 pixels double to 320, whose closest power of two is 256, the eighth, hence level 2.
    const int n = ClosestPowerOfTwo(2 * static_cast<int>(std::floor(size)));
    const int l = static_cast<int>(std::log2(n)) - 6;
    return std::clamp(l, 0, MAX_LODS);
}

std::string StarSurface::ResourcesByLOD(int lod, const std::vector<std::string>& names) {
    if (names.empty()) return {};
    for (int i = std::clamp(lod, 0, static_cast<int>(names.size()) - 1); i >= 0; --i)
        if (!names[static_cast<size_t>(i)].empty()) return names[static_cast<size_t>(i)];
    // Reached when the entries from the starting level down to 0 are all empty, so this is an
    // empty string even if a higher level has a name.
    return names.front();
}

std::string StarSurface::DetailTexturePath(const std::string& name, int lod) {
    return LodResourceLoader::MainLoader().Helper().GetAssetBundleStreamingAssetsPath(
        LodResourceLoaderHelper::CombineNameWithLOD(name, std::min(2, lod), LodResourceType::Texture),
        LodResourceType::Texture);
}

std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>> StarSurface::DetailTextureParams(int lod) {
    std::map<std::string, std::shared_ptr<LodMaterialTextureLoadParams>> slots;
    for (const auto& [slot, name] : {std::pair{"DetailL", "Stars/Detail/StarDetailL"}, {"DetailR", "Stars/Detail/StarDetailR"}}) {
        auto params = std::make_shared<LodMaterialTextureLoadParams>();
        params->CustomFullName = DetailTexturePath(name, lod);
        slots[slot] = std::move(params);
    }
    return slots;
}

void StarSurface::LoadResources() {
    const int l = LODNumber();
    if (l == targetLOD || isLoading) return;
    // Both are set before the request because a finished load may be installed within this same
    // call, and that clears isLoading; set afterwards, it would stay on and block later loads.
    targetLOD = l;
    isLoading = true;
    auto material = std::make_shared<LodMaterialLoadParams>();
    material->MaterialTextureNameToParams = DetailTextureParams(l);
    Engine::Ref<StarSurface> self(this);
    auto work = LodResourceLoader::MainLoader().EnqueueLoadMeshAndMaterialAsync(
        ResourcesByLOD(l, shaders), textureName, meshPrefix, l,
        [self](std::shared_ptr<LodMeshAndMaterial> result) {
            if (self) self->OnResourcesLoaded(result);
        },
        ResourceSourceType::StreamingAssetsAssetBundle, ResourceSourceType::StreamingAssetsAssetBundle, nullptr,
        material);
    if (work->IsCompleted()) OnResourcesLoaded(work->LoadedResource());
}

void StarSurface::OnResourcesLoaded(const std::shared_ptr<LodMeshAndMaterial>& result) {
    if (result) {
        if (result->LodMaterial && result->LodMaterial->Lod() == targetLOD) {
            lodMaterial = result->LodMaterial;
            // The new material goes to the renderer first, since UpdateMaterial writes to whatever
            // material the renderer holds.
            if (meshRenderer) meshRenderer->SetSharedMaterial(lodMaterial->Asset().get());
            UpdateTransformation();
            UpdateMaterial();
        }
        if (lodMaterial) {
            UpdateMesh(result->LodMesh);
            currentLOD = targetLOD;
            SetIsReady(true);
        }
    }
    // Cleared after an empty result as well. targetLOD keeps the failed level, so LoadResources
    // asks again only once the wanted level differs from it.
    isLoading = false;
}

void StarSurface::UpdateMesh(std::shared_ptr<LodResource<Engine::Mesh>> mesh) {
    lodMesh = std::move(mesh);
    if (meshFilter) meshFilter->SetSharedMesh(lodMesh ? lodMesh->Asset().get() : nullptr);
}

void StarSurface::UnloadResources() {
    if (gameObject().activeInHierarchy()) return;
    // Renderer and filter let go before the handles are reset, so they are not left pointing at
    // released assets.
    if (meshRenderer) meshRenderer->SetSharedMaterial(nullptr);
    lodMaterial.reset();
    if (meshFilter) meshFilter->SetSharedMesh(nullptr);
    lodMesh.reset();
    gradientTexture.reset();
    // The level rule never gives -1, so a later LoadResources will ask again. A load still running
    // finds neither a matching material level nor a held material, and installs nothing.
    currentLOD = targetLOD = -1;
    SetIsReady(false);
}

}  // namespace Tarq::Sky
