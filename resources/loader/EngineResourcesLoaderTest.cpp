/*
 * Runs the loader against a scratch resources folder that holds one small texture and one
 * template. The fixture builds the folder, the dispatcher and an empty count table for each test,
 * and its LoadAsync helper drives frames until the callback has answered. The tests then compare
 * the loader's own counts with what Engine::Resources reports as loaded, and check the captured
 * error log.
 */
#include "resources/loader/EngineResourcesLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetRequest.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

class EngineResourcesLoaderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // LoadAsync's work is dropped while there is no dispatcher, so one has to exist before a
        // test asks for a load.
        Dispatcher::Instance()->Ensure();
        // The counts are static and outlive a fixture; without this, references left by an earlier
        // test would show up in RefCount.
        EngineResourcesLoader::ResetForTesting();
        folder = Testing::ScratchFolder("resources-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        Engine::Resources::SetFolder(folder);
        std::filesystem::create_directories(folder + "/Textures");
        std::filesystem::create_directories(folder + "/Prefabs");
        // 2 x 2 pixels with 4 channels need 16 bytes, the size of the vector; the width of 2 is
        // checked again after loading.
        const auto png = Engine::ImageConversion::EncodePng(2, 2, 4, std::vector<uint8_t>(16, 128));
        std::ofstream(folder + "/Textures/Gradient.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(folder + "/Prefabs/Probe.template") << R"({"name": "Probe"})";
    }
    void TearDown() override {
        // Drops requests a test left unfinished while the folder they were made against is still
        // set.
        Engine::AssetRequest::DropPending();
        Engine::Resources::SetFolder("");
        EngineResourcesLoader::ResetForTesting();
        EngineTest::TearDown();
    }
    std::shared_ptr<Engine::Object> LoadAsync(const std::string& name) {
        bool answered = false;
        std::shared_ptr<Engine::Object> result;
        EngineResourcesLoader::LoadAsync(name, [&](std::shared_ptr<Engine::Object> asset) {
            answered = true;
            result = std::move(asset);
        });
        // The callback must not fire inside the LoadAsync call, even when the asset is already
        // stored and no wait is needed.
        EXPECT_FALSE(answered);
        EXPECT_TRUE(FramesUntil([&] { return answered; })) << name;
        return result;
    }
    std::string folder;
};

TEST_F(EngineResourcesLoaderTest, TwoLoadsShareTheAssetAndTheSecondUnloadFreesIt) {
    const auto first = LoadAsync("Textures/Gradient");
    ASSERT_TRUE(std::dynamic_pointer_cast<Engine::Texture2D>(first));
    const auto second = LoadAsync("Textures/Gradient");
    EXPECT_EQ(second, first);
    // The two deliveries gave the same pointer, yet each counted its own reference.
    EXPECT_EQ(EngineResourcesLoader::RefCount("Textures/Gradient"), 2);
    // The count goes from 2 to 1 here and the texture stays; the second Unload takes it to 0 and
    // frees it, although this test still holds both pointers.
    EngineResourcesLoader::Unload(first);
    EXPECT_TRUE(Engine::Resources::IsLoaded("Textures/Gradient"));
    EngineResourcesLoader::Unload(second);
    EXPECT_FALSE(Engine::Resources::IsLoaded("Textures/Gradient"));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Textures/Gradient"), 0);
    // At once, and typed.
    const auto now = EngineResourcesLoader::Load<Engine::Texture2D>("Textures/Gradient");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->width(), 2);
    EXPECT_EQ(EngineResourcesLoader::RefCount("Textures/Gradient"), 1);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(EngineResourcesLoaderTest, AMissingResourceIsLoggedOnceAndAnsweredWithNone) {
    EXPECT_FALSE(LoadAsync("Textures/Missing"));
    // Comparing the whole list also catches a second log line, which HasError would let pass.
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "EngineResourcesLoader.LoadCoroutine: Engine resource is not loaded for Textures/Missing"}));
    EXPECT_EQ(EngineResourcesLoader::RefCount("Textures/Missing"), 0);
    EXPECT_FALSE(EngineResourcesLoader::Load("Textures/Missing"));
    EXPECT_TRUE(log.HasError("EngineResourcesLoader.Load: Engine resource is not loaded for Textures/Missing"));
    // A resource of another type than asked for is missing too.
    EXPECT_FALSE(EngineResourcesLoader::Load("Textures/Gradient", Engine::AssetType::Mesh));
}

TEST_F(EngineResourcesLoaderTest, TemplatesStayLoadedAndStrangersChangeNothing) {
    const auto probe = EngineResourcesLoader::Load<Engine::ObjectTemplate>("Prefabs/Probe");
    ASSERT_TRUE(probe);
    EngineResourcesLoader::Unload(probe);
    // The count drops to 0 as for other assets, but Unload returns at its template check before it
    // reaches UnloadAsset.
    EXPECT_EQ(EngineResourcesLoader::RefCount("Prefabs/Probe"), 0);
    EXPECT_TRUE(Engine::Resources::IsLoaded("Prefabs/Probe"));

    const auto gradient = EngineResourcesLoader::Load("Textures/Gradient");
    // Neither the uncounted asset nor null has an identifier to count against, so the gradient
    // keeps its one reference and nothing is logged.
    EngineResourcesLoader::Unload(std::make_shared<Engine::TextAsset>("stranger"));
    EngineResourcesLoader::Unload(nullptr);
    EXPECT_EQ(EngineResourcesLoader::RefCount("Textures/Gradient"), 1);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace Tarq
