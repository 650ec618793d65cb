/*
 * Runs the loader against real bundle files and lets frames pass until the callbacks have
 * answered. The fixture writes a bundle of two texts for each test; Ask starts a typed load and
 * records its answer, and Until waits for several answers together. Most checks compare the asset
 * and bundle reference counts before and after assets are given back, since these decide when a
 * bundle closes.
 */
#include "resources/loader/AssetBundleLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Application.h"
#include "engine/platform/testing/TestZip.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

using Engine::AssetBundle;
using Engine::TextAsset;
using Engine::Texture2D;

class AssetBundleLoaderTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The loader posts its work to the dispatcher; without one the work is dropped and no
        // callback would come.
        Dispatcher::Instance()->Ensure();
        AssetBundleLoader::ResetForTesting();
        dir = Testing::ScratchFolder("bundles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A bundle of two texts.
        Engine::AssetBundleWriter writer;
        writer.AddText("Alpha", "first");
        writer.AddText("Beta", "second");
        ASSERT_TRUE(writer.WriteTo(twoTexts));
    }
    void TearDown() override {
        // Pending requests go before the loader's state is replaced and the base fixture shuts
        // down.
        Engine::AssetRequest::DropPending();
        AssetBundleLoader::ResetForTesting();
        EngineTest::TearDown();
    }
    // The result of one request; the flag tells a null answer from no answer yet.
    template <typename T>
    struct Answer {
        bool answered = false;
        std::shared_ptr<T> asset;
    };
    // The callback shares ownership of the answer, so it can still write to it if it runs after
    // the test has let go. A second call for the same request fails the test.
    template <typename T>
    std::shared_ptr<Answer<T>> Ask(const std::string& path, const std::string& name) {
        auto answer = std::make_shared<Answer<T>>();
        AssetBundleLoader::LoadAsset<T>(path, name, [answer](std::shared_ptr<T> asset) {
            EXPECT_FALSE(answer->answered) << "answered twice";
            answer->answered = true;
            answer->asset = std::move(asset);
        });
        return answer;
    }
    // Passes frames until all the given answers have arrived; the result is false if they did not,
    // so tests assert it before they look at an asset.
    template <typename... A>
    bool Until(const A&... answers) {
        return FramesUntil([&] { return (answers->answered && ...); });
    }
    std::string dir;
    // Initialised before SetUp runs, so it builds the folder name itself; the name must match the
    // one SetUp gives to dir.
    std::string twoTexts = Testing::ScratchFolder("bundles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) + "/Texts.engine3d";
};

TEST_F(AssetBundleLoaderTest, TwoRequestsForTheBuildsEarthBundleInOneFrameShareOneLoad) {
    // The packaged bundle of the Earth's main texture at level 0, made at build time.
    const std::string earth = Paths::PackagedFile(Engine::Application::streamingAssetsPath(), "Planets/Main/Earth00.engine3d");
    // The first request starts the load; the second has the same id, finds a callback waiting and
    // joins it.
    auto first = Ask<Texture2D>(earth, "Earth00"), second = Ask<Texture2D>(earth, "Earth00");
    EXPECT_FALSE(first->answered || second->answered);  // never inside the call
    ASSERT_TRUE(Until(first, second));
    ASSERT_TRUE(first->asset);
    EXPECT_EQ(first->asset, second->asset);
    EXPECT_EQ(first->asset->width(), 128);
    EXPECT_EQ(first->asset->format(), Engine::TextureFormat::DXT1);
    // A full chain from 128 down to 1: 128, 64, 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(first->asset->mipmapCount(), 8);
    EXPECT_GT(first->asset->GetPixel(68, 73).r, first->asset->GetPixel(68, 73).b);  // the Sahara is tan
    // Each delivery counts one asset reference, while the single load took a single bundle
    // reference.
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(earth, "Earth00"), 2);
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(earth), 1);

    AssetBundleLoader::UnloadAsset(first->asset);
    // One asset reference is left, so the bundle reference is not yet released.
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(earth), 1);
    AssetBundleLoader::UnloadAsset(second->asset);
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(earth, "Earth00"), 0);
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(earth), 0);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AssetBundleLoaderTest, TwoAssetsOfOneBundleKeepItOpenUntilBothAreGivenBack) {
    std::shared_ptr<AssetBundle> opened;
    // A direct request for the bundle, whose reference the test must give back itself; the pointer
    // kept here also lets it ask for isUnloaded at the end.
    AssetBundleLoader::BundleLoader::LoadBundle(twoTexts, [&](std::shared_ptr<AssetBundle> b) { opened = std::move(b); });
    auto alpha = Ask<TextAsset>(twoTexts, "Alpha"), beta = Ask<TextAsset>(twoTexts, "Beta");
    ASSERT_TRUE(Until(alpha, beta));
    ASSERT_TRUE(opened && alpha->asset && beta->asset);
    EXPECT_EQ(alpha->asset->text(), "first");
    EXPECT_EQ(beta->asset->text(), "second");
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(twoTexts), 3);  // two assets and our own
    // The count goes from 3 to 2 here, to 1 with Alpha and to 0 with Beta, which closes the
    // bundle.
    AssetBundleLoader::BundleLoader::UnloadBundle(opened);
    AssetBundleLoader::UnloadAsset(alpha->asset);
    EXPECT_FALSE(opened->isUnloaded());
    AssetBundleLoader::UnloadAsset(beta->asset);
    EXPECT_TRUE(opened->isUnloaded());
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(twoTexts), 0);
}

TEST_F(AssetBundleLoaderTest, AHeldAssetIsAnsweredOnTheNextDispatchWithOneMoreReference) {
    auto first = Ask<TextAsset>(twoTexts, "Alpha");
    ASSERT_TRUE(Until(first));
    auto again = Ask<TextAsset>(twoTexts, "Alpha");
    EXPECT_FALSE(again->answered);
    Frames(1);
    ASSERT_TRUE(again->answered);
    EXPECT_EQ(again->asset, first->asset);
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(twoTexts, "Alpha"), 2);
    // The second answer came from the asset already held, so no further bundle reference was
    // taken.
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(twoTexts), 1);

    // What the loader never delivered, or none, changes nothing.
    AssetBundleLoader::UnloadAsset(std::make_shared<TextAsset>("stranger"));
    AssetBundleLoader::UnloadAsset(nullptr);
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(twoTexts, "Alpha"), 2);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AssetBundleLoaderTest, FailuresAnswerNoneAndGiveTheBundleBack) {
    // A plain path to no file: the bundle callback inside the call, the asset callback later.
    bool bundleAnswered = false;
    // Capturing the local by reference works because this callback runs before LoadBundle returns.
    AssetBundleLoader::BundleLoader::LoadBundle(dir + "/Missing.engine3d", [&](std::shared_ptr<AssetBundle> b) {
        bundleAnswered = true;
        EXPECT_FALSE(b);
    });
    EXPECT_TRUE(bundleAnswered);
    auto missing = Ask<TextAsset>(dir + "/Missing.engine3d", "Alpha");
    EXPECT_FALSE(missing->answered);

    // An asset the bundle lacks, one of another type, and a request without a name.
    auto lacking = Ask<TextAsset>(twoTexts, "Gamma");
    auto wrongType = Ask<Engine::Mesh>(twoTexts, "Beta");
    auto nameless = Ask<TextAsset>(twoTexts, "");
    EXPECT_FALSE(nameless->answered);

    // A file that is not a bundle.
    std::ofstream(dir + "/Text.engine3d") << "just some text, no bundle";
    auto notABundle = Ask<TextAsset>(dir + "/Text.engine3d", "Alpha");

    ASSERT_TRUE(Until(missing, lacking, wrongType, nameless, notABundle));
    for (const auto* a : {missing.get(), lacking.get(), nameless.get(), notABundle.get()}) EXPECT_FALSE(a->asset);
    // Checked apart from the loop above, whose list holds pointers to answers of one type only.
    EXPECT_FALSE(wrongType->asset);
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(twoTexts), 0);  // every reference given back
    EXPECT_TRUE(std::any_of(log.errors.begin(), log.errors.end(), [&](const std::string& e) {
        return e.rfind("BundleLoader.LoadBundleCoroutine: file://" + dir + "/Text.engine3d ERROR: ", 0) == 0;
    }));
}

TEST_F(AssetBundleLoaderTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    // Asked for first, so that the callback that throws stands ahead of the other in the same
    // list.
    AssetBundleLoader::LoadAsset<TextAsset>(twoTexts, "Beta", [](std::shared_ptr<TextAsset>) {
        throw std::runtime_error("holder failed");
    });
    auto other = Ask<TextAsset>(twoTexts, "Beta");
    ASSERT_TRUE(Until(other));
    EXPECT_TRUE(other->asset);
    // Nothing follows "StackTrace: " because a runtime_error is no TracedException and carries no
    // trace.
    EXPECT_TRUE(log.HasError("AssetBundleLoader.LoadAssetCoroutine: " + twoTexts +
                             " Exception: holder failed\nStackTrace: "));
    // The failed holder counts too, since its reference was taken before its callback ran.
    EXPECT_EQ(AssetBundleLoader::AssetRefCount(twoTexts, "Beta"), 2);
}

TEST_F(AssetBundleLoaderTest, ABundleInsideAPackageIsReadByItsAddress) {
    std::ifstream in(twoTexts, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::Testing::WriteTestZip(dir + "/base.apk", {{"assets/Texts.engine3d", bytes, true}});
    // The archive's address comes first, then "!/" and the entry's path inside it.
    const std::string address = "jar:file://" + dir + "/base.apk!/assets/Texts.engine3d";
    auto beta = Ask<TextAsset>(address, "Beta");
    ASSERT_TRUE(Until(beta));
    ASSERT_TRUE(beta->asset);
    EXPECT_EQ(beta->asset->text(), "second");
    // Asked with the same address as the load, under which the open bundle is counted.
    EXPECT_EQ(AssetBundleLoader::BundleLoader::BundleRefCount(address), 1);
}

}  // namespace
}  // namespace Tarq
