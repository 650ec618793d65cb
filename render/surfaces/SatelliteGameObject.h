#pragma once
// A self-contained presentation of one satellite: a screen-sized point sprite, or a small 3D model
// once the model is at least twice the point's size on screen (and model display is available),
// and a short tail of recent positions while the clock runs away from now. The owner calls Create
// once, UpdateVisibility every frame and UpdateColors with the style's colours; the surfaces place
// themselves with a double-precision matrix as the body surfaces do. Nothing in the sky view makes
// one (it draws satellites through SolarGameObject); this is the contract for an owner that does.
// The packaged template "Prefabs/SatelliteObject" holds the presentation with its point, model
// holder and tail (components registered by RegisterSurfaceComponents). Main thread.
#include <map>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"
#include "math/Vector3D.h"
#include "render/bodies/SkyGameObject.h"
#include "render/trails/PlainLineMesh.h"
#include "resources/loader/PrefabResourceLoaderObject.h"
#include "sky/catalogue/SatelliteObject.h"

namespace Tarq::Sky {

class Satellite;

class SatelliteSurface : public Engine::Component {
public:
    // Stores the satellite and puts this surface's transform under parent.
    virtual void Init(Satellite* satellite, Engine::Transform* parent);
    virtual bool IsReady() const { return _isReady; }
    virtual void SetIsReady(bool ready) { _isReady = ready; }
    // "_Color" into the renderer's own material.
    virtual void UpdateColor(Engine::Color color);
    // With the high-quality projection: mvp1 from the viewer, with depth planes around the
    // satellite, into every material below this surface.
    virtual void UpdateTransformation();
    virtual float PixelSize() const = 0;

    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible) { _isVisible = visible; }
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }

    Satellite* satelliteObject = nullptr;
    Engine::Matrix4x4 mvp1 = Engine::Matrix4x4::identity();
    Engine::Ref<Engine::MeshRenderer> meshRenderer;  // set on the template

protected:
    void Update() override { UpdateTransformation(); }

private:
    bool _isReady = false;
    bool _isVisible = false;
    float _size = 0;
};

class SatellitePointSurface : public SatelliteSurface {
public:
    float PixelSize() const override { return 8; }
    // Faces the viewer, sized to 4 x the satellite's pixel size on screen.
    void UpdateTransformation() override;

protected:
    void Start() override { SetIsReady(true); }
    void Update() override;
};

class SatelliteModelSurface : public SatelliteSurface {
public:
    void Init(Satellite* satellite, Engine::Transform* parent) override;
    // The size on screen of a body of radius 1e-4 Earth radii under the field that frames it.
    float PixelSize() const override;
    // Along the orbit, up away from the Earth, turned by the row's base rotation, scale 1e-4.
    void UpdateTransformation() override;
    void UpdateColor(Engine::Color color) override;
    bool IsReady() const override { return prefabLoader && prefabLoader->IsReady(); }
    void Load();
    void Unload();
    void LoadingComplete(int lod);

    Engine::Ref<PrefabResourceLoaderObject> prefabLoader;  // set on the template
    std::optional<SatelliteObject> satelliteDBObject;
    Engine::Color color{1, 1, 1, 1};

protected:
    void Update() override;

private:
    Engine::GameObject* Model() const { return prefabLoader ? prefabLoader->lodGameObject.get() : nullptr; }
    void UpdateModelMaterial();
};

class SatelliteGameObject : public Bodies::SkyGameObject {
public:
    void Create(Satellite* satellite);
    void UpdateVisibility();
    void UpdateColors(Engine::Color point, Engine::Color tail, Engine::Color modelColor);
    Sky::SkyObject* skyObject() const override;

    Satellite* satellite = nullptr;
    Engine::Color spriteColor{0, 0, 0, 0};
    Engine::Color pointColor{1, 1, 1, 1}, tailColor{1, 1, 1, 1}, modelColor{1, 1, 1, 1};
    float alpha = 0;
    double lastJD = 0;
    // Set on the template.
    Engine::Ref<SatelliteModelSurface> model;
    Engine::Ref<SatellitePointSurface> point;
    bool modelDisplayAvailable = false;
    Engine::Ref<Trails::PlainLineMesh> tail;

    std::map<int, MathLib::Vector3D> tailPath;
    int tailLength = 8;
    int tailStart = 0;
    int tailWasVisible = 0;

protected:
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    bool Active() const;
    void Fade(bool selected, bool active);
    void ChooseSurface(bool visible);
    void ChangeSurfaceState(bool modelState);
    void UpdateTail(bool selected, bool visible, bool active);
    void FillTail(const MathLib::Vector3D& p);
};

}  // namespace Tarq::Sky
