#pragma once
// Deep-sky objects drawn as point-cloud models: galaxies by their morphology ("Galaxy_" + type)
// and globular clusters by their concentration ("Globular_" + index), meshes of the local asset
// bundles below PathManager::DSOPathPrefix. The model's points grow with the object's size on
// screen; a galaxy's brightness follows how it is seen (face-on spirals brighter than edge-on
// ones). Main thread.
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "render/stars/DeepSpaceGameObject.h"
#include "sky/catalogue/DSOGalaxyInfo.h"

namespace Tarq::Sky::Stars {

class DeepSpaceModelGameObject : public DeepSpaceGameObject {
public:
    Engine::MeshFilter* meshFilter = nullptr;
    float pointSize = 18;
    float fadeSizeRate = 4;
    float brightnessCorrection = 1;
    std::shared_ptr<void> lodMesh;  // the loaded handle (LodResource<Mesh>)

    // The model's mesh path below the content prefix's "DSO/Mesh"; none loads nothing.
    virtual std::optional<std::string> ModelName() const { return std::nullopt; }
    void LoadResources() override;
    void SetModel(Engine::Mesh* mesh);

protected:
    void Start() override;
    void Update() override;
};

class GalaxyGameObject : public DeepSpaceModelGameObject {
public:
    std::optional<DSOGalaxyInfo> info;

    // The brightness correction of a galaxy of type t seen along the unit direction v with the
    // object's rotation R.
    static float BrightnessCorrection(GalaxyType t, const Engine::Vector3& v, const Engine::Quaternion& R);
    std::optional<std::string> ModelName() const override;

protected:
    void Start() override;
    void Update() override;
};

class GlobularGameObject : public DeepSpaceModelGameObject {
public:
    std::optional<std::string> ModelName() const override;
};

}  // namespace Tarq::Sky::Stars
