/*
 * Runs the component over frames with small generated meshes and textures whose size and colour
 * tell which LOD is shown. The fixture builds one object with a mesh holder, a renderer and the
 * component, and records the LOD of each event in a list. A test sets wanted, starts a load by
 * hand or by auto load, runs frames until an event is recorded, then checks the holder and the
 * renderer. The shader test at the end needs none of this and works on a bare component.
 */
#include "resources/loader/LodResourceLoaderObject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

using S = ResourceSourceType;

class LodResourceLoaderObjectTest : public Testing::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        ASSERT_TRUE(RegisterShader("Test/Body", {"Texture _MainTex white"}));
        // The texture name becomes a folder in the path: Planets/Earth leads to
        // Planets/Main/Earth00.png, so the files are written under Main while texturesPath does
        // not mention it.
        loader().Helper().MaterialTextureNames = {"Main"};
        // Mesh LOD l is a quad of size l + 1; its day texture's red is 10 (l + 1).
        for (int lod = 0; lod <= 2; ++lod) {
            ResourceMesh("Planets/Earth0" + std::to_string(lod), lod + 1.f);
            WritePng(resources + "/Planets/Main/Earth0" + std::to_string(lod) + ".png", 2, 10 * (lod + 1), 0, 0);
        }
        auto& object = Engine::GameObject::Create("Earth");
        filter = &object.AddComponent<Engine::MeshFilter>();
        renderer = &object.AddComponent<Engine::MeshRenderer>();
        body = &object.AddComponent<LodResourceLoaderObject>();
        body->meshPath = "Planets/Earth";
        body->texturesPath = "Planets/Earth";
        body->meshType = S::EngineResource;
        body->texturesType = S::EngineResource;
        body->shaders = {"Test/Body"};
        // Reads wanted at the time of the call, so a test moves the target just by assigning to
        // it.
        body->NeededLOD = [this] { return wanted; };
        body->LoadingComplete = [this](int32_t lod) { complete.push_back(lod); };
        body->LoadingFailed = [this](int32_t lod) { failed.push_back(lod); };
        body->MeshLoaded = [this](int32_t lod) { meshes.push_back(lod); };
        body->MaterialLoaded = [this](int32_t lod) { materials.push_back(lod); };
    }
    // The size of the quad on the holder (0: none), the red of the renderer's day texture (0: none).
    float ShownMeshSize() const {
        auto* mesh = filter->sharedMesh();
        return mesh ? mesh->bounds().extents.x * 2 : 0;
    }
    int ShownRed() const {
        auto* material = renderer->sharedMaterial();
        auto* texture = material ? dynamic_cast<Engine::Texture2D*>(material->GetTexture("_MainTex")) : nullptr;
        // Channels are floats from 0 to 1; adding a half before the cast rounds, so a red of 30
        // that comes back as 29.99 is not cut to 29.
        return texture ? static_cast<int>(texture->GetPixel(0, 0).r * 255 + 0.5f) : 0;
    }
    // LOD 2 means size 3 and red 30. Checking both catches a mesh of one LOD paired with the
    // material of another.
    bool Shown(int lod) const { return ShownMeshSize() == lod + 1.f && ShownRed() == 10 * (lod + 1); }

    Engine::MeshFilter* filter = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    LodResourceLoaderObject* body = nullptr;
    int32_t wanted = 0;
    std::vector<int32_t> complete, failed, meshes, materials;
};

TEST_F(LodResourceLoaderObjectTest, TheComponentFollowsTheWantedLodUpAndDownOverFrames) {
    for (bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "mesh and material apart" : "mesh and material together");
        body->meshAndMaterialAreNotSynced = separate;
        body->isAutoLoad = true;
        complete.clear();
        // The steps go both up and down: from 2 to 1 and from 2 to 0 a lower LOD must replace the
        // higher one shown, because it is now the target itself.
        for (int32_t lod : {0, 2, 1, 2, 0}) {
            wanted = lod;
            ASSERT_TRUE(FramesUntil([&] { return !complete.empty() && complete.back() == lod && !body->IsLoading(); }))
                << "wanted " << lod;
            EXPECT_TRUE(Shown(lod)) << "wanted " << lod << ": mesh " << ShownMeshSize() << ", red " << ShownRed();
            EXPECT_TRUE(body->IsReady());
            EXPECT_EQ(body->Lod(), lod);
        }
        EXPECT_TRUE(failed.empty());
        // An unchanged wish starts nothing more.
        const size_t heard = complete.size();
        Frames(4);
        EXPECT_EQ(complete.size(), heard);
        body->isAutoLoad = false;
        body->UnloadResources();
        EXPECT_EQ(filter->sharedMesh(), nullptr);
        EXPECT_TRUE(renderer->sharedMaterials().empty());
        EXPECT_FALSE(body->IsReady());
    }
}

TEST_F(LodResourceLoaderObjectTest, AWantedLodWithoutResourcesShowsTheNearestLowerOne) {
    wanted = 5;
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    // The event carries the LOD asked for, 5, although the files end at 2 and LOD 2 is what is
    // shown.
    EXPECT_EQ(complete, (std::vector<int32_t>{5}));
    EXPECT_TRUE(Shown(2));
}

TEST_F(LodResourceLoaderObjectTest, ALowerLodDeliveredAfterAHigherOneIsShownIsIgnoredAndCountsAsSuccess) {
    // LOD 2 only in a local bundle, which then disappears; LOD 1 only among the packaged resources.
    std::filesystem::remove(resources + "/Planets/Earth02.mesh");
    std::filesystem::remove(resources + "/Planets/Earth00.mesh");
    BundleMesh(persistent + "/Planets/Mesh/Earth02.engine3d", 3);
    body->meshType = S::LocalAssetBundle;
    body->meshAndMaterialAreNotSynced = true;
    wanted = 2;
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    ASSERT_EQ(ShownMeshSize(), 3);
    std::filesystem::remove(persistent + "/Planets/Mesh/Earth02.engine3d");
    ResourceMesh("Planets/Earth01", 2);
    body->meshType = S::EngineResource;
    // LOD 4: 4 and 3 are nowhere, 2 is gone, 1 is found.
    wanted = 4;
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return complete.size() == 2; }));
    EXPECT_EQ(complete.back(), 4);
    // MeshCompletion compares 1 < 4 and 2 > 1 and keeps the mesh it has. Had the LOD-1 mesh
    // replaced it, the size would be 2.
    EXPECT_EQ(ShownMeshSize(), 3) << "the LOD-2 mesh stays";
    EXPECT_TRUE(failed.empty());
}

TEST_F(LodResourceLoaderObjectTest, ACachedLod0MaterialIsShownAtOnceAndTheMeshWaitsForAMaterial) {
    body->meshAndMaterialAreNotSynced = true;
    body->SetCacheZeroLodIsEnabled(true);
    wanted = 0;
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    // Unloading drops what is shown but leaves the component's LOD-0 material cached, which the
    // next request relies on.
    body->UnloadResources();
    materials.clear();
    meshes.clear();

    wanted = 2;
    body->LoadResources();
    // No frame has run since LoadResources, so the material can only have come from the cache. The
    // event says 0 although the target is 2.
    EXPECT_EQ(materials, (std::vector<int32_t>{0})) << "the LOD-0 material at once";
    EXPECT_EQ(ShownRed(), 10);
    ASSERT_TRUE(FramesUntil([&] { return complete.size() == 2; }));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(materials.back(), 2);

    // Without any material shown a delivered mesh is kept off the holder (LOD 1 has no shader).
    body->SetCacheZeroLodIsEnabled(false);
    body->UnloadResources();
    // LOD 1 now names a shader that is not registered, so the material half fails while the mesh
    // is delivered: lodMesh is set and MeshLoaded reports 1, yet the holder stays empty.
    body->shaders = {"Test/Body", "Test/NoSuchShader"};
    wanted = 1;
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, (std::vector<int32_t>{1}));
    EXPECT_EQ(meshes.back(), 1);
    EXPECT_NE(body->lodMesh, nullptr);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
}

TEST_F(LodResourceLoaderObjectTest, AnUnloadDuringACombinedLoadShowsNothingOfItsLateResult) {
    wanted = 1;
    body->LoadResources();
    // The combined load is not cancelled by this. Its result meets a target of -1: the material is
    // not shown, the mesh stays off the holder for want of a material, and both halves count as
    // success, hence one completion with -1.
    body->UnloadResources();
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    EXPECT_EQ(complete, (std::vector<int32_t>{-1}));
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
}

TEST_F(LodResourceLoaderObjectTest, WithoutAProviderTheFirstRequestAsksForLod0Once) {
    body->NeededLOD = nullptr;
    EXPECT_EQ(body->Lod(), std::nullopt);
    body->LoadResources();
    // This call during the load and the later one after completion ask for a target already
    // requested, so neither may start a load; the list must end with a single entry.
    body->LoadResources();
    EXPECT_TRUE(body->IsLoading());
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    body->LoadResources();
    Frames(4);
    EXPECT_EQ(complete, (std::vector<int32_t>{0}));
    EXPECT_EQ(body->targetLOD, 0);
}

TEST_F(LodResourceLoaderObjectTest, AMissingMaterialIsAFailureThatKeepsTheTarget) {
    // The mesh path stays valid, so only the material half fails. The failure leaves targetLOD at
    // 1, unlike an unload, which sets it to -1.
    body->texturesPath = "Planets/Nowhere";
    body->shaders = {"Test/NoSuchShader"};
    wanted = 1;
    body->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, (std::vector<int32_t>{1}));
    EXPECT_EQ(body->targetLOD, 1);
    EXPECT_FALSE(body->IsLoading());
}

// Index 1 is empty and steps down to 0, 7 is clamped to 2, and -2 to 0. ShaderByLOD reads only the
// list, so no fixture is needed.
TEST(LodResourceLoaderObjectShaders, AnEmptyEntryTakesTheNearestLowerShader) {
    LodResourceLoaderObject loaderObject;
    loaderObject.shaders = {"Tarq/Near", "", "Tarq/Far"};
    EXPECT_EQ(loaderObject.ShaderByLOD(1), "Tarq/Near");
    EXPECT_EQ(loaderObject.ShaderByLOD(7), "Tarq/Far");
    EXPECT_EQ(loaderObject.ShaderByLOD(-2), "Tarq/Near");
    EXPECT_EQ(loaderObject.ShaderByLOD(2), "Tarq/Far");
}

}  // namespace
}  // namespace Tarq
