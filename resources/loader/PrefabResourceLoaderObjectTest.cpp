/*
 * Drives the component through real template files and the main loader's queue, frame by frame.
 * The fixture writes templates for LOD 0 and 1, and its callbacks record each completion and
 * failure with its level. The tests change the wanted level between polls and cover a switch of
 * level, an unload during a load, a missing template and a component destroyed before delivery.
 */
#include "resources/loader/PrefabResourceLoaderObject.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

class PrefabResourceLoaderObjectTest : public Testing::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // Each template is named after its level, Probe0 or Probe1, so a test can tell from the
        // instance's name which file was loaded.
        for (int lod = 0; lod <= 1; ++lod)
            WriteFile(resources + "/Models/Probe0" + std::to_string(lod) + ".template",
                      R"({"name": "Probe)" + std::to_string(lod) +
                          R"(", "position": [5, 0, 0], "components": [{"component": "MeshFilter", "mesh": "builtin:Cube"}]})");
        auto& object = Engine::GameObject::Create("Satellite");
        // The object and the templates all have non-zero positions, so an instance at local zero
        // can't come about by chance.
        object.transform().SetLocalPosition({1, 2, 3});
        probe = &object.AddComponent<PrefabResourceLoaderObject>();
        probe->sourcePath = "Models/Probe";
        probe->sourceType = ResourceSourceType::EngineResource;
        // Reads the member on each call, so a test changes the level of its next poll by assigning
        // wanted.
        probe->NeededLOD = [this] { return wanted; };
        probe->LoadingComplete = [this](int32_t lod) { complete.push_back(lod); };
        probe->LoadingFailed = [this](int32_t lod) { failed.push_back(lod); };
    }
    Engine::GameObject* Instance() const { return probe->lodGameObject.get(); }

    PrefabResourceLoaderObject* probe = nullptr;
    int32_t wanted = 0;
    std::vector<int32_t> complete, failed;
};

TEST_F(PrefabResourceLoaderObjectTest, TheTemplateOfTheTargetLodIsInstantiatedAtTheObjectsOrigin) {
    probe->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    ASSERT_NE(Instance(), nullptr);
    EXPECT_EQ(Instance()->name(), "Probe0");
    EXPECT_EQ(Instance()->parent(), &probe->gameObject());
    EXPECT_EQ(Instance()->transform().localPosition(), Engine::Vector3(0, 0, 0)) << "not where the template put it";
    EXPECT_TRUE(probe->IsReady());

    wanted = 1;
    probe->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return complete.size() == 2; }));
    EXPECT_EQ(Instance()->name(), "Probe1");
    // Gives the destroyed instance a frame to leave the child list before the children are
    // counted.
    Frames(1);
    EXPECT_EQ(probe->gameObject().children().size(), 1u) << "the earlier instance is gone";
}

TEST_F(PrefabResourceLoaderObjectTest, AnUnloadDuringALoadDropsItsResultAndTheNextPollLoadsAgain) {
    probe->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !complete.empty(); }));
    Engine::GameObject* first = Instance();

    wanted = 1;
    probe->LoadResources();
    // The LOD-1 load is still in flight here, so the unload marks it and leaves the Probe0
    // instance in place.
    probe->UnloadResources();
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    // The unload had already set the target to -1, so the failure reports -1 and not the level 1
    // that was being loaded.
    EXPECT_EQ(failed, (std::vector<int32_t>{-1}));
    EXPECT_EQ(Instance(), first) << "the earlier instance stays";
    EXPECT_TRUE(probe->IsReady());
    EXPECT_EQ(probe->targetLOD, -1);

    // Level 1 is still wanted while the target is -1, so this poll starts a new load.
    probe->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return complete.size() == 2; }));
    EXPECT_EQ(complete.back(), 1);
    EXPECT_EQ(Instance()->name(), "Probe1");
}

TEST_F(PrefabResourceLoaderObjectTest, AMissingTemplateFailsAndDropsTheTarget) {
    probe->sourcePath = "Models/Nothing";
    probe->LoadResources();
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, (std::vector<int32_t>{0}));
    EXPECT_EQ(probe->targetLOD, -1);
    EXPECT_FALSE(probe->IsReady());
}

TEST_F(PrefabResourceLoaderObjectTest, ATemplateDeliveredAfterTheComponentWentIsReleased) {
    probe->LoadResources();
    Engine::GameObject::DestroyImmediate(&probe->gameObject());
    // Nothing can be awaited, as no callback is expected; these frames give the queued load time
    // to deliver and release its template.
    Frames(8);
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::ObjectTemplate>("Models/Probe", 0));
    EXPECT_TRUE(complete.empty());
}

}  // namespace
}  // namespace Tarq
