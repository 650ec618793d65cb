/*
 * Turns a request for a target LOD into mesh and material loads and brings their results to one
 * completed or failed report. LoadTargetLOD cancels earlier loads, then answers from the per-LOD
 * caches or asks the main loader; deliveries pass through MaterialCompletion and MeshCompletion,
 * which decide what is shown, and end in FinishLoad. A load already complete on return is handled
 * on the spot, others in callbacks. The completions compare a delivery with lodMesh, lodMaterial
 * and targetLOD as they are at that moment, so a target changed since the load began is taken into
 * account.
 */
#include "resources/loader/LodResourceLoaderObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "resources/loader/LodResourceLoader.h"

namespace Tarq {

void LodResourceLoaderObject::Awake() {
    // The holder and renderer of the component's own object, unless the owner names others.
    if (!meshFilter) meshFilter = GetComponent<Engine::MeshFilter>();
    if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
}

void LodResourceLoaderObject::OnDestroy() {
    // The holder and the renderer keep plain pointers: they must not outlive the handles that
    // keep the mesh and the material.
    if (auto* filter = meshFilter.get(); filter && lodMesh && filter->sharedMesh() == lodMesh->Asset().get())
        filter->SetSharedMesh(nullptr);
    // Only what this component put there is taken off: a material set by something else since then
    // compares unequal and stays, as does a foreign mesh above.
    if (auto* renderer = meshRenderer.get(); renderer && lodMaterial &&
                                             renderer->sharedMaterial() == lodMaterial->Asset().get())
        renderer->SetSharedMaterials({});
}

std::string LodResourceLoaderObject::ShaderByLOD(int32_t lod) const {
    if (shaders.empty()) return {};
    // With three shaders LOD 7 becomes index 2 and LOD -2 becomes 0. The early return for an empty
    // list is needed here, as std::clamp may not be given an upper bound (-1) below the lower one.
    int32_t i = std::clamp<int32_t>(lod, 0, static_cast<int32_t>(shaders.size()) - 1);
    for (; i >= 0; --i)
        if (!shaders[i].empty()) return shaders[i];
    // Reached when the entries from the start index down to 0 are all empty, so the result is an
    // empty name even if a higher LOD has a shader.
    return shaders[0];
}

void LodResourceLoaderObject::LoadTargetLOD() {
    for (auto& work : _loadWorks) work->Cancel();
    _loadWorks.clear();

    // Without a LOD provider the target is LOD 0 and the loads ask for it: a load with no LOD
    // would look for the bare names, which the LOD-suffixed resources never match.
    const std::optional<int32_t> lod = NeededLOD ? Lod() : std::optional<int32_t>(targetLOD);
    // Stays null when no provider of texture parameters is set; otherwise a new record is built
    // for each request, as the parameters may depend on the LOD.
    std::shared_ptr<LodMaterialLoadParams> materialParams;
    if (materialTextureNameParams) {
        materialParams = std::make_shared<LodMaterialLoadParams>();
        materialParams->MaterialTextureNameToParams = materialTextureNameParams(lod);
    }
    const std::string shader = ShaderByLOD(*lod);
    auto& loader = LodResourceLoader::MainLoader();
    // The callbacks may run after the component is gone, so they hold a Ref and test it before
    // use.
    Engine::Ref<LodResourceLoaderObject> self(this);

    if (!meshAndMaterialAreNotSynced) {
        // MaterialCompletion keeps materials under LOD 0 only, so this shortcut can be taken for
        // LOD 0 alone; at LOD 2 a cached mesh still leads to a combined load.
        if (lod && _meshLodCache.count(*lod) && _materialLodCache.count(*lod)) {
            CombinedCompletion(std::make_shared<LodMeshAndMaterial>(_meshLodCache[*lod], _materialLodCache[*lod]));
            return;
        }
        auto work = loader.EnqueueLoadMeshAndMaterialAsync(
            shader, texturesPath, meshPath, lod,
            [self](std::shared_ptr<LodMeshAndMaterial> pair) {
                if (self) self->CombinedCompletion(std::move(pair));
            },
            meshType, texturesType, nullptr, materialParams);
        // A load complete on return does not call its callback, so its result, possibly null, is
        // passed on here.
        if (work->IsCompleted())
            CombinedCompletion(work->LoadedResource());
        else
            _loadWorks.push_back(work);
        return;
    }

    // With no material shown, a kept LOD-0 one fills in until the target's own arrives, which also
    // lets the mesh go on the holder at once. The event reports 0, the LOD shown, not the target.
    if (!lodMaterial) {
        if (auto cached = _materialLodCache.find(0); cached != _materialLodCache.end()) {
            ShowMaterial(cached->second);
            if (MaterialLoaded) MaterialLoaded(0);
        }
    }
    struct Outcome {
        bool meshDone = false, materialDone = false, meshOk = false, materialOk = false;
    };
    // Shared because the callbacks outlive this call. Done and ok are separate: a part that ends
    // with nothing is done but not ok, and must still let the pair finish.
    auto outcome = std::make_shared<Outcome>();
    auto finishWhenBoth = [outcome](LodResourceLoaderObject& o) {
        if (outcome->meshDone && outcome->materialDone) o.FinishLoad(outcome->materialOk, outcome->meshOk);
    };

    if (lod && _meshLodCache.count(*lod)) {
        outcome->meshOk = MeshCompletion(_meshLodCache[*lod]);
        outcome->meshDone = true;
    } else {
        auto work = loader.LoadMeshAsync(
            meshPath, lod,
            [self, outcome, finishWhenBoth](std::shared_ptr<LodResource<Engine::Mesh>> mesh) {
                if (!self) return;
                outcome->meshOk = self->MeshCompletion(std::move(mesh));
                outcome->meshDone = true;
                finishWhenBoth(*self);
            },
            meshType);
        if (work->IsCompleted()) {
            outcome->meshOk = MeshCompletion(work->LoadedResource());
            outcome->meshDone = true;
        } else {
            _loadWorks.push_back(work);
        }
    }

    auto work = loader.EnqueueLoadMaterialAsync(
        shader, texturesPath, lod,
        [self, outcome, finishWhenBoth](std::shared_ptr<LodResource<Engine::Material>> material) {
            if (!self) return;
            outcome->materialOk = self->MaterialCompletion(std::move(material));
            outcome->materialDone = true;
            finishWhenBoth(*self);
        },
        texturesType, materialParams);
    if (work->IsCompleted()) {
        outcome->materialOk = MaterialCompletion(work->LoadedResource());
        outcome->materialDone = true;
    } else {
        _loadWorks.push_back(work);
    }
    // Finishes the load when both parts were ready on return and no callback will follow. With a
    // part still in flight it does nothing, and the last callback finishes instead.
    finishWhenBoth(*this);
}

bool LodResourceLoaderObject::MeshCompletion(std::shared_ptr<LodResource<Engine::Mesh>> mesh) {
    if (!mesh) return false;
    // With target 4, LOD 2 held and LOD 1 delivered, 1 < 4 and 2 > 1, so the LOD-2 mesh stays.
    // When the target itself drops from 2 to 0, the delivered 0 is not below the target and
    // replaces the 2.
    if (mesh->Lod() && *mesh->Lod() < targetLOD && lodMesh && lodMesh->Lod() && *lodMesh->Lod() > *mesh->Lod())
        return true;  // a higher LOD is shown already
    lodMesh = std::move(mesh);
    if (CacheZeroLodIsEnabled() && lodMesh->Lod()) _meshLodCache[*lodMesh->Lod()] = lodMesh;
    // Without a material the mesh is only held in lodMesh; MaterialCompletion puts it on the
    // holder later.
    if (lodMaterial && meshFilter) {
        meshFilter->SetSharedMesh(lodMesh->Asset().get());
        _meshIsSet = true;
    }
    if (MeshLoaded) MeshLoaded(targetLOD);
    return true;
}

bool LodResourceLoaderObject::MaterialCompletion(std::shared_ptr<LodResource<Engine::Material>> material) {
    if (!material) return false;
    // Stored before the target check, so a LOD-0 material that arrives after an unload still
    // serves the next request.
    if (CacheZeroLodIsEnabled() && material->Lod() == 0) _materialLodCache[0] = material;
    if (targetLOD < 0) return true;  // unloaded meanwhile
    if (material->Lod() && *material->Lod() < targetLOD && lodMaterial && lodMaterial->Lod() &&
        *lodMaterial->Lod() > *material->Lod())
        return true;
    ShowMaterial(std::move(material));
    if (meshFilter && !_meshIsSet && lodMesh) {
        // A mesh that arrived before any material.
        meshFilter->SetSharedMesh(lodMesh->Asset().get());
        _meshIsSet = true;
    }
    if (MaterialLoaded) MaterialLoaded(targetLOD);
    return true;
}

void LodResourceLoaderObject::ShowMaterial(std::shared_ptr<LodResource<Engine::Material>> material) {
    lodMaterial = std::move(material);
    if (meshRenderer) meshRenderer->SetSharedMaterial(lodMaterial->Asset().get());
}

void LodResourceLoaderObject::CombinedCompletion(std::shared_ptr<LodMeshAndMaterial> pair) {
    // The material goes first, because MeshCompletion fills the holder only once lodMaterial is
    // set. Both run even if one half is null, so a good half is still taken while FinishLoad
    // reports failure.
    bool materialOk = MaterialCompletion(pair ? pair->LodMaterial : nullptr);
    bool meshOk = MeshCompletion(pair ? pair->LodMesh : nullptr);
    FinishLoad(materialOk, meshOk);
}

void LodResourceLoaderObject::FinishLoad(bool materialResult, bool meshResult) {
    // One missing half fails the whole load. The listener runs while the component still counts as
    // loading, and after an unload it hears -1.
    if (materialResult && meshResult) {
        if (LoadingComplete) LoadingComplete(targetLOD);
    } else if (LoadingFailed) {
        LoadingFailed(targetLOD);
    }
    SetIsLoading(false);
}

// The renderer and holder let go before the handles are reset, since they keep plain pointers. The
// LOD caches stay, and loads in flight are not cancelled: the target of -1 keeps their late
// material from being shown.
void LodResourceLoaderObject::UnloadResources() {
    if (meshRenderer) meshRenderer->SetSharedMaterials({});
    lodMaterial.reset();
    if (meshFilter) meshFilter->SetSharedMesh(nullptr);
    _meshIsSet = false;
    lodMesh.reset();
    targetLOD = -1;
}

bool LodResourceLoaderObject::IsReady() const { return lodMesh && lodMaterial; }

void LodResourceLoaderObject::ClearLodCache() {
    _meshLodCache.clear();
    _materialLodCache.clear();
}

}  // namespace Tarq
