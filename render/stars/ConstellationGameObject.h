#pragma once
// One shown constellation: stands on the constellation's direction at the constellation
// distance (40 scene units) in front of the observer, carries its figure image (a mesh loaded on
// demand from the packaged asset bundle "Constellations/<model>"), fades the figure in and out,
// and publishes the constellation's current brightness for the drawings that use it. A figure
// whose load failed stays without an image for the object's life. Main thread.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "render/bodies/SkyGameObject.h"
#include "resources/loader/LodResource.h"
#include "sky/catalogue/Constellation.h"

namespace Tarq::Sky::Stars {

class ConstellationGameObject : public Bodies::SkyGameObject {
public:
    Constellation* constellation = nullptr;
    Engine::GameObject* image = nullptr;
    Engine::MeshFilter* imageMeshFilter = nullptr;
    Engine::MeshRenderer* imageMeshRenderer = nullptr;
    bool imageLodLoading = false;
    bool imageLodError = false;
    float alpha = 0;
    static inline float MagicScaleMultiplyier = 10;

    Sky::SkyObject* skyObject() const override { return constellation; }
    virtual void Create(Constellation& constellation);
    virtual void SetImageState(bool value);
    const std::shared_ptr<LodResource<Engine::Mesh>>& ImageLodMesh() const { return imageLodMesh; }
    virtual void SetImageLodMesh(std::shared_ptr<LodResource<Engine::Mesh>> value);
    void SetLodMesh(std::shared_ptr<LodResource<Engine::Mesh>> lodMesh, float alpha);
    virtual void UpdateParameters(bool targetVisible, Engine::Color imageColor);
    void UpdatePosition();
    // The zoom factor at a field of view for a figure best seen at targetFov (degrees): 0 at a
    // third of it, 1 from two thirds up.
    static float ZoomFactor(float fieldOfView, float targetFov);

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<LodResource<Engine::Mesh>> imageLodMesh;
};

}  // namespace Tarq::Sky::Stars
