// The lookup of meshes, textures and templates through real sources: the packaged resources
// folder, packaged and local bundles and texture files; the cache that shares what they deliver;
// the release cascade; cancellation at each stage of the search.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "resources/loader/LodResourceHandles.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

using Testing::Heard;
using MeshHandle = LodResource<Engine::Mesh>;
using TextureHandle = LodResource<Engine::Texture>;
using S = ResourceSourceType;

// Gives the tests full paths of packaged and local bundles and a mesh load that waits for its
// result. Tests about release drop their handles and then call Settle, because the release runs
// over several frames and a check made at once would still see the old counts.
class LodResourceLoaderPipelineTest : public Testing::LoaderTest {
protected:
    std::string PackagedBundle(const std::string& relative) { return packaged + "/" + relative + ".engine3d"; }
    std::string LocalBundle(const std::string& relative) { return persistent + "/" + relative + ".engine3d"; }

    // Loads and waits; the handle (none when nothing was found).
    std::shared_ptr<MeshHandle> LoadMesh(const std::string& name, std::optional<int32_t> lod,
                                         std::optional<S> source = std::nullopt) {
        Heard<MeshHandle> heard;
        auto work = loader().LoadMeshAsync(name, lod, heard.Callback(), source);
        // A load complete on return calls nothing, so waiting for the callback would time out; the
        // result is read from the work instead. Otherwise the callback must come exactly once.
        if (work->IsCompleted()) return work->LoadedResource();
        EXPECT_TRUE(FramesUntil([&] { return heard.called; })) << name;
        EXPECT_TRUE(work->IsCompleted());
        EXPECT_EQ(heard.calls, 1);
        return heard.value;
    }
    // Frames enough for every posted release to run (each step of a cascade posts the next).
    void Settle() { Frames(8); }
};

// Only the level-0 bundle exists, so the request for 2 steps down to 0. The name in the handle
// carries no level suffix, and the cache gets an entry for the level found as well as for the
// level asked.
TEST_F(LodResourceLoaderPipelineTest, EarthAskedAtLod2IsFoundAtLod0AndThenCachedForBoth) {
    BundleMesh(PackagedBundle("Planets/Mesh/Earth00"));
    auto earth = LoadMesh("Planets/Earth", 2);
    ASSERT_NE(earth, nullptr);
    EXPECT_EQ(earth->Lod(), 0);
    EXPECT_EQ(earth->Name(), "Planets/Earth");
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 0));
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 2));

    // Both answer at once now, with the one asset; each new wrapper stands for the LOD asked.
    Heard<MeshHandle> heard;
    // The handle in earth is still held, which keeps both cache entries alive. Unlike that first
    // handle, which reports the level found (0), the one answered from the cache at 2 reports 2
    // while sharing the same asset.
    auto at2 = loader().LoadMeshAsync("Planets/Earth", 2, heard.Callback());
    auto at0 = loader().LoadMeshAsync("Planets/Earth", 0, heard.Callback());
    ASSERT_TRUE(at2->IsCompleted());
    ASSERT_TRUE(at0->IsCompleted());
    EXPECT_EQ(at2->LoadedResource()->Asset(), earth->Asset());
    EXPECT_EQ(at0->LoadedResource()->Asset(), earth->Asset());
    EXPECT_EQ(at2->LoadedResource()->Lod(), 2);
    EXPECT_EQ(at0->LoadedResource()->Lod(), 0);
    Frames(2);
    EXPECT_FALSE(heard.called) << "a load complete on return calls nothing";
}

// For LOD 2 the search tries level 2 in the packaged resources, packaged bundles and local
// bundles, then level 1 in the same order, then level 0, and the name without a level at the end.
// In the first case level 2 is nowhere, so the level-1 local bundle of size 2 wins before level 0
// is tried.
TEST_F(LodResourceLoaderPipelineTest, LevelsComeBeforeSourcesAndSourcesInTheirOrder) {
    // Each case: where the mesh lies; which one a request for LOD 2 delivers (by its size).
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, float>> resources;  // "R:" packaged resource, "P:" packaged bundle, "L:" local bundle
        float expectedSize;
        // The value -1 stands for a handle without a LOD, which is what the bare name delivers.
        int expectedLod;
    };
    const std::vector<Case> cases{
        {"a lower level in the last source beats a lower-still level in the first",
         {{"R:Planets/Earth00", 1}, {"L:Planets/Mesh/Earth01", 2}}, 2, 1},
        {"within one level the packaged resources come first", {{"P:Planets/Mesh/Earth02", 3}, {"R:Planets/Earth02", 4}}, 4, 2},
        {"then the packaged bundles, then the local ones", {{"L:Planets/Mesh/Earth01", 5}, {"P:Planets/Mesh/Earth01", 6}}, 6, 1},
        {"the bare name last", {{"R:Planets/Earth", 7}}, 7, -1},
    };
    for (const auto& c : cases) {
        // Loaders and folders are emptied for each case, so neither a cached mesh nor a file of
        // the case before can answer the next search.
        ResetLoaders();
        std::filesystem::remove_all(resources);
        std::filesystem::remove_all(packaged);
        std::filesystem::remove_all(persistent);
        for (const auto& [where, size] : c.resources) {
            // Drops the two-character source mark, leaving the path: "L:Planets/Mesh/Earth01"
            // becomes Planets/Mesh/Earth01.
            const std::string path = where.substr(2);
            if (where[0] == 'R') ResourceMesh(path, size);
            if (where[0] == 'P') BundleMesh(PackagedBundle(path), size);
            if (where[0] == 'L') BundleMesh(LocalBundle(path), size);
        }
        auto mesh = LoadMesh("Planets/Earth", 2);
        ASSERT_NE(mesh, nullptr) << c.what;
        EXPECT_FLOAT_EQ(mesh->Asset()->bounds().extents.x * 2, c.expectedSize) << c.what;
        EXPECT_EQ(mesh->Lod().value_or(-1), c.expectedLod) << c.what;
        // Let go before the frames run, so that the release finishes while the loaders of this
        // case are still in place.
        mesh.reset();
        Settle();
    }
}

TEST_F(LodResourceLoaderPipelineTest, TwoHandlesShareOneAssetReleasedOnceAfterTheLastDisposal) {
    BundleMesh(PackagedBundle("Planets/Mesh/Earth03"));
    auto first = LoadMesh("Planets/Earth", 3);
    auto second = LoadMesh("Planets/Earth", 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Held weakly, so the test does not keep the asset alive itself and expired() tells whether
    // the loaders let go.
    std::weak_ptr<Engine::Mesh> asset = first->Asset();
    EXPECT_EQ(second->Asset(), asset.lock());

    first->Dispose();
    // If this second call counted, it would use up the share of the other handle, and the asset
    // would be gone at the checks below.
    first->Dispose();  // once only
    Settle();
    EXPECT_FALSE(asset.expired()) << "the other handle still holds it";
    EXPECT_NE(second->Asset(), nullptr);
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 3));

    second.reset();  // destroyed without Dispose: released all the same
    Settle();
    EXPECT_TRUE(asset.expired()) << "the bundle loader got it back and closed the bundle";
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 3));
    EXPECT_EQ(CountingErrors(), "");
}

// Asked at 5 and found at 3, the mesh has a cache entry for each of the two levels. The entry at 5
// holds on to the one at 3, which holds the asset, so disposal works down that chain over several
// frames.
TEST_F(LodResourceLoaderPipelineTest, AFallbackChainIsReleasedEntryByEntryDownToTheAsset) {
    ResourceMesh("Planets/Earth03");
    auto mesh = LoadMesh("Planets/Earth", 5);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Lod(), 3);
    std::weak_ptr<Engine::Mesh> asset = mesh->Asset();
    EXPECT_TRUE(Engine::Resources::IsLoaded("Planets/Earth03"));
    mesh->Dispose();
    // One frame is enough for the entry at 5 only; the entry at 3 and the packaged resource need
    // the further frames of Settle.
    Frames(1);
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 5));
    Settle();
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 3));
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth03")) << "given back to the packaged resources loader";
    EXPECT_TRUE(asset.expired());
}

// Both loads are queued before any frame runs, so the cache is still empty when the second one is
// made. It must look there again when its turn comes, or the asset would be loaded and counted
// twice.
TEST_F(LodResourceLoaderPipelineTest, AQueuedLoadFindsInTheCacheWhatALoadAheadOfItBrought) {
    ResourceMesh("Planets/Earth01");
    Heard<MeshHandle> a, b;
    auto first = loader().EnqueueLoadMeshAsync("Planets/Earth", 1, a.Callback());
    auto second = loader().EnqueueLoadMeshAsync("Planets/Earth", 1, b.Callback());
    ASSERT_TRUE(FramesUntil([&] { return a.called && b.called; }));
    ASSERT_NE(a.value, nullptr);
    ASSERT_NE(b.value, nullptr);
    EXPECT_EQ(a.value->Asset(), b.value->Asset());
    EXPECT_EQ(b.value->Lod(), 1);
    // One packaged-resource reference for the one asset: released after both handles.
    std::weak_ptr<Engine::Mesh> asset = a.value->Asset();
    // Disposing the first handle must leave the resource loaded, since the second still uses it;
    // only the second disposal gives it back.
    a.value->Dispose();
    Settle();
    EXPECT_TRUE(Engine::Resources::IsLoaded("Planets/Earth01"));
    b.value->Dispose();
    Settle();
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth01"));
    EXPECT_TRUE(asset.expired());
}

// Three requests that have no place to look: a texture file without a level, a template with no
// source given, and a mesh asked from plain files. Each work is complete on return with a null
// result.
TEST_F(LodResourceLoaderPipelineTest, LoadsThatCanFindNothingCompleteAtOnceWithNone) {
    Heard<TextureHandle> texture;
    auto noLod = loader().LoadTextureAsync("Planets/Main/Earth", std::nullopt, texture.Callback(), S::LocalFile);
    EXPECT_TRUE(noLod->IsCompleted());
    EXPECT_EQ(noLod->LoadedResource(), nullptr);

    Heard<LodResource<Engine::ObjectTemplate>> probe;
    auto noSource = loader().LoadGameObjectAsync("Models/Probe", 0, probe.Callback());
    EXPECT_TRUE(noSource->IsCompleted());
    EXPECT_EQ(noSource->LoadedResource(), nullptr);

    Heard<MeshHandle> mesh;
    auto fileForMesh = loader().LoadMeshAsync("Planets/Earth", 0, mesh.Callback(), S::LocalFile);
    EXPECT_TRUE(fileForMesh->IsCompleted());
    // Gives a wrongly posted callback the chance to arrive before the flags are checked.
    Frames(2);
    EXPECT_FALSE(texture.called || probe.called || mesh.called);
}

// The arguments ask for level 1 from the packaged bundles, the record for level 4 from the
// packaged resources. Both meshes exist, so the size tells which side won: 4 for the record, 1 for
// the arguments.
TEST_F(LodResourceLoaderPipelineTest, ValuesSetInTheRecordWinOverTheArguments) {
    ResourceMesh("Planets/Earth04", 4);
    BundleMesh(PackagedBundle("Planets/Mesh/Earth01"), 1);
    auto params = std::make_shared<LodMeshLoadParams>();
    params->Lod = 4;
    params->SourceType = S::EngineResource;
    Heard<MeshHandle> heard;
    auto work = loader().LoadMeshAsync("Planets/Earth", 1, heard.Callback(), S::StreamingAssetsAssetBundle, params);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    EXPECT_EQ(heard.value->Lod(), 4);
    EXPECT_FLOAT_EQ(heard.value->Asset()->bounds().extents.x * 2, 4);
    // The loader may not write merged values back, as the caller can use the same record for
    // another load.
    EXPECT_FALSE(params->SourceType != S::EngineResource || params->Lod != 4) << "the caller's record is left alone";
}

TEST_F(LodResourceLoaderPipelineTest, AFullPathWithALevelTriesThatLevelOnly) {
    BundleMesh(persistent + "/Models/Mesh/Probe00.engine3d");
    auto params = std::make_shared<LodMeshLoadParams>();
    // The extension is replaced and the level added to the name, so Probe.dat at level 1 means
    // Probe01.engine3d. With a full path there is no step down: level 0 exists, yet the request
    // for level 1 ends with nothing.
    params->CustomFullName = persistent + "/Models/Mesh/Probe.dat";
    Heard<MeshHandle> heard;
    auto atOne = loader().LoadMeshAsync("Models/Probe", 1, heard.Callback(), S::LocalAssetBundle, params);
    EXPECT_TRUE(atOne->IsCompleted()) << "the local bundle Probe01 is missing: known at once";
    EXPECT_EQ(atOne->LoadedResource(), nullptr);
    // The same record serves again at another level, so the level comes from the argument when the
    // record does not set it.
    auto atZero = loader().LoadMeshAsync("Models/Probe", 0, heard.Callback(), S::LocalAssetBundle, params);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    EXPECT_NE(heard.value, nullptr) << "Probe.dat at level 0 is the bundle Probe00.engine3d, asset Probe00";
}

TEST_F(LodResourceLoaderPipelineTest, ALocalBundleByFullNameIsOpenedAtTheLevelAskedWithItsAssetNamedAfterIt) {
    // Bundle file and asset inside it both carry the level, Probe01. The load has to derive both
    // names from Probe.dat and level 1, or it would miss the file or the asset.
    WriteFile(persistent + "/Models/Probe01.engine3d", BundleBytesWithTemplate("Probe01", R"({"name": "Probe"})"));
    auto params = std::make_shared<LodGameObjectLoadParams>();
    params->CustomFullName = persistent + "/Models/Probe.dat";
    Heard<LodResource<Engine::ObjectTemplate>> heard;
    auto work = loader().LoadGameObjectAsync("Models/Probe", 1, heard.Callback(), S::LocalAssetBundle, params);
    ASSERT_FALSE(work->IsCompleted());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    EXPECT_EQ(heard.value->Lod(), 1);
    // The count is kept per bundle path and asset name, so a 1 here confirms the asset was taken
    // under Probe01 and held once.
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(persistent + "/Models/Probe01.engine3d", "Probe01"), 1);
}

TEST_F(LodResourceLoaderPipelineTest, APackagedResourceOfAnotherTypeCountsAsMissingAndIsGivenBack) {
    // The name matches what a mesh load looks for at level 0, but the file holds an image, so the
    // resource is found and then turns out to have the wrong type. It has been loaded by then and
    // must be unloaded again.
    WritePng(resources + "/Planets/Earth00.png", 4, 255, 255, 255);
    auto mesh = LoadMesh("Planets/Earth", 0, S::EngineResource);
    EXPECT_EQ(mesh, nullptr);
    Settle();
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth00"));
}

TEST_F(LodResourceLoaderPipelineTest, TexturesOfTheLocalFolderAreFoundByTheirPlainPath) {
    // The file is named without a level. The level picks the size instead: in these tests level 0
    // goes with 128 pixels, level 1 with 256 and level 2 with 512.
    TextureFile(persistent + "/Planets/Main/Earth", 256, 200, 40, 40);
    Heard<TextureHandle> heard;
    auto work = loader().LoadTextureAsync("Planets/Main/Earth", 1, heard.Callback(), S::LocalFile);
    ASSERT_FALSE(work->IsCompleted());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    EXPECT_EQ(heard.value->Asset()->width(), 256);
    const std::string key = persistent + "/Planets/Main/Earth";
    // Links are counted per path and size, so the key has neither a level nor an extension. One
    // handle means one link, and its disposal brings the count back to 0.
    EXPECT_EQ(TextureManager::Instance().Links(key, 256), 1);
    heard.value->Dispose();
    Settle();
    EXPECT_EQ(TextureManager::Instance().Links(key, 256), 0);
}

TEST_F(LodResourceLoaderPipelineTest, TwoLoadsOfOnePackagedTextureFileShareOneDecodeAndEachHoldsAReference) {
    TextureFile(packaged + "/Planets/Main/Earth", 512, 10, 200, 10);
    // Two loads at once that bypass the cache (no name to share: full paths).
    Heard<TextureHandle> a, b;
    // Makes a new record for each load, so the two requests share nothing but the path.
    auto params = [&] {
        auto p = std::make_shared<LodTextureLoadParams>();
        p->CustomFullName = "Planets/Main/Earth.dds";
        return p;
    };
    loader().LoadTextureAsync(std::nullopt, 2, a.Callback(), S::StreamingAssetsFile, params());
    loader().LoadTextureAsync(std::nullopt, 2, b.Callback(), S::StreamingAssetsFile, params());
    ASSERT_TRUE(FramesUntil([&] { return a.called && b.called; }));
    ASSERT_NE(a.value, nullptr);
    ASSERT_NE(b.value, nullptr);
    // The same texture with two links: the decode is shared, but each load holds its own
    // reference. The first is then given back by Dispose and the second by destroying the handle,
    // and each lowers the count by one.
    EXPECT_EQ(a.value->Asset(), b.value->Asset()) << "one decode for both";
    const std::string key = packaged + "/Planets/Main/Earth";
    EXPECT_EQ(TextureManager::Instance().Links(key, 512), 2);
    a.value->Dispose();
    Settle();
    EXPECT_EQ(TextureManager::Instance().Links(key, 512), 1);
    b.value.reset();
    Settle();
    EXPECT_EQ(TextureManager::Instance().Links(key, 512), 0);
}

TEST_F(LodResourceLoaderPipelineTest, ThePackagedDataServesTheEarthAtEachLevelWithItsDayTexture) {
    // The application's own packaged folders (with what the build generates into them).
    Engine::Application::SetStreamingAssetsPath("");
    Engine::Resources::SetFolder("");
    loader().Helper().MaterialTextureNames = {"Main"};
    // Starting from 0, level 0 only has to have vertices; each later level must have more than the
    // one before, which would fail if a level fell back to a lower mesh.
    int previousVertices = 0;
    for (int32_t lod : {0, 1, 2}) {
        auto mesh = LoadMesh("Planets/Earth", lod);
        ASSERT_NE(mesh, nullptr) << lod;
        EXPECT_EQ(mesh->Lod(), lod);
        EXPECT_GT(mesh->Asset()->vertexCount(), previousVertices) << "finer at each level";
        previousVertices = mesh->Asset()->vertexCount();
    }
    Heard<LodMeshAndMaterial> heard;
    loader().EnqueueLoadMeshAndMaterialAsync("Unlit/Texture", "Planets/Earth", std::nullopt, 1, heard.Callback());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    auto* day = dynamic_cast<Engine::Texture2D*>(heard.value->LodMaterial->Asset()->GetTexture("_MainTex"));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->width(), 256) << "the texture file at the size of level 1";
    // Longitude 0, latitude 0 lies in the Gulf of Guinea: the sea.
    const Engine::Color sea = day->GetPixel(day->width() / 2, day->height() / 2);
    // Compares channels rather than exact values, so the check depends on the map's orientation
    // and not on the precise shade of the image.
    EXPECT_GT(sea.b, sea.r);
}

// ---- Cancellation at every stage ----

TEST_F(LodResourceLoaderPipelineTest, CancelledWhileQueuedTheLoadNeverStarts) {
    ResourceMesh("Planets/Earth00");
    ResourceMesh("Moons/Europa00");
    Heard<MeshHandle> ahead, cancelled;
    // This load takes the front of the queue, so the one for Europa is still waiting when it is
    // cancelled.
    loader().EnqueueLoadMeshAsync("Planets/Earth", 0, ahead.Callback());
    auto work = loader().EnqueueLoadMeshAsync("Moons/Europa", 0, cancelled.Callback());
    work->Cancel();
    ASSERT_TRUE(FramesUntil([&] { return ahead.called; }));
    Settle();
    EXPECT_FALSE(cancelled.called);
    // The file exists, so it would be loaded had the cancelled request started. The queue must
    // also run empty, which shows that a cancelled entry does not block it.
    EXPECT_FALSE(Engine::Resources::IsLoaded("Moons/Europa00"));
    EXPECT_FALSE(loader().IsProcessingEnqueuedLoads());
}

TEST_F(LodResourceLoaderPipelineTest, CancelledWhileASourceLoadsItsLateAnswerIsReleasedWithoutCallback) {
    BundleMesh(PackagedBundle("Planets/Mesh/Earth00"));
    Heard<MeshHandle> heard;
    auto work = loader().LoadMeshAsync("Planets/Earth", 0, heard.Callback(), S::StreamingAssetsAssetBundle);
    // Confirms that the source is still working, so the cancellation falls in the middle of the
    // load and not after it.
    ASSERT_FALSE(work->IsCompleted());
    work->Cancel();
    Settle();
    EXPECT_FALSE(heard.called);
    // A cancelled work never turns into a completed one, even when its source answers later, and
    // the answer leaves no cache entry behind.
    EXPECT_FALSE(work->IsCompleted());
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>("Planets/Earth", 0));
    // The bundle was opened for the answer and closed when the dropped handle gave it back: a
    // new load opens it again and gets a fresh asset.
    auto again = LoadMesh("Planets/Earth", 0, S::StreamingAssetsAssetBundle);
    ASSERT_NE(again, nullptr);
    // Exactly one reference, that of the new handle; a reference left over from the cancelled load
    // would make it 2.
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(PackagedBundle("Planets/Mesh/Earth00"), "Earth00"), 1);
}

TEST_F(LodResourceLoaderPipelineTest, CancelledBetweenLevelsTheSearchStops) {
    ResourceMesh("Planets/Earth00");
    Heard<MeshHandle> heard;
    // Level 1 misses in the packaged resources on the next frame; the search is then cancelled.
    auto work = loader().LoadMeshAsync("Planets/Earth", 1, heard.Callback(), S::EngineResource);
    // One frame is just enough for the miss at level 1. With more, the search could reach level 0
    // before it is cancelled, and the last check would fail.
    Frames(1);
    work->Cancel();
    Settle();
    EXPECT_FALSE(heard.called);
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth00")) << "level 0 was never asked for";
}

TEST_F(LodResourceLoaderPipelineTest, CancelledDuringTheDecodeTheTextureIsReleasedAndNothingIsCalled) {
    TextureFile(persistent + "/Planets/Main/Earth", 128, 1, 2, 3);
    Heard<TextureHandle> heard;
    auto work = loader().LoadTextureAsync("Planets/Main/Earth", 0, heard.Callback(), S::LocalFile);
    work->Cancel();
    const std::string key = persistent + "/Planets/Main/Earth";
    // The decode runs to its end; its handle is made and dropped.
    ASSERT_TRUE(FramesUntil([&] {
        auto& queue = TextureManager::Instance().loader();
        // Waits until the decode queue has neither a running nor a waiting item. Without this, a
        // link count of 0 could just mean that the decode had not finished yet.
        return !queue.currentLoadItem() && queue.queued() == 0;
    }));
    Settle();
    EXPECT_FALSE(heard.called);
    EXPECT_EQ(TextureManager::Instance().Links(key, 128), 0);
}

}  // namespace
}  // namespace Tarq
