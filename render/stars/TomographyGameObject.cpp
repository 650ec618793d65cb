/*
 * Shows a nebula as a rotatable model while info mode is on, and cross-fades it with the flat
 * image. Entering the mode requests a mesh and a material; once they arrive, CheckInfoBody sets up
 * a camera that draws the grid into a render texture, and infoBody displays that texture in the
 * sky. Rotate only stores a rotation, which Update passes to the material while the body is
 * active. The fade value ties the steps together: it rises once the body is shown, and after info
 * mode ends the resources are released only when it is back at 0.
 */
#include "render/stars/TomographyGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "framework/Device.h"
#include "math/MathEx.h"
#include "resources/loader/LodResourceLoaderExtensions.h"
#include "sky/IViewer.h"
#include "sky/InfoState.h"
#include "sky/PathManager.h"
#include "sky/SkyCoreBase.h"
#include "sky/SkyUtils.h"
#include "sky/catalogue/ObjectsDB.h"

namespace Tarq::Sky::Stars {

// Quality 2 gives the model with the plain grid and a 128-pixel texture; quality 3 and up gives
// the full grid and 256 pixels.
bool TomographyAvailability::SupportTomography() { return Device::Quality() > 1; }
bool TomographyAvailability::SupportFullTomographyGrid() { return Device::Quality() > 2; }
bool TomographyAvailability::SupportFullTomographyTexture() { return Device::Quality() > 2; }

void TomographyCamera::Start() {
    transform().SetPosition(Engine::Vector3(0, 0, -2));
    transform().SetRotation(Engine::Quaternion::identity());
    // An aspect of 1 matches the square render texture made in CheckInfoBody.
    if (auto* camera = GetComponent<Engine::Camera>()) camera->SetAspect(1);
}

void TomographyCamera::OnPostRender() {
    if (material == nullptr || mesh == nullptr) return;
    // Tells CheckInfoBody that the texture is being filled, which is its condition for showing the
    // body.
    isReady = true;
    Engine::Graphics::SetRenderTarget(renderTexture);
    Engine::GL::Clear(false, true, Engine::Color(0, 0, 0, 0));
    material->SetPass(0);
    Engine::Graphics::DrawMeshNow(*mesh, Engine::Matrix4x4::identity());
}

TomographyGameObject::TomographyGameObject() {
    fadeFovRate = 40;
    fadeFovMax = 0.7f;
}

namespace {

// An unset hook and an empty prefix both leave the path as it is, without a leading slash.
std::string ContentPath(const std::string& path) {
    const std::string prefix = PathManager::DSOPathPrefix ? PathManager::DSOPathPrefix() : std::string();
    return prefix.empty() ? path : prefix + "/" + path;
}

}  // namespace

std::string TomographyGameObject::MeshPath() const {
    return ContentPath(std::string("DSOTomography/Mesh/") +
                       (TomographyAvailability::SupportFullTomographyGrid() ? "GridFull" : "Grid"));
}

std::string TomographyGameObject::MainTexturePath() const {
    return ContentPath("DSOTomography/Main/" + (dso ? dso->name() : std::string()));
}

void TomographyGameObject::RequestResources() {
    auto meshParams = std::make_shared<LodMeshLoadParams>();
    meshParams->CustomFullName = MeshPath();
    auto materialParams = std::make_shared<LodMaterialLoadParams>();
    materialParams->ShaderName = "Tarq/TomographyModel";
    materialParams->MaterialTextureNames = std::vector<std::string>{"Main"};
    auto slot = std::make_shared<LodMaterialTextureLoadParams>();
    slot->CustomFullName = MainTexturePath();
    materialParams->MaterialTextureNameToParams["Main"] = slot;
    // The load may finish after this object is gone. The callback holds only a weak token and
    // tests it before it touches any member through this.
    const std::weak_ptr<void> alive = AliveToken();
    LodResourceLoaderExtensions::EnqueueLoadMeshAndMaterialAsyncWithParams(
        LodResourceLoader::MainLoader(), "Tarq/TomographyModel", ResourceSourceType::LocalAssetBundle, meshParams,
        materialParams, [this, alive](std::shared_ptr<LodMeshAndMaterial> result) {
            if (alive.expired() || !result || !result->LodMesh || !result->LodMaterial) return;
            // The shared handles are stored because SetResources receives bare pointers; the
            // handles keep the assets alive while material and gridMesh point to them.
            lodMesh = result->LodMesh;
            lodMaterial = result->LodMaterial;
            SetResources(result->LodMaterial->Asset().get(), result->LodMesh->Asset().get());
        });
}

void TomographyGameObject::SetResources(Engine::Material* m, Engine::Mesh* mesh) {
    // Info mode may have ended while the load was running. Dropping the handles here frees the
    // late result, and material stays as it was, so no setup starts from it.
    if (m == nullptr || mesh == nullptr || point == nullptr || !InfoState::isInfoMode) {
        lodMesh.reset();
        lodMaterial.reset();
        return;
    }
    material = m;
    gridMesh = mesh;
}

void TomographyGameObject::Rotate(const MathLib::QuaternionD& rotation) {
    if (!info) return;
    const Engine::Quaternion record =
        Engine::Quaternion::AngleAxis(info->angle, Engine::Vector3(info->axisX, info->axisY, info->axisZ));
    // Takes this object's own rotation out of the given one, then applies the inverse of the
    // catalogue rotation. A rotation equal to the object's own leaves just that inverse, the same
    // value CheckInfoBody starts with.
    tomographyRotation = Engine::Quaternion::Inverse(transform().rotation()) * static_cast<Engine::Quaternion>(rotation) *
                         Engine::Quaternion::Inverse(record);
}

void TomographyGameObject::SetCameraRotation() {
    // The shader gets the inverse of the stored rotation, with no translation and unit scale.
    if (material)
        material->SetMatrix("_Rotation", Engine::Matrix4x4::TRS(Engine::Vector3(), Engine::Quaternion::Inverse(tomographyRotation),
                                                                Engine::Vector3(1, 1, 1)));
}

void TomographyGameObject::CheckInfoBody() {
    const bool infoMode = InfoState::isInfoMode;
    // Only a change of mode triggers a request. The material arrives some frames later, so the
    // steps below test for it on every call instead of following the request directly.
    if (infoMode != lastIsInfoMode) {
        lastIsInfoMode = infoMode;
        if (infoMode) RequestResources();
    }
    Engine::GameObject* cameraObject = tomographyCamera ? &tomographyCamera->gameObject() : nullptr;
    // The inactive camera object marks that setup is still due. Activating it at the end of the
    // block keeps the texture from being made again each frame.
    if (infoMode && material && cameraObject && !cameraObject->activeSelf()) {
        // The record is looked up once and then kept. An object without one goes on with a default
        // DSONebulaInfo.
        if (!info && dso) info = ObjectsDB::Database().GetDSONebulaInfo(dso->id());
        const DSONebulaInfo record = info.value_or(DSONebulaInfo{});
        tomographyRotation = Engine::Quaternion::Inverse(
            Engine::Quaternion::AngleAxis(record.angle, Engine::Vector3(record.axisX, record.axisY, record.axisZ)));
        const int side = TomographyAvailability::SupportFullTomographyTexture() ? 256 : 128;
        renderTexture = std::make_unique<Engine::RenderTexture>(side, side, 0, Engine::RenderTextureFormat::ARGB32);
        tomographyCamera->material = material;
        tomographyCamera->mesh = gridMesh;
        tomographyCamera->renderTexture = renderTexture.get();
        // Clears the flag of an earlier session, so the body waits until the camera has rendered
        // with the new texture.
        tomographyCamera->isReady = false;
        // The full grid gets half the recorded fade: 0.8 becomes 0.4.
        material->SetFloat("_Fade", TomographyAvailability::SupportFullTomographyGrid() ? record.fade * 0.5f : record.fade);
        SetCameraRotation();
        cameraObject->SetActive(true);
    }
    if (infoMode && material && cameraObject && cameraObject->activeSelf() && infoBody && !infoBody->activeSelf() &&
        tomographyCamera->isReady) {
        const DSONebulaInfo record = info.value_or(DSONebulaInfo{});
        if (infoBodyRenderer && infoBodyRenderer->sharedMaterial()) {
            infoBodyRenderer->sharedMaterial()->SetTexture("_MainTex", renderTexture.get());
            // The body starts fully transparent, and UpdateColor then raises its alpha along with
            // fade.
            infoBodyRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(0, 0, 0, 0));
        }
        infoBody->transform().SetLocalScale(Engine::Vector3(record.scale, record.scale, record.scale));
        infoBody->transform().SetPosition(static_cast<Engine::Vector3>(SkyUtils::RaDecToWorld(record.ra, record.dec)));
        infoBody->SetActive(true);
        showTomography = true;
    }
    // Leaving info mode first only turns the fade around. The release below waits for 0, so the
    // model keeps its texture while it is still visible.
    if (!infoMode && fade != 0 && showTomography) showTomography = false;
    // The last condition stops the release from repeating every frame once both pointers are
    // clear.
    if (!infoMode && fade == 0 && !showTomography && (material || renderTexture)) {
        lodMaterial.reset();
        lodMesh.reset();
        material = nullptr;
        gridMesh = nullptr;
        if (infoBody) {
            infoBody->SetActive(false);
            if (infoBodyRenderer && infoBodyRenderer->sharedMaterial())
                infoBodyRenderer->sharedMaterial()->SetTexture("_MainTex", nullptr);
        }
        if (cameraObject) cameraObject->SetActive(false);
        // The camera and the body's material refer to the texture by bare pointer. They must let
        // go of it before renderTexture.reset() destroys it.
        if (tomographyCamera) {
            tomographyCamera->material = nullptr;
            tomographyCamera->mesh = nullptr;
            tomographyCamera->renderTexture = nullptr;
        }
        renderTexture.reset();
    }
}

void TomographyGameObject::Update() {
    // Runs before CheckInfoBody, so the release test there sees this frame's fade. The step is 0.5
    // per second, or 0.05 for a frame of 0.1 s.
    MathLib::MathEx::go_to(fade, showTomography ? 1.0f : 0.0f, 0.5f * Engine::Time::deltaTime());
    // On lower quality nothing is requested or set up, and the flat image is updated as usual.
    if (TomographyAvailability::SupportTomography()) CheckInfoBody();
    DeepSpaceImageGameObject::Update();
    if (infoBody && infoBody->activeSelf() && SkyCoreBase::Viewer()) {
        Engine::Matrix4x4 m;
        SkyCoreBase::UpdateMatrix(m, MathLib::Vector3D::zero, infoBody->transform().localToWorldMatrix(), 0.5, 1);
        if (SkyCoreBase::ProjectionHighQuality() && infoBodyRenderer && infoBodyRenderer->sharedMaterial())
            infoBodyRenderer->sharedMaterial()->SetMatrix("mvp1", m);
        // Sent every frame, so a new value from Rotate reaches the shader on the next update.
        SetCameraRotation();
    }
}

void TomographyGameObject::UpdateColor(Engine::Color c, float pointAlpha, float bodyAlpha) {
    DeepSpaceImageGameObject::UpdateColor(c, pointAlpha, bodyAlpha);
    // While the model's camera is off, the colours set by the base class stand.
    if (material == nullptr || tomographyCamera == nullptr || !tomographyCamera->gameObject().activeSelf()) return;
    material->SetColor("_Color", c);
    if (infoBodyRenderer && infoBodyRenderer->sharedMaterial())
        infoBodyRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(c.r, c.g, c.b, c.a * fade));
    // The image takes the share of alpha that the body leaves. With c.a 0.8 and fade 0.25, the
    // body gets 0.2 and the image 0.6. Until the camera is ready the image keeps its full alpha,
    // so it doesn't dim before there is a model to replace it.
    if (tomographyCamera->isReady && meshRenderer && meshRenderer->sharedMaterial())
        meshRenderer->sharedMaterial()->SetColor("_Color", Engine::Color(c.r, c.g, c.b, c.a * (1 - fade)));
}

}  // namespace Tarq::Sky::Stars
