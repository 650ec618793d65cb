#pragma once
// Tests: one surface on a bare body host, driven by hand. The host's provider is a plain record the
// test fills (positions in the scene frame); the Sun, the Earth and the Moon are the registry's,
// built from the packaged planet rows, and the registry tells the bodies' exaggeration through
// IFakeSizeProgress as the application's does.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/bodies/BaseBody.h"
#include "render/bodies/IBodyProvider.h"
#include "render/surfaces/SurfaceComponents.h"
#include "resources/loader/AssetBundleLoader.h"
#include "resources/loader/EngineResourcesLoader.h"
#include "resources/loader/LodResourceCache.h"
#include "resources/loader/LodResourceLoader.h"
#include "resources/textures/TextureManager.h"
#include "render/trails/testdata/TrailsTestSupport.h"
#include "sky/SimpleObjects.h"
#include "sky/testdata/RegistryFixture.h"

namespace Tarq::Sky::SurfacesTest {

// Between tests that load through the main loader: its queue, cache and sources start afresh.
inline void ResetLoaders() {
    TextureManager::ResetForTesting();
    LodResourceCache::ResetForTesting();
    AssetBundleLoader::ResetForTesting();
    EngineResourcesLoader::ResetForTesting();
    LodResourceLoader::ResetMainLoaderForTesting();
}

struct FakeProvider : Bodies::IBodyProvider {
    MathLib::Vector3D position, lightPosition;
    double radius = 1, surfaceRadius = 1;
    float radiusScale = 1;
    float pixelSize = 100;
    MathLib::QuaternionD rotation = MathLib::QuaternionD(Engine::Quaternion::identity());

    int LODNumber() const override { return 0; }
    void CalculateMatrix(Engine::Matrix4x4&, const Engine::Transform&) const override {}
    MathLib::Vector3D Position() const override { return position; }
    MathLib::QuaternionD Rotation() const override { return rotation; }
    MathLib::Vector3D LightPosition() const override { return lightPosition; }
    MathLib::Vector3D LightDirection() const override { return (lightPosition - position).normalized(); }
    float PixelSize() const override { return pixelSize; }
    double SurfaceRadius() const override { return surfaceRadius; }
    double Radius() const override { return radius; }
    float CurrentRadiusScale() const override { return radiusScale; }
    bool UseFakeDistance() const override { return false; }
};

// The registry with the exaggeration the application's has.
class SizedObjects : public SimpleObjects, public IFakeSizeProgress {
public:
    float FakeSizeProgress() const override { return progress; }
    void SetFakeSizeProgress(float value) override { progress = value; }
    void ResetGlobalMultiplier(bool) override {}
    float progress = 0;
};

template <typename Surface>
class SurfaceHost {
public:
    // The body of `object` with a surface of type Surface drawn with `shader`.
    SurfaceHost(SolarObject* object, const std::string& shader = "Sky/Planet") : material(Shader(shader)) {
        auto& b = Engine::GameObject::Create("Body");
        body = &b.AddComponent<Bodies::BaseBody>();
        body->solarObject = object;
        auto p = std::make_unique<FakeProvider>();
        provider = p.get();
        body->bodyObject = std::move(p);
        auto& s = Engine::GameObject::Create("Surface", &b);
        auto& filter = s.AddComponent<Engine::MeshFilter>();
        auto& renderer = s.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(&material);
        surface = &s.AddComponent<Surface>();
        surface->meshFilter = &filter;
        surface->meshRenderer = &renderer;
    }
    void Init() { surface->Init(body); }
    Engine::Material& drawn() const { return *surface->SharedMaterial(); }

    Engine::Material material;
    Bodies::BaseBody* body = nullptr;
    FakeProvider* provider = nullptr;
    Surface* surface = nullptr;

private:
    static const std::string& Shader(const std::string& name) {
        RegisterSurfaceComponents();
        return name;
    }
};

}  // namespace Tarq::Sky::SurfacesTest
