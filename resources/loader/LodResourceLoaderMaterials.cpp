// Materials (a material on a named shader, or the caller's, whose texture slots are loaded one
// after another) and combined mesh-and-material loads (both halves, or none).
#include <map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceHandles.h"
#include "resources/loader/LodResourceLoader.h"

namespace Tarq {
namespace {

// Makes a work that is finished before anyone sees it, by default with no resource, which is how
// the loads here report none. No callback is involved: the caller finds the answer by checking
// IsCompleted on the work it gets back.
template <typename T>
std::shared_ptr<LodResourceLoadWork<T>> Completed(std::shared_ptr<T> resource = nullptr) {
    auto work = std::make_shared<LodResourceLoadWork<T>>();
    ILoadWorkInternal& w = *work;
    w.SetLoadedResource(std::move(resource));
    w.MarkCompleted();
    return work;
}

// Gives null both for an absent name and for a shader that is not found, so callers have one case
// to test.
std::shared_ptr<Engine::Material> MaterialOnShader(const std::optional<std::string>& shaderName) {
    if (!shaderName) return nullptr;
    const Engine::Shader* shader = Engine::Shader::Find(*shaderName);
    return shader ? std::make_shared<Engine::Material>(shader) : nullptr;
}

// The caller's material, held without owning it: the loader never destroys it.
std::shared_ptr<Engine::Material> CallersMaterial(Engine::Material* material) {
    // The aliasing constructor with an empty owner gives a pointer that tests true and yields the
    // material, but has no count and deletes nothing when reset. The caller must therefore keep
    // the material alive for as long as the load or its handle may use it.
    return material ? std::shared_ptr<Engine::Material>(std::shared_ptr<void>(), material) : nullptr;
}

// Null covers both a slot absent from the map and one mapped to an empty pointer. The result
// belongs to the record and is valid only as long as the record keeps it.
const LodMaterialTextureLoadParams* SlotParams(const LodMaterialLoadParams& record, const std::string& slot) {
    auto it = record.MaterialTextureNameToParams.find(slot);
    return it == record.MaterialTextureNameToParams.end() ? nullptr : it->second.get();
}

}  // namespace

// Merges the arguments of an entry point into one record. What the caller's own record already
// sets wins: with ShaderName "A" in the record and "B" as argument, "A" stays.
std::shared_ptr<LodMaterialLoadParams> LodResourceLoader::TuneLoadMaterialParamsInternal(
    Name name, Lod lod, Source sourceType, std::optional<std::string> shaderName,
    Engine::Material* materialToFill, std::shared_ptr<LodMaterialLoadParams> loadParams) {
    // Works on a copy, so the defaults filled in below do not show up in the caller's record. The
    // copy is shallow: the slot parameters are still the same shared objects.
    auto record = loadParams ? std::make_shared<LodMaterialLoadParams>(*loadParams) : std::make_shared<LodMaterialLoadParams>();
    record->FillUnset(name, lod, sourceType);
    if (!record->ShaderName) record->ShaderName = std::move(shaderName);
    if (!record->MaterialToFill) record->MaterialToFill = materialToFill;
    return record;
}

// Picks the slots to load, in list order, which is also the order of loading. A list in the record
// replaces the helper's list entirely, so an empty one there means no slots and a material without
// loaded textures.
std::vector<std::string> LodResourceLoader::MaterialSlots(const LodMaterialLoadParams& record,
                                                          const Engine::Material& material) const {
    const auto& names = record.MaterialTextureNames ? *record.MaterialTextureNames : Helper().MaterialTextureNames;
    std::vector<std::string> slots;
    for (const auto& s : names)
        if (material.HasProperty(LodResourceLoaderHelper::GetShaderTextureName(s))) slots.push_back(s);
    return slots;
}

// Decides the name a slot's texture is loaded and cached under: the slot's own name first, then
// one derived from the material, then the slot's full path. "Planets/Earth" with slot "Main" gives
// "Planets/Main/Earth". The cache check in EnqueueLoadMaterial and the load itself both use this,
// and must, or the check would ask about other textures than the load fetches.
std::optional<std::string> LodResourceLoader::SlotTextureName(const LodMaterialLoadParams& record,
                                                              const std::string& slot) const {
    const auto* params = SlotParams(record, slot);
    if (params && params->Name) return params->Name;
    if (record.Name) return LodResourceLoaderHelper::CombineMaterialTextureName(*record.Name, slot, LodResourceType::Texture);
    // A material without a name (its slots given by full paths): each slot's texture is known
    // by its own path.
    if (params && params->CustomFullName) return params->CustomFullName;
    return std::nullopt;
}

// Turns the slot name into the shader's property name before setting the texture, for example
// "Main" into "_MainTex". The parameters are null for a slot that has none.
void LodResourceLoader::SetTextureForMaterialInternal(Engine::Texture* texture, const std::string& materialTextureName,
                                                      Engine::Material& material,
                                                      const LodMaterialTextureLoadParams* texParams) const {
    material.SetTexture(LodResourceLoaderHelper::GetShaderTextureName(materialTextureName), texture);
    Helper().ApplyMaterialTextureOffsetAndScale(material, materialTextureName, texParams);
}

// Does the actual loading for the material entry points. StartSlot asks for one texture, OnTexture
// stores the answer and starts the next slot, and the step past the last slot builds the handle.
// The record must not be null. The callback is used only when the load ends after this call has
// returned; otherwise the returned work is already completed.
LodResourceLoader::HandleWork<Engine::Material> LodResourceLoader::LoadMaterialAsync(
    std::shared_ptr<LodMaterialLoadParams> loadParams, HandleCallback<Engine::Material> callback) {
    // Kept alive by the callbacks of the texture loads, so it lasts as long as a slot is in
    // flight, even if the caller drops the returned work.
    struct State {
        LodResourceLoader* loader = nullptr;
        HandleWork<Engine::Material> work = std::make_shared<LodResourceLoadWork<LodResource<Engine::Material>>>();
        std::shared_ptr<LodMaterialLoadParams> record;
        std::shared_ptr<Engine::Material> material;  // none once let go
        bool callersMaterial = false;
        std::vector<std::string> slots;
        std::vector<std::string> textureNames;  // per slot
        // Slot texture name -> handle received (none for a texture not found), in arrival order.
        std::vector<std::pair<std::string, std::shared_ptr<LodResourceBase>>> received;
        // Index of the slot last started. An answer moves the load on only when it belongs to this
        // slot.
        size_t inProgress = 0;
        // True until LoadMaterialAsync is about to return. A load that ends in that time leaves
        // its callback uncalled, since the caller can read the result from the work.
        bool sync = true;
        HandleCallback<Engine::Material> callback;

        bool Recorded(const std::string& name) const {
            for (const auto& [n, h] : received)
                if (n == name) return true;
            return false;
        }
        // Gives back what the load holds: its material unless the caller's, the textures.
        void LetGo() {
            // An empty material marks a load that has already let go, so a second call does
            // nothing and no handle is disposed twice through here.
            if (!material) return;
            // Drops the last reference to a material the loader made; for the caller's material it
            // only forgets the pointer.
            material.reset();
            for (auto& [n, h] : received)
                if (h) h->Dispose();
            received.clear();
        }
        // Starts slot i, or ends the load when i is past the last one. With three slots it runs
        // for 0, 1, 2 and then 3, which builds the result. With no slots the first call already
        // does so. Textures that are ready at once make it recurse through OnTexture, at most one
        // level per slot.
        static void StartSlot(const std::shared_ptr<State>& s, size_t i) {
            ILoadWorkInternal& w = *s->work;
            if (i >= s->slots.size() || w.IsCanceled()) {
                // Checked before each slot, so a cancel between two slots starts no further
                // texture and gives back what has come in.
                if (w.IsCanceled()) s->LetGo();
                if (w.IsCanceled() || w.IsCompleted()) return;
                std::vector<std::shared_ptr<LodResourceBase>> children;
                // Missing textures are passed on as null children, so code that walks the children
                // has to expect them.
                for (auto& [n, h] : s->received) children.push_back(h);
                // From here on the new handle holds the material and the texture handles, and
                // disposing it gives the textures back. The last argument tells it whether the
                // material is the caller's and must be left alone.
                w.SetLoadedResource(std::make_shared<LodMaterial>(s->material, s->record->Name, s->record->Lod,
                                                                  std::move(children), s->callersMaterial));
                // The resource is set before the work is marked, so whoever sees the work
                // completed also finds its result.
                w.MarkCompleted();
                if (!s->sync && s->callback) s->callback(s->work->LoadedResource());
                return;
            }
            const std::string& slot = s->slots[i];
            // Set before the request, because the answer is compared with it.
            s->inProgress = i;
            const auto textureName = s->loader->SlotTextureName(*s->record, slot);
            // A slot whose texture has no name at all is recorded under the slot's name.
            s->textureNames[i] = textureName.value_or(slot);
            // Stays null for a slot without parameters; the texture is then located by the name,
            // level and source type alone.
            std::shared_ptr<LodTextureLoadParams> slotParams;
            if (auto it = s->record->MaterialTextureNameToParams.find(slot);
                it != s->record->MaterialTextureNameToParams.end() && it->second)
                slotParams = it->second;
            // The slot's texture is asked for at the material's own level and source type.
            auto texture = s->loader->LoadTextureAsync(
                textureName, s->record->Lod,
                [s, i](std::shared_ptr<LodResource<Engine::Texture>> res) { OnTexture(s, i, std::move(res)); },
                s->record->SourceType, slotParams);
            // A texture that is ready at once does not come through the callback, so its answer is
            // handed on here; without this a cached texture would stop the chain. One still
            // loading becomes a dependency, so that cancelling the material's work cancels it too.
            if (texture->IsCompleted())
                OnTexture(s, i, texture->LoadedResource());
            else
                w.AddDependency(texture);
        }
        static void OnTexture(const std::shared_ptr<State>& s, size_t i, std::shared_ptr<LodResource<Engine::Texture>> res) {
            // The load has let go in the meantime, so nobody is left to own this texture and it is
            // given back straight away.
            if (!s->material) {
                if (res) res->Dispose();
                return;
            }
            const std::string& name = s->textureNames[i];
            if (!res) {
                // A texture not found is recorded without a handle and nothing is set on the
                // material, so the property keeps its default or what the caller had there.
                s->received.emplace_back(name, nullptr);
            } else if (!s->Recorded(name)) {
                s->received.emplace_back(name, res);
                s->loader->SetTextureForMaterialInternal(res->Asset().get(), s->slots[i], *s->material,
                                                         SlotParams(*s->record, s->slots[i]));
            }
            // Without the comparison, an answer for an earlier slot would start the slot after it
            // a second time.
            if (i == s->inProgress) StartSlot(s, i + 1);
        }
    };

    auto state = std::make_shared<State>();
    state->loader = this;
    state->record = std::move(loadParams);
    state->callback = std::move(callback);
    // The material to fill comes first: when the record has both that and a shader name, the
    // shader name is not used.
    state->material = CallersMaterial(state->record->MaterialToFill);
    // Has to be noted before the fallback below, or a material made by the loader would count as
    // the caller's and not be destroyed with its handle.
    state->callersMaterial = state->material != nullptr;
    if (!state->material) state->material = MaterialOnShader(state->record->ShaderName);
    // Neither a material nor a known shader: the answer is none, at once, and the callback is not
    // called.
    if (!state->material) return Completed<LodResource<Engine::Material>>();
    state->slots = MaterialSlots(*state->record, *state->material);
    // One entry per slot up front, since StartSlot writes names by index.
    state->textureNames.resize(state->slots.size());
    // A cancel with a slot texture in flight gives back the material and the textures received,
    // since the texture's answer, which would do it, never comes.
    std::weak_ptr<State> weak = state;
    // The action is owned by the work and the state owns the work, so a strong pointer here would
    // keep both alive for good. Once the state is gone, the action finds nothing and does nothing.
    static_cast<ILoadWorkInternal&>(*state->work).AddDependency(std::make_shared<CallActionCancelable>([weak] {
        if (auto s = weak.lock()) s->LetGo();
    }));
    State::StartSlot(state, 0);
    // From now on the end of the load is announced through the callback.
    state->sync = false;
    return state->work;
}

// Skips the queue when the load would need nothing from disk. If any slot's texture is not cached,
// the load waits its turn in the queue.
LodResourceLoader::HandleWork<Engine::Material> LodResourceLoader::EnqueueLoadMaterial(
    std::shared_ptr<LodMaterialLoadParams> loadParams, HandleCallback<Engine::Material> callback) {
    // A material is needed to know which slots the shader has. For a shader name this is a
    // throwaway one, and the load later makes its own.
    auto probe = loadParams->MaterialToFill ? CallersMaterial(loadParams->MaterialToFill)
                                            : MaterialOnShader(loadParams->ShaderName);
    if (!probe) return Completed<LodResource<Engine::Material>>();
    // Stays true when the material has no matching slots, so such a load also runs at once.
    bool everySlotCached = true;
    for (const auto& slot : MaterialSlots(*loadParams, *probe))
        if (!LodResourceCache::HasResource<Engine::Texture>(SlotTextureName(*loadParams, slot), loadParams->Lod)) {
            everySlotCached = false;
            break;
        }
    probe.reset();
    if (everySlotCached) return LoadMaterialAsync(std::move(loadParams), std::move(callback));
    // The queued function shares the tuned record but holds the loader by plain pointer, so the
    // loader must still exist when the entry is run.
    return EnqueueLoadResource<LodResource<Engine::Material>>(
        [this, record = std::move(loadParams)](HandleCallback<Engine::Material> cb) {
            return LoadMaterialAsync(record, std::move(cb));
        },
        std::move(callback));
}

// Runs the mesh and the material load side by side. Each one stores its handle, sets its flag and
// calls Final, which acts only on the second call. If one half is none, the other is disposed and
// the pair is none.
LodResourceLoader::WorkPtr<LodMeshAndMaterial> LodResourceLoader::LoadMeshAndMaterialAsync(
    std::shared_ptr<LodMeshLoadParams> meshParams, std::shared_ptr<LodMaterialLoadParams> materialParams,
    Callback<LodMeshAndMaterial> callback) {
    struct State {
        WorkPtr<LodMeshAndMaterial> work = std::make_shared<LodResourceLoadWork<LodMeshAndMaterial>>();
        Handle<Engine::Mesh> mesh;
        Handle<Engine::Material> material;
        // The flags are needed besides the handles, because a null handle can mean either not
        // answered yet or not found.
        bool meshDone = false, materialDone = false, sync = true;
        Callback<LodMeshAndMaterial> callback;

        static void Final(const std::shared_ptr<State>& s) {
            ILoadWorkInternal& w = *s->work;
            if (!s->meshDone || !s->materialDone || w.IsCanceled()) return;
            std::shared_ptr<LodMeshAndMaterial> result;
            // One half is missing, so the other is disposed and the result stays null. When both
            // are missing, there is nothing to dispose.
            if (!s->mesh) {
                if (s->material) s->material->Dispose();
            } else if (!s->material) {
                s->mesh->Dispose();
            } else {
                result = std::make_shared<LodMeshAndMaterial>(s->mesh, s->material);
            }
            // The handles now live in the result or have been disposed. Clearing them here keeps
            // the cancel action from disposing a pair that has been delivered.
            s->mesh.reset();
            s->material.reset();
            if (w.IsCompleted()) return;
            w.SetLoadedResource(result);
            w.MarkCompleted();
            // A null result is passed on as well; that is how a caller learns of a failure that
            // shows up in a later frame.
            if (!s->sync && s->callback) s->callback(s->work->LoadedResource());
        }
    };
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    ILoadWorkInternal& work = *state->work;
    // A cancel gives back the half received so far.
    std::weak_ptr<State> weak = state;
    work.AddDependency(std::make_shared<CallActionCancelable>([weak] {
        if (auto s = weak.lock()) {
            if (s->mesh) s->mesh->Dispose();
            if (s->material) s->material->Dispose();
            s->mesh.reset();
            s->material.reset();
        }
    }));
    auto meshWork = LoadSimpleResourceAsync<Engine::Mesh>(std::move(meshParams), [state](Handle<Engine::Mesh> mesh) {
        if (state->work->IsCanceled()) return;
        state->mesh = std::move(mesh);
        state->meshDone = true;
        State::Final(state);
    });
    // Started without waiting for the mesh, so the halves can arrive in either order.
    auto materialWork = LoadMaterialAsync(std::move(materialParams), [state](Handle<Engine::Material> material) {
        if (state->work->IsCanceled()) return;
        state->material = std::move(material);
        state->materialDone = true;
        State::Final(state);
    });
    // A half that is ready at once does not use its callback and is taken from its work here.
    // Final then still waits for the material's flag.
    if (meshWork->IsCompleted()) {
        state->mesh = meshWork->LoadedResource();
        state->meshDone = true;
        State::Final(state);
    } else {
        // Lets a cancel of the pair reach the half still loading. A half already received is
        // covered by the action above.
        work.AddDependency(meshWork);
    }
    // If the mesh was ready at once as well, this call of Final completes the pair before the
    // function returns, and the callback stays unused.
    if (materialWork->IsCompleted()) {
        state->material = materialWork->LoadedResource();
        state->materialDone = true;
        State::Final(state);
    } else {
        work.AddDependency(materialWork);
    }
    state->sync = false;
    return state->work;
}

// ---- Entry points ----

LodResourceLoader::HandleWork<Engine::Material> LodResourceLoader::LoadMaterialAsync(
    std::string shaderName, Name name, Lod lod, HandleCallback<Engine::Material> callback, Source sourceType,
    std::shared_ptr<LodMaterialLoadParams> otherParams) {
    return LoadMaterialAsync(
        TuneLoadMaterialParamsInternal(std::move(name), lod, sourceType, std::move(shaderName), nullptr, std::move(otherParams)),
        std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Material> LodResourceLoader::LoadMaterialAsync(
    Engine::Material* materialToFill, Name name, Lod lod, HandleCallback<Engine::Material> callback,
    Source sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams) {
    // No shader name is passed, so without a material the load can succeed only if the caller's
    // record brings a material or a shader of its own.
    return LoadMaterialAsync(TuneLoadMaterialParamsInternal(std::move(name), lod, sourceType, std::nullopt,
                                                            materialToFill, std::move(otherParams)),
                             std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Material> LodResourceLoader::EnqueueLoadMaterialAsync(
    std::string shaderName, Name name, Lod lod, HandleCallback<Engine::Material> callback, Source sourceType,
    std::shared_ptr<LodMaterialLoadParams> otherParams) {
    // The arguments are merged before queueing, so fields the caller later changes in its own
    // record no longer affect the waiting load.
    return EnqueueLoadMaterial(
        TuneLoadMaterialParamsInternal(std::move(name), lod, sourceType, std::move(shaderName), nullptr, std::move(otherParams)),
        std::move(callback));
}

LodResourceLoader::HandleWork<Engine::Material> LodResourceLoader::EnqueueLoadMaterialAsync(
    Engine::Material* materialToFill, Name name, Lod lod, HandleCallback<Engine::Material> callback,
    Source sourceType, std::shared_ptr<LodMaterialLoadParams> otherParams) {
    return EnqueueLoadMaterial(TuneLoadMaterialParamsInternal(std::move(name), lod, sourceType, std::nullopt,
                                                              materialToFill, std::move(otherParams)),
                               std::move(callback));
}

// One level serves both halves, while the mesh and the textures may come from different sources.
LodResourceLoader::WorkPtr<LodMeshAndMaterial> LodResourceLoader::LoadMeshAndMaterialAsync(
    std::string shaderName, Name name, Name optionalMeshName, Lod lod, Callback<LodMeshAndMaterial> callback,
    Source meshSourceType, Source materialTextureSourceType, std::shared_ptr<LodMeshLoadParams> otherMeshParams,
    std::shared_ptr<LodMaterialLoadParams> otherMaterialParams) {
    // The mesh takes the common name unless it has its own: "Planets/Earth" with no mesh name
    // looks for a mesh "Planets/Earth". This has to come before the next statement, which moves
    // the name away.
    auto meshRecord = TuneLoadParamsInternal<Engine::Mesh>(optionalMeshName ? optionalMeshName : name, lod, meshSourceType,
                                                           std::move(otherMeshParams));
    auto materialRecord = TuneLoadMaterialParamsInternal(std::move(name), lod, materialTextureSourceType,
                                                         std::move(shaderName), nullptr, std::move(otherMaterialParams));
    return LoadMeshAndMaterialAsync(std::move(meshRecord), std::move(materialRecord), std::move(callback));
}

LodResourceLoader::WorkPtr<LodMeshAndMaterial> LodResourceLoader::EnqueueLoadMeshAndMaterialAsync(
    std::string shaderName, Name name, Name optionalMeshName, Lod lod, Callback<LodMeshAndMaterial> callback,
    Source meshSourceType, Source materialTextureSourceType, std::shared_ptr<LodMeshLoadParams> otherMeshParams,
    std::shared_ptr<LodMaterialLoadParams> otherMaterialParams) {
    auto meshRecord = TuneLoadParamsInternal<Engine::Mesh>(optionalMeshName ? optionalMeshName : name, lod, meshSourceType,
                                                           std::move(otherMeshParams));
    auto materialRecord = TuneLoadMaterialParamsInternal(std::move(name), lod, materialTextureSourceType,
                                                         std::move(shaderName), nullptr, std::move(otherMaterialParams));
    // The pair goes into the queue as one entry, so both halves start together when its turn
    // comes. The cached textures are not checked here, unlike in EnqueueLoadMaterial.
    return EnqueueLoadResource<LodMeshAndMaterial>(
        [this, meshRecord, materialRecord](Callback<LodMeshAndMaterial> cb) {
            return LoadMeshAndMaterialAsync(meshRecord, materialRecord, std::move(cb));
        },
        std::move(callback));
}

}  // namespace Tarq
