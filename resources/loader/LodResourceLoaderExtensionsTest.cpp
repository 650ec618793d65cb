/*
 * Runs the loader shortcuts against packaged test resources, pumping frames until the callbacks
 * arrive. The first test loads from parameter records alone, by name and LOD and then by full
 * paths. The other two follow one mesh through load, disposal and cache clearing, with and without
 * persistence, and compare what the cache and the resource system still hold.
 */
#include "resources/loader/LodResourceLoaderExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

using Testing::Heard;
using MeshHandle = LodResource<Engine::Mesh>;
using S = ResourceSourceType;
using X = LodResourceLoaderExtensions;

class LodResourceLoaderExtensionsTest : public Testing::LoaderTest {
protected:
    // Disposal is checked only after these frames, so that a release put off to a later frame
    // still counts.
    void Settle() { Frames(8); }
};

TEST_F(LodResourceLoaderExtensionsTest, TheRecordAloneNamesTheLoad) {
    // LOD 2 is written with two digits, so the record's "Galaxies/Andromeda" is found as
    // "Galaxies/Andromeda02". The size 3 marks this mesh: extents are half sizes, hence the
    // doubling in the check.
    ResourceMesh("Galaxies/Andromeda02", 3);
    auto record = std::make_shared<LodMeshLoadParams>();
    record->Name = "Galaxies/Andromeda";
    record->Lod = 2;
    Heard<MeshHandle> heard;
    auto work = X::EnqueueLoadMeshAsyncWithParams(loader(), S::EngineResource, record, heard.Callback());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    EXPECT_EQ(heard.value->Name(), "Galaxies/Andromeda");
    EXPECT_EQ(heard.value->Lod(), 2);
    EXPECT_FLOAT_EQ(heard.value->Asset()->bounds().extents.x * 2, 3);

    // A mesh and a material by full paths, from the one source given.
    ASSERT_TRUE(RegisterShader("Test/Grid", {"Texture _MainTex white"}));
    // A full path to a packaged resource is used as it stands, so this name has no LOD digits.
    ResourceMesh("DSO/Tomography/Grid");
    WritePng(resources + "/DSO/Tomography/GridMain.png", 4, 10, 20, 30);
    auto mesh = std::make_shared<LodMeshLoadParams>();
    mesh->CustomFullName = "DSO/Tomography/Grid";
    auto slot = std::make_shared<LodMaterialTextureLoadParams>();
    slot->CustomFullName = "DSO/Tomography/GridMain";
    auto material = std::make_shared<LodMaterialLoadParams>();
    // "Main" is both the key of the slot's parameters and the source of the shader property
    // "_MainTex" checked at the end.
    material->MaterialTextureNames = std::vector<std::string>{"Main"};
    material->MaterialTextureNameToParams["Main"] = slot;
    Heard<LodMeshAndMaterial> pair;
    X::EnqueueLoadMeshAndMaterialAsyncWithParams(loader(), "Test/Grid", S::EngineResource, mesh, material,
                                                 pair.Callback());
    ASSERT_TRUE(FramesUntil([&] { return pair.called; }));
    ASSERT_NE(pair.value, nullptr);
    EXPECT_NE(pair.value->LodMesh->Asset(), nullptr);
    EXPECT_NE(pair.value->LodMaterial->Asset()->GetTexture("_MainTex"), nullptr);
}

TEST_F(LodResourceLoaderExtensionsTest, APersistentResourceStaysWholeAfterItsHandleIsDisposed) {
    ResourceMesh("Planets/Earth01");
    Heard<MeshHandle> heard;
    auto work = X::EnqueueLoadMeshAsync(loader(), "Planets/Earth", 1, heard.Callback(), S::EngineResource, nullptr, true);
    // An unfinished load means that persistence comes from the wrapped callback, not from the
    // check made on return.
    ASSERT_FALSE(work->IsCompleted());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    // A weak pointer, so that the test does not itself keep the mesh alive and hide a lost
    // reference.
    std::weak_ptr<Engine::Mesh> asset = heard.value->Asset();
    heard.value->Dispose();
    heard.value.reset();
    Settle();
    EXPECT_TRUE(Engine::Resources::IsLoaded("Planets/Earth01")) << "the persistent entry holds it";

    // A later load is answered from the cache at once, with the asset itself.
    auto again = X::LoadMeshAsync(loader(), "Planets/Earth", 1, nullptr, S::EngineResource, nullptr, true);
    // Being complete on return, this load takes the other path and asks for persistence a second
    // time, which the cache refuses. The null callback is allowed, as the wrapper tests it before
    // calling.
    ASSERT_TRUE(again->IsCompleted());
    ASSERT_NE(again->LoadedResource(), nullptr);
    EXPECT_EQ(again->LoadedResource()->Asset(), asset.lock());
    // This handle must be given back first: the next step removes only persistent entries that
    // nobody uses.
    again->LoadedResource()->Dispose();
    Settle();

    LodResourceCache::RemoveAndDisposeUnusedPersistentResources();
    Settle();
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 1));
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth01"));
    EXPECT_TRUE(asset.expired());
    // An empty result here means that the references taken and returned, including the refused
    // second one, balanced out.
    EXPECT_EQ(CountingErrors(), "");
}

TEST_F(LodResourceLoaderExtensionsTest, WithoutMakePersistentTheLoadRunsUnchanged) {
    ResourceMesh("Planets/Earth01");
    Heard<MeshHandle> heard;
    X::LoadMeshAsync(loader(), "Planets/Earth", 1, heard.Callback(), S::EngineResource, nullptr, false);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    // The caller's handle is the sole reference this time, so disposing it is enough to empty the
    // cache and unload the mesh.
    heard.value->Dispose();
    Settle();
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 1));
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth01"));
}

}  // namespace
}  // namespace Tarq
