// Materials filled slot by slot, and combined mesh-and-material loads.
#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "resources/loader/LodResourceHandles.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

using Testing::Heard;
using MaterialHandle = LodResource<Engine::Material>;
using S = ResourceSourceType;

// The tests advance the loader frame by frame over the few files they write, so a slot without a
// file counts as a missing texture. A load can answer in two ways, through the returned work when
// it completes at once or through the callback in a later frame, and many checks here turn on
// which of the two was used.
class LodResourceLoaderMaterialTest : public Testing::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // This shader has no property for a clouds texture, so MaterialSlots drops "Clouds" from
        // the list set below. Unless a test changes the list, the slots loaded are Main, Night and
        // Bump, in that order.
        ASSERT_TRUE(RegisterShader("Test/Planet", {"Texture _MainTex white", "Texture _NightTex black",
                                                   "Texture _BumpTex bump", "Color _Color 1 1 1 1"}));
        // Only the day, night and bump slots of the default list.
        loader().Helper().MaterialTextureNames = {"Main", "Night", "Clouds", "Bump"};
    }
    // Waits for a load and returns its handle whichever way the answer comes. If no answer comes
    // in the frames allowed, the expectation fails under the material's name and the result is
    // null, so callers assert on it.
    std::shared_ptr<MaterialHandle> LoadMaterial(const std::string& name, std::optional<int32_t> lod,
                                                 std::shared_ptr<LodMaterialLoadParams> params = nullptr) {
        Heard<MaterialHandle> heard;
        auto work = loader().LoadMaterialAsync(std::string("Test/Planet"), name, lod, heard.Callback(),
                                               S::EngineResource, std::move(params));
        // A load that finishes inside the call does not use its callback, so waiting on heard here
        // would run out of frames.
        if (work->IsCompleted()) return work->LoadedResource();
        EXPECT_TRUE(FramesUntil([&] { return heard.called; })) << name;
        return heard.value;
    }
    // Run between a Dispose or Cancel and the checks that assets are gone, which count on the
    // release being finished within these eight frames.
    void Settle() { Frames(8); }
};

// Shows how names are built: material "Planets/Earth" and slot "Main" give the texture
// "Planets/Main/Earth", and level 0 makes the file "Planets/Main/Earth00". Night has no file, so
// the load must pass over that slot to reach Bump.
TEST_F(LodResourceLoaderMaterialTest, SlotsAreFilledOneAfterAnotherWithTheTexturesNamedAfterTheMaterial) {
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 200, 0, 0);
    WritePng(resources + "/Planets/Bump/Earth00.png", 4, 128, 128, 255);
    Heard<MaterialHandle> heard;
    auto work = loader().LoadMaterialAsync(std::string("Test/Planet"), "Planets/Earth", 0, heard.Callback(),
                                           S::EngineResource);
    ASSERT_FALSE(work->IsCompleted());
    // Bump is asked for only once Main has arrived.
    ASSERT_TRUE(FramesUntil([&] { return Engine::Resources::IsLoaded("Planets/Main/Earth00"); }));
    // A slot is started only from the answer of the one before it, so Bump still has Night ahead
    // of it at this point.
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Bump/Earth00"));
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    auto material = heard.value->Asset();
    EXPECT_EQ(heard.value->Name(), "Planets/Earth");
    EXPECT_EQ(heard.value->Lod(), 0);
    auto* main = material->GetTexture("_MainTex");
    auto* bump = material->GetTexture("_BumpTex");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(bump, nullptr);
    // The red byte 200 written above reads back as 200/255, about 0.784, which shows that the slot
    // holds this file and not the shader's white default.
    EXPECT_EQ(static_cast<Engine::Texture2D*>(main)->GetPixel(1, 1).r, 200.f / 255);
    EXPECT_EQ(material->GetTexture("_NightTex"), nullptr) << "a missing night texture leaves the slot at its default";
    // The cache is asked by name and level separately, without the "00" that the file name
    // carries.
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("Planets/Main/Earth", 0));
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("Planets/Bump/Earth", 0));

    // Disposing the loader's material destroys it and gives its textures back.
    std::weak_ptr<Engine::Material> watch = material;
    // The test's own reference has to go first, or the weak pointer could not expire whatever the
    // handle does.
    material.reset();
    heard.value->Dispose();
    Settle();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Main/Earth00"));
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Bump/Earth00"));
}

// Takes the slot list from a freshly built helper in place of the fixture's short one, so that the
// filter by shader property is what narrows it down.
TEST_F(LodResourceLoaderMaterialTest, WithTheDefaultSlotListOnlyTheSlotsOfTheShaderAreAskedFor) {
    ASSERT_TRUE(RegisterShader("Test/MainAndBump", {"Texture _MainTex white", "Texture _BumpTex bump"}));
    loader().Helper().MaterialTextureNames = LodResourceLoaderHelper().MaterialTextureNames;
    ASSERT_EQ(loader().Helper().MaterialTextureNames.size(), 13u);
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 1, 1, 1);
    WritePng(resources + "/Planets/Bump/Earth00.png", 4, 1, 1, 1);
    // The night file exists on purpose: if it stays unloaded, the slot was never asked for, and
    // not merely looked for in vain.
    WritePng(resources + "/Planets/Night/Earth00.png", 4, 1, 1, 1);
    Heard<MaterialHandle> heard;
    loader().LoadMaterialAsync(std::string("Test/MainAndBump"), "Planets/Earth", 0, heard.Callback(), S::EngineResource);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    // The callback delivers the general handle type; the list of children is reached through
    // LodMaterial.
    auto* material = dynamic_cast<LodMaterial*>(heard.value.get());
    ASSERT_NE(material, nullptr);
    // A slot that was asked for but not found would still add an empty child, so this counts the
    // slots tried and not just the textures found.
    EXPECT_EQ(material->children().size(), 2u) << "Main and Bump; the other eleven are skipped";
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("Planets/Main/Earth", 0));
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("Planets/Bump/Earth", 0));
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Night/Earth00"));
}

TEST_F(LodResourceLoaderMaterialTest, TheCallersMaterialStaysWhenItsHandleGoesAndItsTexturesAreReleased) {
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 0, 90, 0);
    // The load and its handle only point at this object. It is declared before them and so is
    // destroyed after them.
    Engine::Material mine("Test/Planet");
    Heard<MaterialHandle> heard;
    auto work = loader().LoadMaterialAsync(&mine, "Planets/Earth", 0, heard.Callback(), S::EngineResource);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    // The handle carries the very material passed in, not a copy of it.
    EXPECT_EQ(heard.value->Asset().get(), &mine);
    EXPECT_NE(mine.GetTexture("_MainTex"), nullptr);
    heard.value->Dispose();
    Settle();
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Main/Earth00"));
    EXPECT_EQ(mine.shader(), Engine::Shader::Find("Test/Planet")) << "still a whole material";
}

// Covers both branches of EnqueueLoadMaterial: straight to the load when the cache has every
// slot's texture, and through the queue when even one is absent.
TEST_F(LodResourceLoaderMaterialTest, AQueuedMaterialAnswersAtOnceOnlyWhenEverySlotTextureIsCached) {
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 1, 1, 1);
    WritePng(resources + "/Planets/Bump/Earth00.png", 4, 1, 1, 1);
    loader().Helper().MaterialTextureNames = {"Main", "Bump"};
    // This handle stays alive through the test and keeps both textures in the cache for the loads
    // that follow.
    auto first = LoadMaterial("Planets/Earth", 0);
    ASSERT_NE(first, nullptr);

    Heard<MaterialHandle> heard;
    auto cached = loader().EnqueueLoadMaterialAsync(std::string("Test/Planet"), "Planets/Earth", 0, heard.Callback(),
                                                    S::EngineResource);
    // Completed inside the call, so this load leaves heard untouched. That is why the single call
    // counted at the end can only come from the queued load.
    ASSERT_TRUE(cached->IsCompleted());
    ASSERT_NE(cached->LoadedResource(), nullptr);
    EXPECT_NE(cached->LoadedResource()->Asset(), first->Asset()) << "a material of its own on the cached textures";
    EXPECT_EQ(cached->LoadedResource()->Asset()->GetTexture("_MainTex"), first->Asset()->GetTexture("_MainTex"));

    // Main is cached but Night has no file and so cannot be, and one such slot is enough to send
    // the load to the queue.
    loader().Helper().MaterialTextureNames = {"Main", "Night"};
    auto waiting = loader().EnqueueLoadMaterialAsync(std::string("Test/Planet"), "Planets/Earth", 0, heard.Callback(),
                                                     S::EngineResource);
    EXPECT_FALSE(waiting->IsCompleted());
    EXPECT_TRUE(loader().IsProcessingEnqueuedLoads());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    // A missing texture does not fail the material, whether the load was queued or not.
    EXPECT_NE(heard.value, nullptr);
    EXPECT_EQ(heard.calls, 1);
}

TEST_F(LodResourceLoaderMaterialTest, SlotParametersLocateTheTextureAndSetOnlyWhatTheyGive) {
    WritePng(resources + "/Elsewhere/Day.png", 4, 9, 9, 9);
    auto slot = std::make_shared<LodMaterialTextureLoadParams>();
    // The full name is used as the path as it stands: the file is Day.png with no level digits,
    // although the load asks for level 1.
    slot->CustomFullName = "Elsewhere/Day";
    slot->TextureScale = Engine::Vector2(2, 3);
    auto params = std::make_shared<LodMaterialLoadParams>();
    params->MaterialTextureNameToParams["Main"] = slot;
    auto material = LoadMaterial("Planets/Earth", 1, params);
    ASSERT_NE(material, nullptr);
    auto m = material->Asset();
    EXPECT_NE(m->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Engine::Vector2(2, 3));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Engine::Vector2(0, 0)) << "no offset given: the material's own";
    // Known to the cache under the slot's derived name, at the material's level.
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("Planets/Main/Earth", 1));

    // The copy keeps the full path and the scale and adds a name. The name then decides the cache
    // entry, ahead of the "Moons/Main/Europa" that would be derived from the material.
    auto named = std::make_shared<LodMaterialTextureLoadParams>(*slot);
    named->Name = "Shared/Day";
    auto other = std::make_shared<LodMaterialLoadParams>();
    other->MaterialTextureNameToParams["Main"] = named;
    auto second = LoadMaterial("Moons/Europa", 1, other);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("Shared/Day", 1));
}

// With neither name nor level, Main falls back to its full path as its name. Night and Bump have
// no parameters and so no name at all; they must end as empty slots and not stop the load.
TEST_F(LodResourceLoaderMaterialTest, AMaterialWithoutANameTakesItsSlotTexturesFromTheirFullPaths) {
    WritePng(resources + "/DSO/Grid/Main.png", 4, 50, 60, 70);
    auto slot = std::make_shared<LodMaterialTextureLoadParams>();
    slot->CustomFullName = "DSO/Grid/Main";
    auto params = std::make_shared<LodMaterialLoadParams>();
    params->MaterialTextureNameToParams["Main"] = slot;
    Heard<MaterialHandle> heard;
    auto work = loader().EnqueueLoadMaterialAsync(std::string("Test/Planet"), std::nullopt, std::nullopt,
                                                  heard.Callback(), S::EngineResource, params);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr) << "the load does not fail as a whole";
    EXPECT_NE(heard.value->Asset()->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(LodResourceCache::HasResource<Engine::Texture>("DSO/Grid/Main", std::nullopt));
    EXPECT_EQ(CountingErrors(), "");
}

// The cancel falls after the first texture has loaded and before the last slot is done, when the
// load itself is the sole owner of the material and the textures.
TEST_F(LodResourceLoaderMaterialTest, CancelledWithASlotTextureInFlightTheTexturesReceivedAreGivenBack) {
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 1, 1, 1);
    WritePng(resources + "/Planets/Bump/Earth00.png", 4, 1, 1, 1);
    Heard<MaterialHandle> heard;
    auto work = loader().LoadMaterialAsync(std::string("Test/Planet"), "Planets/Earth", 0, heard.Callback(),
                                           S::EngineResource);
    ASSERT_TRUE(FramesUntil([&] { return Engine::Resources::IsLoaded("Planets/Main/Earth00"); }));
    ASSERT_FALSE(work->IsCompleted());
    work->Cancel();
    Settle();
    // A cancelled load stays silent; its callback is not even called with null.
    EXPECT_FALSE(heard.called);
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Main/Earth00")) << "the day texture received is released";
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Bump/Earth00")) << "the bump texture in flight is dropped";
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::Texture>("Planets/Main/Earth", 0));
}

// Both entry points look up the shader before anything else, so the queued one also answers
// without entering the queue. None is reported by a completed work with a null resource.
TEST_F(LodResourceLoaderMaterialTest, AnUnknownShaderGivesNoneAtOnce) {
    Heard<MaterialHandle> heard;
    auto work = loader().LoadMaterialAsync(std::string("Test/NoSuchShader"), "Planets/Earth", 0, heard.Callback());
    EXPECT_TRUE(work->IsCompleted());
    EXPECT_EQ(work->LoadedResource(), nullptr);
    auto queued = loader().EnqueueLoadMaterialAsync(std::string("Test/NoSuchShader"), "Planets/Earth", 0, heard.Callback());
    EXPECT_TRUE(queued->IsCompleted());
    // Gives a late callback the chance to show itself before the check that none came.
    Frames(2);
    EXPECT_FALSE(heard.called);
}

TEST_F(LodResourceLoaderMaterialTest, ACombinedLoadDeliversBothHalvesOrNoneAndReleasesTheOneThatCame) {
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 1, 1, 1);
    ResourceMesh("Planets/Earth00");
    Heard<LodMeshAndMaterial> heard;
    // No mesh name is given, so the mesh takes the material's name and is found as
    // "Planets/Earth00".
    auto both = loader().EnqueueLoadMeshAndMaterialAsync("Test/Planet", "Planets/Earth", std::nullopt, 0,
                                                         heard.Callback(), S::EngineResource, S::EngineResource);
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    EXPECT_NE(heard.value->LodMesh->Asset(), nullptr);
    EXPECT_NE(heard.value->LodMaterial->Asset()->GetTexture("_MainTex"), nullptr);

    // Only the texture exists for Europa. The material half succeeds, the mesh half comes back as
    // none, and the pair must then be none as a whole.
    WritePng(resources + "/Moons/Main/Europa00.png", 4, 1, 1, 1);
    Heard<LodMeshAndMaterial> missing;
    auto noMesh = loader().EnqueueLoadMeshAndMaterialAsync("Test/Planet", "Moons/Europa", std::nullopt, 0,
                                                           missing.Callback(), S::EngineResource, S::EngineResource);
    ASSERT_TRUE(FramesUntil([&] { return missing.called; }));
    EXPECT_EQ(missing.value, nullptr);
    Settle();
    EXPECT_FALSE(Engine::Resources::IsLoaded("Moons/Main/Europa00")) << "the material made for it went with its texture";
}

TEST_F(LodResourceLoaderMaterialTest, ACombinedLoadCancelledWithItsMeshReceivedReleasesTheMesh) {
    ResourceMesh("Planets/Earth00");
    // With textures to load one after another, the material takes longer than the mesh, which
    // opens the gap the cancel needs.
    WritePng(resources + "/Planets/Main/Earth00.png", 4, 1, 1, 1);
    WritePng(resources + "/Planets/Bump/Earth00.png", 4, 1, 1, 1);
    Heard<LodMeshAndMaterial> heard;
    auto work = loader().LoadMeshAndMaterialAsync("Test/Planet", "Planets/Earth", std::nullopt, 0, heard.Callback(),
                                                  S::EngineResource, S::EngineResource);
    ASSERT_TRUE(FramesUntil([&] { return Engine::Resources::IsLoaded("Planets/Earth00"); }));
    ASSERT_FALSE(work->IsCompleted());
    work->Cancel();
    Settle();
    EXPECT_FALSE(heard.called);
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth00"));
    // The cancel reaches the material load too, which gives back its own textures; the combined
    // load never held them.
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Main/Earth00"));
}

}  // namespace
}  // namespace Tarq
