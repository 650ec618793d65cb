#pragma once
// Tests and benchmarks: globes, rings and models drawn offscreen with the surface shaders, without
// the body hosts: each drawn object gets its "mvp1" from the camera as its host would give it,
// and its "_LightDir" in its own frame. The textures are the packaged DDS files the build made.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/MeshFile.h"
#include "engine/core/GameObject.h"
#include "engine/math/Gradient.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "framework/Paths.h"
#include "render/surfaces/GlobeDetail.h"
#include "render/surfaces/LookupTexture.h"
#include "render/surfaces/SurfaceShaders.h"
#include "resources/textures/BinaryReader.h"
#include "resources/textures/DDSImage.h"

namespace Tarq::Sky::SurfacesTest {

// The packaged texture file `name` (as "Planets/Main/Earth") at the level nearest `size`; null
// when it is missing or unreadable.
inline std::unique_ptr<Engine::Texture2D> LoadDds(const std::string& name, int size) {
    const std::filesystem::path file = std::filesystem::path(Paths::GeneratedDataPath()) / (name + ".dds");
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    EngineRawLoader::BinaryReader reader(in, 0, std::filesystem::file_size(file));
    EngineRawLoader::DDSImage image;
    if (!image.Parse(reader) || !image.ReadDataLevel(reader, size)) return nullptr;
    auto t = std::make_unique<Engine::Texture2D>(image.LevelWidth(), image.LevelWidth(), image.TexFormat(), false);
    if (!t->LoadRawTextureData(image.ImageData().data(), image.ImageData().size())) return nullptr;
    t->wrapMode = Engine::TextureWrapMode::Repeat;
    t->Apply(false);
    return t;
}

// Night below a cosine of -0.1, full light above 0.3: the lighting gradient of the templates.
inline Engine::Gradient DaylightGradient() {
    Engine::Gradient g;
    g.SetKeys({{Engine::Color(0, 0, 0, 1), 0.45f}, {Engine::Color(1, 0.97f, 0.92f, 1), 0.65f}}, {{1, 0}, {1, 1}});
    return g;
}

class GlobeScene {
public:
    explicit GlobeScene(int width = 256, int height = 256, float fieldOfView = 60)
        : target(width, height, 24, Engine::RenderTextureFormat::ARGB32) {
        SurfaceShaders::Register();
        auto& o = Engine::GameObject::Create("camera");
        camera = &o.AddComponent<Engine::Camera>();
        camera->targetTexture = &target;
        camera->fieldOfView = fieldOfView;
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 1000;
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Engine::Color(0, 0, 0, 1);
        LookupTexture::Regenerate(lightingLut, DaylightGradient(), false);
        sphere = std::make_unique<Engine::Mesh>(Engine::Primitives::Sphere(96, 48));
    }

    // The scene's objects go with it (their meshes and materials are the scene's).
    ~GlobeScene() {
        for (const Drawn& d : drawn) Engine::GameObject::DestroyImmediate(d.object);
        Engine::GameObject::DestroyImmediate(&camera->gameObject());
    }
    GlobeScene(const GlobeScene&) = delete;
    GlobeScene& operator=(const GlobeScene&) = delete;

    // A drawn object: its scene object, its material (owned here) and the light it faces.
    struct Drawn {
        Engine::GameObject* object = nullptr;
        Engine::Material* material = nullptr;
    };

    // A globe of `radius` at `position` (the mesh's radius is 0.5) on the shader "Sky/Planet",
    // its sphere chosen each frame by the pixels it covers (GlobeDetail).
    Drawn AddGlobe(const std::string& name, Engine::Vector3 position, float radius,
                   Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        Drawn d = Add(name, sphere.get(), "Sky/Planet");
        globes.push_back(d.object);
        d.object->transform().SetPosition(position);
        d.object->transform().SetRotation(rotation);
        d.object->transform().SetLocalScale(Engine::Vector3(2 * radius, 2 * radius, 2 * radius));
        d.material->SetTexture("_LightingLut", lightingLut.get());
        return d;
    }
    Drawn Add(const std::string& name, Engine::Mesh* mesh, const std::string& shader) {
        auto& o = Engine::GameObject::Create(name);
        o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
        materials.push_back(std::make_unique<Engine::Material>(shader));
        o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(materials.back().get());
        drawn.push_back({&o, materials.back().get()});
        return drawn.back();
    }
    // One more material on the shader of d's first, for d's next submesh (owned here).
    Engine::Material* AddSubmeshMaterial(const Drawn& d) {
        materials.push_back(std::make_unique<Engine::Material>(d.material->shader()->name));
        auto& renderer = *d.object->GetComponent<Engine::MeshRenderer>();
        std::vector<Engine::Material*> all = renderer.sharedMaterials();
        all.push_back(materials.back().get());
        renderer.SetSharedMaterials(all);
        return materials.back().get();
    }
    // A texture kept for the scene's life (null stays null).
    Engine::Texture* Keep(std::unique_ptr<Engine::Texture2D> t) {
        textures.push_back(std::move(t));
        return textures.back().get();
    }

    // Every drawn object's matrix and light direction (toward `sunPosition`), then one frame.
    void Render(Engine::Vector3 sunPosition) {
        const Engine::Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
        if (levelsOfDetail)
            for (Engine::GameObject* g : globes) {
                const Engine::Transform& t = g->transform();
                const Engine::Vector3 s = t.lossyScale();
                const float radius = 0.5f * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
                detail.Choose(*g->GetComponent<Engine::MeshFilter>(), GlobeDetail::PixelRadius(*camera, t.position(), radius));
            }
        for (const Drawn& d : drawn) {
            if (!d.object->activeSelf()) continue;
            const Engine::Transform& t = d.object->transform();
            const Engine::Matrix4x4 mvp1 = vp * t.localToWorldMatrix();
            const Engine::Vector3 light = t.InverseTransformDirection((sunPosition - t.position()).normalized());
            // Every submesh's material (a model's second one added by the caller too).
            for (Engine::Material* m : d.object->GetComponent<Engine::MeshRenderer>()->sharedMaterials()) {
                if (m == nullptr) continue;
                m->SetMatrix("mvp1", mvp1);
                m->SetVector("_LightDir", Engine::Vector4(light.x, light.y, light.z, 0));
            }
        }
        camera->Render();
    }

    // The mean colour of the 5 x 5 pixels around where a world point is seen.
    Engine::Color At(Engine::Vector3 world) const {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        Engine::Color sum(0, 0, 0, 0);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Engine::Color c = target.GetPixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                sum = Engine::Color(sum.r + c.r / 25, sum.g + c.g / 25, sum.b + c.b / 25, 1);
            }
        return sum;
    }
    static float Brightness(Engine::Color c) { return (c.r + c.g + c.b) / 3; }

    Engine::RenderTexture target;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::Texture2D> lightingLut;
    // The finest sphere, for objects that are not globes of AddGlobe; the globes' levels.
    std::unique_ptr<Engine::Mesh> sphere;
    GlobeDetail detail;
    // Off: every globe keeps the finest sphere (the benchmarks' peer).
    bool levelsOfDetail = true;
    std::vector<Engine::GameObject*> globes;
    std::vector<std::unique_ptr<Engine::Material>> materials;
    std::vector<std::unique_ptr<Engine::Texture2D>> textures;
    std::vector<Drawn> drawn;
};

}  // namespace Tarq::Sky::SurfacesTest
