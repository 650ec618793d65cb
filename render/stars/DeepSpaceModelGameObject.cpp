/*
 * Draws deep-sky objects as point models: the mesh is loaded once by name, and the material is fed
 * anew in each update. LoadResources asks the subclass's ModelName for the mesh, and its callback
 * hands the result to SetModel, which fills the mesh filter and reports the resources as loaded.
 * Update then sets point size, rotation and colour from the current fades and the viewer. The
 * galaxy class prepares its data before calling the base Start and Update, because the base code
 * uses it.
 */
#include "render/stars/DeepSpaceModelGameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Utils.h"
#include "render/stars/StarsScript.h"
#include "resources/loader/LodResourceLoaderExtensions.h"
#include "sky/IViewer.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky::Stars {

void DeepSpaceModelGameObject::Start() {
    if (!meshFilter) meshFilter = GetComponent<Engine::MeshFilter>();
    DeepSpaceGameObject::Start();
    transform().SetLocalScale(transform().localScale() * 2);
    if (meshRenderer && meshRenderer->sharedMaterial()) {
        meshRenderer->sharedMaterial()->SetFloat("_MinScale", StarsScript::MinRadius());
        meshRenderer->sharedMaterial()->SetMatrix("_Rotation", Engine::Matrix4x4::identity());
    }
}

void DeepSpaceModelGameObject::SetModel(Engine::Mesh* mesh) {
    // A missing mesh or filter returns before ResourcesLoaded, so the object is not reported as
    // loaded.
    if (mesh == nullptr || meshFilter == nullptr) return;
    meshFilter->SetSharedMesh(mesh);
    ResourcesLoaded();
}

void DeepSpaceModelGameObject::LoadResources() {
    const auto name = ModelName();
    if (!name) return;
    const std::string prefix = PathManager::DSOPathPrefix ? PathManager::DSOPathPrefix() : std::string();
    auto params = std::make_shared<LodMeshLoadParams>();
    params->CustomFullName = (prefix.empty() ? std::string() : prefix + "/") + "DSO/Mesh/" + *name;
    // The load may finish after this object is gone, so the callback tests the token before it
    // touches any member.
    const std::weak_ptr<void> alive = AliveToken();
    LodResourceLoaderExtensions::EnqueueLoadMeshAsyncWithParams(
        LodResourceLoader::MainLoader(), ResourceSourceType::LocalAssetBundle, params,
        [this, alive](std::shared_ptr<LodResource<Engine::Mesh>> resource) {
            if (alive.expired() || !resource || meshFilter == nullptr) return;
            // SetModel gets only a raw pointer; the handle is kept here to hold on to the loaded
            // resource.
            lodMesh = resource;
            SetModel(resource->Asset().get());
        });
}

void DeepSpaceModelGameObject::Update() {
    DeepSpaceGameObject::Update();
    IViewer* viewer = SkyCoreBase::Viewer();
    if (viewer == nullptr || meshRenderer == nullptr || meshRenderer->sharedMaterial() == nullptr) return;
    Engine::Material& m = *meshRenderer->sharedMaterial();
    SkyCoreBase::UpdateMatrix(mvp1, MathLib::Vector3D::zero, transform().localToWorldMatrix(), 0.5, 1);
    if (SkyCoreBase::ProjectionHighQuality()) m.SetMatrix("mvp1", mvp1);
    const Fades f = CurrentFades();
    // With the default sizes, f.x = 2 gives 2 / 4 x 18 = 9 points before the pixel scale; from f.x
    // = 4 on the size stays at 18.
    m.SetFloat("_Scale", std::clamp(f.x / fadeSizeRate, 0.0f, 1.0f) * pointSize * Utils::PixelScale(1));
    const auto camera = static_cast<Engine::Quaternion>(viewer->Rotation());
    m.SetMatrix("_Rotation", Engine::Matrix4x4::TRS(Engine::Vector3(), Engine::Quaternion::Inverse(camera) * transform().rotation(),
                                                    Engine::Vector3(1, 1, 1)));
    // The body's share is taken out of the marker's, so one fades into the other; the brightness
    // correction applies to the body alone.
    const float b = bodyOpacity * f.body;
    UpdateColor(color, f.marker - b, b * brightnessCorrection);
}

// For a unit v the result is 0.1 to 0.5 for types below 7 and a constant 0.25 for 7 to 10. From 11
// on, the two axes are perpendicular, so their product is at most 0.5 and the floor of 0.45 leaves
// little variation: 0.1125 to 0.125 up to type 14, and 0.225 to 0.25 above.
float GalaxyGameObject::BrightnessCorrection(GalaxyType type, const Engine::Vector3& v, const Engine::Quaternion& R) {
    const int t = static_cast<int>(type);
    float a = 1;
    if (t < 7 || t > 10) a = std::max(std::fabs(Engine::Vector3::Dot(v, R * Engine::Vector3(0, 1, 0))), 0.2f);
    if (t > 10) a = std::max(a * std::fabs(Engine::Vector3::Dot(v, R * Engine::Vector3(1, 0, 0))), 0.45f);
    const float f = t < 7 ? 5 : t < 15 ? 2.5f : 5;
    return a * f * 0.1f;
}

std::optional<std::string> GalaxyGameObject::ModelName() const {
    if (!info) return std::nullopt;
    return "Galaxy_" + info->type;
}

void GalaxyGameObject::Start() {
    // Read before the base Start, so that ModelName can already answer while that runs.
    if (dso) info = ObjectsDB::Database().GetDSOGalaxyInfo(dso->id());
    DeepSpaceModelGameObject::Start();
    // Undoes the doubling in the base Start: 2 x 0.5 leaves the scale as DeepSpaceGameObject set
    // it.
    transform().SetLocalScale(transform().localScale() * 0.5f);
}

void GalaxyGameObject::Update() {
    // Must precede the base Update, which passes the correction on to the colour. Without a known
    // type the last value stays, at first 1.
    if (info)
        if (const auto type = info->Type())
            brightnessCorrection =
                BrightnessCorrection(*type, transform().position().normalized(), transform().localRotation());
    DeepSpaceModelGameObject::Update();
}

std::optional<std::string> GlobularGameObject::ModelName() const {
    if (!dso) return std::nullopt;
    const auto globular = ObjectsDB::Database().GetDSOGlobularInfo(dso->id());
    if (!globular) return std::nullopt;
    return "Globular_" + std::to_string(globular->concentrationIndex);
}

}  // namespace Tarq::Sky::Stars
