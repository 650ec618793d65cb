/*
 * Follows one template from JSON to loaded resources: it registers the components, writes a mesh,
 * a texture and a nested template, instantiates the body and lets frames pass until both loaders
 * are ready. It checks the configured properties first, then that the mesh and material arrived on
 * the "Body" child and the probe's instance under its own object.
 */
#include "resources/loader/ResourceComponents.h"

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "resources/loader/LodResourceLoaderObject.h"
#include "resources/loader/PrefabResourceLoaderObject.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

// A body whose mesh and material go on its child "Body", with a probe model beside it.
const char* const bodyTemplate = R"({
  "name": "Earth",
  "components": [
    { "component": "LodResourceLoaderObject", "isAutoLoad": true, "meshFilter": "Body", "meshRenderer": "Body",
      "shaders": ["Test/Body"], "meshPath": "Planets/Earth", "meshType": "EngineResource",
      "texturesPath": "Planets/Earth", "texturesType": "EngineResource", "meshAndMaterialAreNotSynced": true } ],
  "children": [
    { "name": "Body", "components": [ { "component": "MeshFilter" }, { "component": "MeshRenderer" } ] },
    { "name": "Probe", "components": [
      { "component": "PrefabResourceLoaderObject", "isAutoLoad": true, "cacheZeroLodIsEnabled": true,
        "sourceType": "EngineResource", "sourcePath": "Models/Probe" } ] } ]
})";

class ResourceComponentsTest : public Testing::LoaderTest {};

TEST_F(ResourceComponentsTest, TemplatesConfigureTheLoaderComponentsWhichThenLoadByThemselves) {
    // Comes before the template is loaded and instantiated, because the template refers to both
    // loader components by their registered names.
    RegisterResourceComponents();
    ASSERT_TRUE(RegisterShader("Test/Body", {"Texture _MainTex white"}));
    // "Main" ties three names together: the folder in Planets/Main/Earth00.png, the shader
    // property _MainTex and the texture looked up at the end.
    loader().Helper().MaterialTextureNames = {"Main"};
    // The template's meshPath is "Planets/Earth"; the suffix 00 makes this its LOD-0 mesh.
    ResourceMesh("Planets/Earth00", 2);
    WritePng(resources + "/Planets/Main/Earth00.png", 2, 40, 0, 0);
    // Has no level suffix, since the probe has no LOD provider and loads its path as it stands.
    WriteFile(resources + "/Models/Probe.template", R"({"name": "Probe"})");
    WriteFile(resources + "/Bodies/Earth.template", bodyTemplate);

    auto earthTemplate = Engine::Resources::Load<Engine::ObjectTemplate>("Bodies/Earth");
    ASSERT_NE(earthTemplate, nullptr);
    Engine::GameObject* earth = earthTemplate->Instantiate();
    ASSERT_NE(earth, nullptr);
    auto* body = earth->GetComponent<LodResourceLoaderObject>();
    // The probe's loader sits on a child of the body, so it is reached through that child and not
    // through the root.
    Engine::GameObject* probeObject = earth->FindDescendant("Probe");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(probeObject, nullptr);
    auto* probe = probeObject->GetComponent<PrefabResourceLoaderObject>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->CacheZeroLodIsEnabled());
    EXPECT_EQ(probe->sourcePath, "Models/Probe");
    EXPECT_TRUE(body->meshAndMaterialAreNotSynced);

    // Nobody asks: each polls by itself. Without a LOD provider the body loads LOD 0 and the
    // template component its template without a level.
    Engine::GameObject* bodyObject = earth->FindDescendant("Body");
    ASSERT_NE(bodyObject, nullptr);
    auto* filter = bodyObject->GetComponent<Engine::MeshFilter>();
    auto* renderer = bodyObject->GetComponent<Engine::MeshRenderer>();
    // Waits for both, as the two loads are independent and may finish in different frames.
    ASSERT_TRUE(FramesUntil([&] { return body->IsReady() && probe->IsReady(); }));
    ASSERT_NE(filter->sharedMesh(), nullptr);
    // Extents are half the size, so doubling them gives the full width: the quad written with size
    // 2 and not a default one.
    EXPECT_FLOAT_EQ(filter->sharedMesh()->bounds().extents.x * 2, 2);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_NE(renderer->sharedMaterial()->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(probe->lodGameObject->name(), "Probe");
    EXPECT_EQ(probe->lodGameObject->parent(), probeObject);
}

}  // namespace
}  // namespace Tarq
