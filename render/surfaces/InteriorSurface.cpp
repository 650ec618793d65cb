/*
 * Opens and closes a body's cut-away by turning the part o2, and while shown writes the stencil
 * and opacity values into the materials under the body. Show and Hide start the same rotation
 * animation with different targets and finish callbacks, and Update advances it and applies the
 * result. LoadResources requests two meshes and a texture, whose completions install them and
 * count up countLoaded. UnloadResources sets that counter to -1, which also turns away completions
 * that arrive late.
 */
#include "render/surfaces/InteriorSurface.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/UtilsDisplay.h"
#include "math/MathEx.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/BodyComponents.h"
#include "resources/loader/LodResourceLoader.h"
#include "sky/IViewer.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky {

namespace {

std::string Join(const std::string& a, const std::string& b) { return LodResourceLoaderHelper::Combine(a, b); }

// Only where the shader declares it: the engine draws a material that sets an undeclared value
// with its fallback shader, and a shader without the value has no use for it.
void SetDeclared(Engine::Material& m, const char* name, float value) {
    if (m.HasProperty(name)) m.SetFloat(name, value);
}

// A renderer with fewer materials, or an empty slot, is passed over.
void SetMainTexture(const std::vector<Engine::Material*>& materials, size_t index, Engine::Texture* texture) {
    if (index < materials.size() && materials[index] != nullptr) materials[index]->SetMainTexture(texture);
}

}  // namespace

InteriorSurface::InteriorSurface() {
    // No rotation is the closed position, so the part starts closed.
    rotAnim.src = rotAnim.target = rotAnim.current = Engine::Quaternion::identity();
}

void InteriorSurface::Init(Bodies::BaseBody* body) {
    BaseSurface::Init(body);
    // Looked up once, so o1 and o2 have to be set before Init; the texture's completion skips a
    // part whose renderer is null.
    o1Renderer = o1 ? o1->GetComponent<Engine::MeshRenderer>() : nullptr;
    o2Renderer = o2 ? o2->GetComponent<Engine::MeshRenderer>() : nullptr;
}

void InteriorSurface::Show() {
    // A turn in progress also enters this branch, so Show during a closing turn reverses it. A
    // surface already open and at rest only reports that it is done.
    if (!gameObject().activeSelf() || rotAnim.Processing()) {
        gameObject().SetActive(true);
        shown = true;
        rotAnim.OnFinish = [this] { OnShowDone(); };
        // The part's present rotation goes in with the target, so a turn reversed at 30 degrees
        // carries on from 30 instead of jumping to an end position.
        rotAnim.StartAnimation(Engine::Quaternion::Euler(0, angle, 0),
                               o2 ? o2->transform().localRotation() : Engine::Quaternion::identity(),
                               MathLib::Curve::NonLinear, animationTime);
        // Applied at once, so the placement and the material values do not wait for the next
        // Update.
        UpdateTransformation();
        UpdateMaterial();
    } else {
        OnShowDone();
    }
}

void InteriorSurface::Hide() {
    // Nothing is visible or turning, so there is no turn to wait for and the hide completes within
    // this call.
    if (!gameObject().activeSelf() && !rotAnim.Processing()) {
        FinishHide();
        return;
    }
    // Stops UpdateMaterial from writing during the closing turn. The shown stencil value stays in
    // place until FinishHide replaces it, so the opening remains cut while the part swings back.
    shown = false;
    // Replaces the callback set by Show, so an interrupted opening does not report itself as
    // shown.
    rotAnim.OnFinish = [this] { FinishHide(); };
    rotAnim.StartAnimation(Engine::Quaternion::identity(),
                           o2 ? o2->transform().localRotation() : Engine::Quaternion::identity(),
                           MathLib::Curve::NonLinear, animationTime);
}

void InteriorSurface::FinishHide() {
    // The host is taken first: the listener of the hide may destroy this surface.
    Bodies::BaseBody* host = baseBody;
    OnHideDone();
    // From here on only the local pointer is used; reading a member such as baseBody could touch a
    // destroyed object.
    if (host != nullptr)
        UtilsDisplay::UpdateSharedMaterialRecursively(
            &host->gameObject(), [](Engine::Material& m) { SetDeclared(m, "_StencilInteriorComp", StencilHidden); });
}

void InteriorSurface::Update() {
    UpdateTransformation();
    const Engine::Quaternion rotation = rotAnim.Update(Engine::Time::deltaTime());
    if (o2) o2->transform().SetLocalRotation(rotation);
    UpdateMaterial();
}

void InteriorSurface::UpdateMaterial() {
    if (!shown || baseBody == nullptr) return;
    // Read once before the walk, so every material under the body gets the same value.
    const float value = opacity();
    UtilsDisplay::UpdateSharedMaterialRecursively(&baseBody->gameObject(), [value](Engine::Material& m) {
        SetDeclared(m, "_StencilInteriorComp", StencilShown);
        SetDeclared(m, "_Opacity", value);
    });
}

template <typename T, typename Install>
std::function<void(std::shared_ptr<T>)> InteriorSurface::Completion(Install install) {
    // The returned callback holds a plain `this`, so the token has to be tested before any member
    // is read; the order of the conditions below matters.
    const std::weak_ptr<void> alive = AliveToken();
    // Tells loads apart. If load 1 is unloaded and load 2 begins, countLoaded is 0 again, but a
    // late result of load 1 still carries generation 1 and is dropped. A null resource is dropped
    // as well and not counted.
    const int generation = _loadGeneration;
    return [this, alive, generation, install](std::shared_ptr<T> resource) {
        if (alive.expired() || resource == nullptr || countLoaded < 0 || generation != _loadGeneration) return;
        install(std::move(resource));
        ++countLoaded;
    };
}

void InteriorSurface::LoadResources() {
    // Zero or more means a load has already begun, even if some of it failed; UnloadResources has
    // to run before another attempt.
    if (countLoaded >= 0) return;
    countLoaded = 0;
    // Raised before any completion is made, since each one copies the number when it is created.
    ++_loadGeneration;
    const std::string prefix = PathManager::InteriorSurfacePathPrefix ? PathManager::InteriorSurfacePathPrefix() : "";
    const ResourceSourceType source = PathManager::UseStreamingAssets() ? ResourceSourceType::StreamingAssetsAssetBundle
                                                                        : ResourceSourceType::LocalAssetBundle;
    const std::string tag = solarObject() ? solarObject()->tag() : std::string();
    const std::string meshes = Join(prefix, "Interiors");
    LodResourceLoader& loader = LodResourceLoader::MainLoader();

    using MeshHandle = LodResource<Engine::Mesh>;
    using TextureHandle = LodResource<Engine::Texture>;
    // The member pointers let one lambda serve both parts. The part is looked up when the mesh
    // arrives, so one that is gone by then is skipped while the handle is still kept.
    const auto loadMesh = [&](const std::string& name, std::shared_ptr<MeshHandle> InteriorSurface::*slot,
                              Engine::Ref<Engine::GameObject> InteriorSurface::*part) {
        auto done = Completion<MeshHandle>([this, slot, part](std::shared_ptr<MeshHandle> resource) {
            this->*slot = std::move(resource);
            if (Engine::GameObject* o = (this->*part).get())
                if (auto* filter = o->GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh((this->*slot)->Asset().get());
        });
        auto work = loader.EnqueueLoadMeshAsync(Join(meshes, name), std::nullopt, done, source);
        // Work already finished when the request returns is installed here, within the same call.
        if (work->IsCompleted()) done(work->LoadedResource());
    };
    loadMesh(tag + "0", &InteriorSurface::mesh1, &InteriorSurface::o1);
    loadMesh(tag + "1", &InteriorSurface::mesh2, &InteriorSurface::o2);

    auto textureDone = Completion<TextureHandle>([this](std::shared_ptr<TextureHandle> resource) {
        tex1 = std::move(resource);
        Engine::Texture* texture = tex1->Asset().get();
        if (o1Renderer) {
            // Slot 0, the shell, keeps its own texture. Slots 1 and 2 here and slot 1 of the other
            // part are the cut faces, the submesh order InteriorModel uses.
            const std::vector<Engine::Material*> own = o1Renderer->materials();
            SetMainTexture(own, 1, texture);
            if (own.size() > 2) SetMainTexture(own, 2, texture);
        }
        if (o2Renderer) SetMainTexture(o2Renderer->materials(), 1, texture);
    });
    auto work = loader.LoadTextureAsync(Join(meshes, Join("Textures", tag)), std::nullopt, textureDone, source);
    if (work->IsCompleted()) textureDone(work->LoadedResource());
}

void InteriorSurface::UnloadResources() {
    // Set first, so that completions still under way are refused from now on.
    countLoaded = -1;
    // The holders and texture slots let go too: a dropped handle may give its asset back, and a
    // mesh or texture drawn after that would be freed memory.
    const auto release = [](const Engine::Ref<Engine::GameObject>& part, const std::shared_ptr<LodResource<Engine::Mesh>>& mesh) {
        auto* filter = part && mesh ? part->GetComponent<Engine::MeshFilter>() : nullptr;
        // Cleared only if the filter still shows this very mesh; one assigned from elsewhere
        // stays.
        if (filter != nullptr && filter->sharedMesh() == mesh->Asset().get()) filter->SetSharedMesh(nullptr);
    };
    release(o1, mesh1);
    release(o2, mesh2);
    if (tex1) {
        Engine::Texture* texture = tex1->Asset().get();
        for (const Engine::Ref<Engine::MeshRenderer>& r : {o1Renderer, o2Renderer})
            if (r)
                for (Engine::Material* m : r->sharedMaterials())
                    if (m != nullptr && m->mainTexture() == texture) m->SetMainTexture(nullptr);
    }
    // The handles go last, once no filter or material slot above refers to their assets.
    mesh1.reset();
    mesh2.reset();
    tex1.reset();
    tex2.reset();
}

MathLib::Vector3D InteriorSurface::TransformPoint(const Engine::Vector3& w) const {
    // The position is the sky object's own, while rotation and scale come from the transform.
    // Without a body the surface is placed at the origin.
    const MathLib::Vector3D position = baseBody && baseBody->bodyObject ? baseBody->bodyObject->Position() : MathLib::Vector3D();
    return MathLib::MathEx::TransformPoint(MathLib::Vector3D(w), position, MathLib::QuaternionD(transform().rotation()),
                                           MathLib::Vector3D(transform().lossyScale()));
}

// Uses the same position, rotation and scale as TransformPoint, so the two undo each other; change
// them together.
MathLib::Vector3D InteriorSurface::InverseTransformPoint(const MathLib::Vector3D& w) const {
    const MathLib::Vector3D position = baseBody && baseBody->bodyObject ? baseBody->bodyObject->Position() : MathLib::Vector3D();
    return MathLib::MathEx::InverseTransformPoint(w, position, MathLib::QuaternionD(transform().rotation()),
                                                  MathLib::Vector3D(transform().lossyScale()));
}

Engine::Vector2 InteriorSurface::LocalPointToScreenCentered(const Engine::Vector3& w) const {
    IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr) return Engine::Vector2(0, 0);
    // The viewer's position is subtracted in double precision, before the narrowing to float. Near
    // 1e9 neighbouring floats are 64 apart, so a point 5 units from the viewer would otherwise be
    // lost.
    const MathLib::Vector3D s =
        MathLib::MathEx::WorldToScreenCenteredPoint(TransformPoint(w) - viewer->Position(), viewer->Rotation(), viewer->Tan());
    return Engine::Vector2(static_cast<float>(s.x), static_cast<float>(s.y));
}

void InteriorSurface::RegisterComponent() {
    const auto part = [](Engine::GameObject* o) { return Engine::Ref<Engine::GameObject>(o); };
    Bodies::RegisterSurfaceProperties(Engine::ComponentRegistry::Register<InteriorSurface>("InteriorSurface"))
        .Field<float>("angle", &InteriorSurface::angle)
        .Field<float>("animationTime", &InteriorSurface::animationTime)
        .Property<Engine::GameObject*>("o1", [part](InteriorSurface& s, Engine::GameObject* o) { s.o1 = part(o); })
        .Property<Engine::GameObject*>("o2", [part](InteriorSurface& s, Engine::GameObject* o) { s.o2 = part(o); });
}

}  // namespace Tarq::Sky
