#pragma once
// The tomography view of a nebula that has a volume model: while the object is shown in the info
// view, a dedicated off-screen camera (TomographyCamera) renders the nebula's grid mesh with its
// volume material ("Tarq/TomographyModel") into a square render texture, and a flat info body in
// the sky shows that texture, cross-fading with the flat picture over 2 s. The user can turn the
// model (Rotate). Resources: the grid mesh P/DSOTomography/Mesh/Grid[Full] and the material whose
// "Main" texture is P/DSOTomography/Main/<name>, from the local asset bundles below the content
// prefix P; the view is torn down once the info view has been left and the fade is over.
// TomographyAvailability gates the view and its quality on the device quality. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "math/QuaternionD.h"
#include "render/stars/DeepSpaceGameObject.h"
#include "sky/catalogue/DSONebulaInfo.h"

namespace Tarq::Sky::Stars {

struct TomographyAvailability {
    static bool SupportTomography();
    static bool SupportFullTomographyGrid();
    static bool SupportFullTomographyTexture();
};

class TomographyCamera : public Engine::Component, public Engine::CameraEvents {
public:
    Engine::Material* material = nullptr;
    Engine::Mesh* mesh = nullptr;
    Engine::RenderTexture* renderTexture = nullptr;
    bool isReady = false;

    void OnPostRender() override;

protected:
    void Start() override;
};

class TomographyGameObject : public DeepSpaceImageGameObject {
public:
    TomographyGameObject();

    std::shared_ptr<void> lodMaterial, lodMesh;  // the loaded handles
    Engine::Material* material = nullptr;       // the model's material
    Engine::Mesh* gridMesh = nullptr;
    bool lastIsInfoMode = false;
    std::optional<DSONebulaInfo> info;
    TomographyCamera* tomographyCamera = nullptr;
    Engine::GameObject* infoBody = nullptr;
    Engine::MeshRenderer* infoBodyRenderer = nullptr;
    std::unique_ptr<Engine::RenderTexture> renderTexture;
    Engine::Quaternion tomographyRotation = Engine::Quaternion::identity();
    bool showTomography = false;
    float fade = 0;

    // The resource paths for this device.
    std::string MeshPath() const;
    std::string MainTexturePath() const;
    void Rotate(const MathLib::QuaternionD& rotation) override;
    void UpdateColor(Engine::Color color, float pointAlpha, float bodyAlpha) override;
    // Where the resources arrive (from the load, or a caller that has them): kept only while the
    // marker exists and the info view is on.
    void SetResources(Engine::Material* material, Engine::Mesh* mesh);

protected:
    void Update() override;
    // Asks the loader for the grid mesh and the material.
    virtual void RequestResources();

private:
    void CheckInfoBody();
    void SetCameraRotation();
};

}  // namespace Tarq::Sky::Stars
