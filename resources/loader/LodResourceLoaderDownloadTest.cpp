// The downloadable sources against a real server on 127.0.0.1: a saved copy is used without any
// request, a missing one is downloaded first, a damaged one is deleted and fetched again once.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ObjectTemplate.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/render/Texture2D.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

using Testing::Heard;
using S = ResourceSourceType;
using TemplateHandle = LodResource<Engine::ObjectTemplate>;
using TextureHandle = LodResource<Engine::Texture>;

// The template is called "Probe" while its bundle is served as "Probe01", so the instance's name
// checked below comes from the bundle's content and not from its path.
const char* const probeTemplate = R"({"name": "Probe", "components": [{"component": "MeshFilter", "mesh": "builtin:Cube"}]})";

class LodResourceLoaderDownloadTest : public Testing::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        bundleBytes = BundleBytesWithTemplate("Probe01", probeTemplate);
        // 64 by 64 pixels of four bytes each, 16384 bytes in all, every one 255.
        TextureFiles::Image image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
        textureBytes = TextureFiles::WriteDds(TextureFiles::MipChain(image), TextureFiles::DxtKind::DXT1);
        // The handler reads bundleBytes when a request arrives, not when it is registered. The
        // texture route works the same way, which lets a test replace the served bytes after
        // SetUp.
        server.server.Get("/AssetBundles/Models/Prefab/Probe01", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bundleBytes, "application/octet-stream");
        });
        server.server.Get("/Planets/Main/Earth.dds", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(textureBytes, "application/octet-stream");
        });
        server.Start();
        // Without this the helper would build its addresses from the prefix that it read from the
        // configuration when it was constructed.
        loader().Helper().DefaultServerPrefix = server.Url();
    }
    void TearDown() override {
        // The handlers read this fixture's strings, which are destroyed before the server member
        // because they are declared after it. The server must therefore be stopped here.
        server.Stop();
        LoaderTest::TearDown();
    }
    // Counts exact path matches, so a request for any other address does not disturb the expected
    // numbers.
    size_t RequestsFor(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }
    // The work must still be running on return, which rules out an answer straight from the cache.
    // The result is whatever the callback received, null for a failed load.
    std::shared_ptr<TemplateHandle> LoadProbe() {
        Heard<TemplateHandle> heard;
        auto work = loader().EnqueueLoadGameObjectAsync("Models/Probe", 1, heard.Callback(), S::DownloadableAssetBundle);
        EXPECT_FALSE(work->IsCompleted());
        EXPECT_TRUE(FramesUntil([&] { return heard.called; }));
        return heard.value;
    }
    // A file source needs a LOD even though the file name does not carry it: here 0 only sets the
    // desired texture size.
    std::shared_ptr<TextureHandle> LoadEarth() {
        Heard<TextureHandle> heard;
        auto work = loader().LoadTextureAsync("Planets/Main/Earth", 0, heard.Callback(), S::DownloadableFile);
        EXPECT_FALSE(work->IsCompleted());
        EXPECT_TRUE(FramesUntil([&] { return heard.called; }));
        return heard.value;
    }
    // Gives disposed handles and cancelled work eight frames to take effect before a test looks at
    // the cache.
    void Settle() { Frames(8); }

    Engine::Testing::LoopbackServer server;
    std::string bundleBytes, textureBytes;
    // "Models/Probe" at LOD 1 becomes "Models/Probe01", then "Prefab" goes in before the last
    // item, and the saved copy gets an extension that the served address lacks.
    const std::string savedBundle = "/Models/Prefab/Probe01.engine3d";
    const std::string savedTexture = "/Planets/Main/Earth.dds";
};

TEST_F(LodResourceLoaderDownloadTest, ABundleIsDownloadedOnceAndThenLoadedFromItsSavedCopy) {
    auto probe = LoadProbe();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Lod(), 1);
    EXPECT_TRUE(std::filesystem::exists(persistent + savedBundle));
    EXPECT_EQ(RequestsFor("/AssetBundles/Models/Prefab/Probe01"), 1u);
    auto* instance = probe->Asset()->Instantiate();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name(), "Probe");

    // The cache entry has to be gone before the second load. Otherwise memory could answer it, and
    // the unchanged request count would prove nothing about the saved file.
    probe->Dispose();
    Settle();
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::ObjectTemplate>("Models/Probe", 1));
    auto again = LoadProbe();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RequestsFor("/AssetBundles/Models/Prefab/Probe01"), 1u) << "the saved copy, without any request";
}

TEST_F(LodResourceLoaderDownloadTest, ADamagedSavedCopyIsDeletedAndFetchedAgainOnce) {
    struct Case {
        const char* what;
        std::string saved, served;
        std::function<bool()> load;
    };
    const std::vector<Case> cases{
        {"bundle", savedBundle, "/AssetBundles/Models/Prefab/Probe01", [this] { return LoadProbe() != nullptr; }},
        {"texture file", savedTexture, "/Planets/Main/Earth.dds", [this] { return LoadEarth() != nullptr; }},
    };
    for (const auto& c : cases) {
        // A copy cut short by an earlier run, with the ETag of the good one beside it.
        const std::string good = c.saved == savedBundle ? bundleBytes : textureBytes;
        // The first third of the good bytes: the file exists, so the loader tries it, but it
        // cannot be read.
        WriteFile(persistent + c.saved, good.substr(0, good.size() / 3));
        WriteFile(persistent + c.saved + ".etag", "\"good\"");
        // Each case starts its count from zero, so the expected single request is the repeat fetch
        // alone.
        server.ClearRequests();
        EXPECT_TRUE(c.load()) << c.what;
        EXPECT_EQ(RequestsFor(c.served), 1u) << c.what;
        // The full size shows that the ETag left beside the damaged copy did not keep the new
        // content from being saved.
        EXPECT_EQ(std::filesystem::file_size(persistent + c.saved), good.size()) << c.what;
        EXPECT_TRUE(log.HasInfo("LodResourceLoader: the saved copy " + persistent + c.saved +
                                " could not be read; it is fetched again"))
            << c.what;
    }
}

TEST_F(LodResourceLoaderDownloadTest, ASavedCopyThatStaysUnreadableAfterTheSecondFetchGivesNone) {
    // Now both the saved copy and its replacement are unreadable: the first read fails, one
    // request follows, the second read fails and the callback gets null.
    textureBytes = "not a texture file";
    WriteFile(persistent + savedTexture, "damaged");
    EXPECT_EQ(LoadEarth(), nullptr);
    EXPECT_EQ(RequestsFor("/Planets/Main/Earth.dds"), 1u) << "fetched again once, not in a loop";
}

TEST_F(LodResourceLoaderDownloadTest, AFailedDownloadGivesNoneAndTheSearchGoesOn) {
    server.server.Get("/Moons/Main/Europa.dds", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The downloadable file first, then a packaged resource.
    loader().Helper().TextureSourceTypePriorityList = {S::DownloadableFile, S::EngineResource};
    // The same load looks for two different names: the file source uses the bare "Europa", the
    // packaged resource carries the LOD as "Europa00".
    WritePng(resources + "/Moons/Main/Europa00.png", 4, 1, 2, 3);
    Heard<TextureHandle> heard;
    auto work = loader().LoadTextureAsync("Moons/Main/Europa", 0, heard.Callback());
    ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
    ASSERT_NE(heard.value, nullptr);
    EXPECT_EQ(RequestsFor("/Moons/Main/Europa.dds"), 1u);
    EXPECT_TRUE(Engine::Resources::IsLoaded("Moons/Main/Europa00"));
}

TEST_F(LodResourceLoaderDownloadTest, CancelledDuringTheDownloadTheFileIsSavedAndNothingIsCalled) {
    Heard<TemplateHandle> heard;
    auto work = loader().LoadGameObjectAsync("Models/Probe", 1, heard.Callback(), S::DownloadableAssetBundle);
    work->Cancel();
    // Waits for the file and not for the callback, since the callback must not come. The frames
    // after it give a late call the chance to show itself.
    ASSERT_TRUE(FramesUntil([&] { return std::filesystem::exists(persistent + savedBundle); }));
    Settle();
    EXPECT_FALSE(heard.called);
    EXPECT_FALSE(LodResourceCache::HasResource<Engine::ObjectTemplate>("Models/Probe", 1));
}

}  // namespace
}  // namespace Tarq
