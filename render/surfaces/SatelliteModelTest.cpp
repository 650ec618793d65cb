// The packaged default spacecraft: the bundle the build made holds one template, which makes a
// body with two solar-panel wings drawn with the model shader, and lit from the side it shows the
// gold body between two dark-blue wings.
#include "render/surfaces/SatelliteModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/testing/Pictures.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"
#include "render/surfaces/testdata/GlobeScene.h"

namespace Tarq::Sky {
namespace {

using Engine::Vector3;

class SatelliteModelTest : public Tarq::Testing::EngineTest {};

TEST_F(SatelliteModelTest, ThePackagedBundleMakesABodyWithTwoPanelWings) {
    SurfaceShaders::Register();
    const std::string path =
        (std::filesystem::path(Paths::GeneratedDataPath()) / "Satellites/Prefab/Default_00.engine3d").string();
    std::string error;
    auto bundle = Engine::AssetBundle::LoadFromFile(path, &error);
    ASSERT_NE(bundle, nullptr) << error;
    auto model = bundle->LoadAsset<Engine::ObjectTemplate>("Default_00");
    ASSERT_NE(model, nullptr);
    Engine::GameObject* object = model->Instantiate();
    ASSERT_NE(object, nullptr);
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    auto* renderer = object->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(filter && renderer && filter->sharedMesh());
    const Engine::Mesh& mesh = *filter->sharedMesh();
    EXPECT_EQ(mesh.subMeshCount(), 2);
    // The wings span 8.2 times the body's width, the body 1.4 times its width long, and the whole
    // fits the unit sphere, a wing tip's corner on it: the sphere the camera frames.
    const float k = SatelliteModel::Shrink();
    EXPECT_NEAR(2 * mesh.bounds().extents.x, SatelliteModel::Span * k, 1e-4);
    EXPECT_NEAR(2 * mesh.bounds().extents.z, 1.4f * k, 1e-4);
    float reach = 0;
    for (const Vector3& v : mesh.vertices.get()) reach = std::max(reach, v.magnitude());
    EXPECT_NEAR(reach, 1, 1e-5);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    for (Engine::Material* m : renderer->sharedMaterials()) {
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->shader(), nullptr);
        EXPECT_EQ(m->shader()->name, "Sky/Model");
    }

    ASSERT_TRUE(Engine::GraphicsDevice::Available());
    SurfacesTest::GlobeScene scene(256, 128, 40);
    // As far as it was at its proportions' size, 14 of their units: the same picture.
    const float z = 14 * k;
    object->transform().SetPosition(Vector3(0, 0, z));
    object->transform().SetRotation(Engine::Quaternion::Euler(-60, 0, 0));  // the panels' faces toward the camera
    Engine::Material* foil = renderer->sharedMaterials()[0];
    Engine::Material* panels = renderer->sharedMaterials()[1];
    const Engine::Matrix4x4 mvp = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix() *
                                  object->transform().localToWorldMatrix();
    const Vector3 light = object->transform().InverseTransformDirection(Vector3(0.3f, 0.2f, -1).normalized());
    for (Engine::Material* m : {foil, panels}) {
        m->SetMatrix("mvp1", mvp);
        m->SetVector("_LightDir", Engine::Vector4(light.x, light.y, light.z, 0));
    }
    scene.camera->Render();
    Engine::Testing::SavePicture(scene.target, "default-spacecraft");

    const Engine::Color body = scene.At(Vector3(0, 0, z));
    const Engine::Color wing = scene.At(Vector3(2.6f * k, 0, z));
    const Engine::Color beyond = scene.At(Vector3(5 * k, 0, z));
    EXPECT_GT(body.r, body.b + 0.2f) << "gold foil";
    EXPECT_GT(wing.b, wing.r + 0.1f) << "solar cells";
    EXPECT_LT(SurfacesTest::GlobeScene::Brightness(beyond), 0.02f);
    Engine::GameObject::DestroyImmediate(object);
}

}  // namespace
}  // namespace Tarq::Sky
