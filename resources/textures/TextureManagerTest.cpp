/*
 * Runs the texture manager on real texture files and zip packages, written to a scratch folder
 * named after the test, and checks the delivered textures as well as the logged messages. The
 * fixture replaces the shared manager before and after each test, so registrations and queued
 * decodes do not cross from one test to the next. A test typically asks for a texture and then
 * runs frames until its callback has answered. The last test draws a packaged map with an
 * offscreen camera and compares it with the source picture.
 */
#include "resources/textures/TextureManager.h"
#include "resources/textures/testing/SolidImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/testing/TestZip.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "resources/loader/LodResourceLoaderHelper.h"
#include "engine/render/Texture2D.h"
#include "framework/TestSupport.h"
#include "resources/textures/RawLoaderImpl.h"
#include "resources/textures/tools/TextureFileWriter.h"

namespace Tarq {
namespace {

namespace TF = TextureFiles;
using Texture = std::shared_ptr<Engine::Texture2D>;

using TF::Testing::SolidImage;

class TextureManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        TextureManager::ResetForTesting();
        dir = Testing::ScratchFolder("textures-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override {
        // The reset waits for a decode still running, so it comes before the engine itself is torn
        // down.
        TextureManager::ResetForTesting();
        EngineTest::TearDown();
    }
    // The name may contain folders, which are created first. The stream is a temporary that closes
    // at the end of its statement, so the file is complete when the path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Returns the path without its extension, because that is the form in which the manager
    // identifies a texture.
    std::string Dds(const std::string& name, int size, uint8_t r, uint8_t g, uint8_t b) {
        Write(name + ".dds", TF::WriteDds(TF::MipChain(SolidImage(size, r, g, b)), TF::DxtKind::DXT1));
        return dir + "/" + name;
    }
    std::string Pvr(const std::string& name, int size, uint8_t r, uint8_t g, uint8_t b) {
        // The last argument chooses the pixel format: the tests read a file written with true as
        // RGBA32 and one written with false as RGB24.
        Write(name + ".pvr", TF::WritePvr(TF::MipChain(SolidImage(size, r, g, b)), true));
        return dir + "/" + name;
    }
    // Asks for the texture and waits for the answer (a null texture included).
    Texture Get(const std::string& path, int size) {
        Texture result;
        // A separate flag, because null is a valid answer and could not be told from no answer
        // yet.
        bool answered = false;
        TextureManager::Instance().GetTexture(path, size, [&](Texture t) {
            result = std::move(t);
            answered = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return answered; })) << path;
        return result;
    }
    // The test images have a single colour, so one pixel in the middle speaks for the whole. The
    // texture must not be null, hence the assertions before the calls.
    static Engine::Color Centre(const Texture& t) { return t->GetPixel(t->width() / 2, t->height() / 2); }
    TextureManager& manager() { return TextureManager::Instance(); }
    std::string dir;
};

TEST_F(TextureManagerTest, TwoRequestsForOneIdentityShareOneDecodeAnsweredOnTheMainThread) {
    const std::string earth = Dds("Earth", 64, 200, 40, 40);
    std::vector<std::pair<int, Texture>> answers;
    const auto main = std::this_thread::get_id();
    bool offMain = false;
    for (int caller : {1, 2})
        manager().GetTexture(earth, 64, [&, caller](Texture t) {
            offMain = offMain || std::this_thread::get_id() != main;
            answers.emplace_back(caller, std::move(t));
        });
    EXPECT_TRUE(answers.empty());  // never inside the call without a registered texture
    // Two requests but one queue entry: the second only added its callback to the first one's
    // list.
    EXPECT_EQ(manager().loader().queued(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_FALSE(offMain);
    EXPECT_EQ(answers[0].first, 1);
    EXPECT_EQ(answers[1].first, 2);
    ASSERT_TRUE(answers[0].second);
    EXPECT_EQ(answers[0].second, answers[1].second);
    EXPECT_EQ(answers[0].second->width(), 64);
    EXPECT_EQ(answers[0].second->format(), Engine::TextureFormat::DXT1);
    // 200 / 255 is about 0.78, so the limit of 0.75 leaves room for the rounding of DXT1 colours.
    EXPECT_GT(Centre(answers[0].second).r, 0.75f);
    // A few more frames would bring to light a second delivery to the same callbacks.
    Frames(3);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(TextureManagerTest, EachDesiredSizeIsItsOwnDecodeAndALargerOneGivesTheFullWidth) {
    const std::string moon = Dds("Moon", 64, 90, 90, 90);
    // Three sizes are three identities and three decodes, although the last two both end at the
    // file's full 64 pixels. The request for 16 is met by a smaller level of the file, not by
    // shrinking the full one.
    const Texture small = Get(moon, 16), full = Get(moon, 64), larger = Get(moon, 4096);
    ASSERT_TRUE(small && full && larger);
    EXPECT_NE(small, full);
    EXPECT_EQ(small->width(), 16);
    EXPECT_EQ(small->height(), 16);
    EXPECT_EQ(full->width(), 64);
    EXPECT_EQ(larger->width(), 64);
}

TEST_F(TextureManagerTest, RegisteredTexturesAnswerAtOnceUntilTheLastHolderGivesThemBack) {
    const std::string mars = Dds("Mars", 32, 180, 80, 40);
    // Receiving a texture does not register it; the two AddRef calls below do, and they bring the
    // count to 2.
    const Texture decoded = Get(mars, 32);
    ASSERT_TRUE(decoded);
    manager().AddRef(mars, 32, decoded);
    manager().AddRef(mars, 32, decoded);
    EXPECT_EQ(manager().Links(mars, 32), 2);
    Texture hit;
    manager().GetTexture(mars, 32, [&](Texture t) { hit = std::move(t); });
    EXPECT_EQ(hit, decoded);  // inside the call, no decode
    EXPECT_EQ(manager().loader().queued(), 0u);

    // The count falls from 2 to 1 and the entry stays; the next call takes it to 0 and removes the
    // entry.
    manager().RemoveRef(mars, 32);
    EXPECT_EQ(manager().GetTextureSimple(mars, 32), decoded);
    manager().RemoveRef(mars, 32);
    EXPECT_EQ(manager().GetTextureSimple(mars, 32), nullptr);
    manager().RemoveRef(mars, 32);  // not registered: ignored
    EXPECT_EQ(manager().Links(mars, 32), 0);
    const Texture again = Get(mars, 32);
    ASSERT_TRUE(again);
    // The test still holds the old texture, so its address cannot be reused, and a different
    // pointer proves a new decode.
    EXPECT_NE(again, decoded);
}

TEST_F(TextureManagerTest, AFreedTextureIsDecodedAgainAndTheNewOneTakesItsPlace) {
    const std::string venus = Dds("Venus", 32, 220, 200, 120);
    const Texture first = Get(venus, 32);
    manager().AddRef(venus, 32, first);
    // The registration survives with its count of 1 but no texture, so a lookup gives null and the
    // next request decodes again.
    manager().FreeTextureMemory(first);
    EXPECT_EQ(manager().GetTextureSimple(venus, 32), nullptr);
    const Texture second = Get(venus, 32);  // the registered texture is gone: a new decode
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    manager().AddRef(venus, 32, second);
    // The space at the end belongs to the logged text.
    EXPECT_TRUE(log.HasInfo("WTF???? NULL " + venus + " 32 "));
    EXPECT_EQ(manager().GetTextureSimple(venus, 32), second);
    // One from the first registration and one from the second: freeing the texture did not reset
    // the count.
    EXPECT_EQ(manager().Links(venus, 32), 2);
    // Offering the old texture again must not displace the registered one; the manager only logs
    // the difference and counts the holder.
    manager().AddRef(venus, 32, first);
    EXPECT_TRUE(log.HasInfo("WTF???? " + venus + " 32 already present and not equal"));
    EXPECT_EQ(manager().GetTextureSimple(venus, 32), second);
}

TEST_F(TextureManagerTest, ADdsFileComesBeforeAPvrFileOfTheSameName) {
    // Both files share one path without extension, so the returned path of the second serves for
    // the pair. The colours tell which was read: red for DDS, green for PVR.
    Dds("Both", 16, 255, 0, 0);
    const std::string both = Pvr("Both", 16, 0, 255, 0);
    const Texture t = Get(both, 16);
    ASSERT_TRUE(t);
    EXPECT_GT(Centre(t).r, 0.9f);
    EXPECT_LT(Centre(t).g, 0.1f);
    const std::string onlyPvr = Pvr("OnlyPvr", 16, 0, 0, 255);
    const Texture p = Get(onlyPvr, 16);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format(), Engine::TextureFormat::RGBA32);
    EXPECT_GT(Centre(p).b, 0.9f);
}

TEST_F(TextureManagerTest, APackageAddressReadsTheStoredPvrEntryInPlace) {
    const std::string pvr = TF::WritePvr(TF::MipChain(SolidImage(32, 10, 200, 30)), false);
    const std::string package = dir + "/base.apk";
    // The last field of an entry says whether it is stored as it is (true) or compressed (false).
    // The 5000-byte manifest stands in front, so the wanted entry does not begin at the start of
    // the package and must be found by its offset.
    Engine::Testing::WriteTestZip(package, {{"AndroidManifest.xml", std::string(5000, 'm'), false},
                                            {"assets/Textures/Earth.pvr", pvr, true},
                                            {"assets/Textures/Moon.pvr", pvr, false}});
    const std::string address = "jar:file://" + package + "!/assets/Textures/Earth";
    EXPECT_TRUE(manager().FileExists(address + ".pvr"));
    EXPECT_FALSE(manager().FileExists(address + ".dds"));
    // The entry holds a 32-pixel image and 16 is asked for, so the read must also reach a smaller
    // level inside the package.
    const Texture t = Get(address, 16);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 16);
    EXPECT_EQ(t->format(), Engine::TextureFormat::RGB24);
    // The tolerance can be tight because RGB24 keeps 8 bits per channel, unlike the DXT1 files of
    // the other tests.
    EXPECT_NEAR(Centre(t).g, 200 / 255.0f, 0.01f);
}

TEST_F(TextureManagerTest, AFailedDecodeAnswersNullAndTheQueueGoesOn) {
    const std::string pvr = TF::WritePvr(TF::MipChain(SolidImage(16, 10, 200, 30)), false);
    const std::string package = dir + "/base.apk";
    Engine::Testing::WriteTestZip(package, {{"assets/Deflated.pvr", pvr, false}, {"assets/Stored.pvr", pvr, true}});
    const std::string dds = TF::WriteDds(TF::MipChain(SolidImage(64, 1, 2, 3)), TF::DxtKind::DXT1);
    // The full 64-pixel DXT1 level takes 16 x 16 blocks of 8 bytes, 2048 bytes in all. A cut at
    // 1000 bytes ends inside it, so the 16-pixel level asked for lies wholly beyond the end of the
    // file.
    Write("Truncated.dds", dds.substr(0, 1000));
    std::string badTag = pvr;
    // This byte belongs to the tag that marks a PVR file; all the rest stays valid, so the tag
    // alone causes the refusal.
    badTag[44] = 'X';
    Write("BadTag.pvr", badTag);
    // The pixel data has the full 32 * 16 * 4 = 2048 bytes, so the file is refused for its shape
    // and not for its length.
    Write("Wide.pvr", TF::PvrHeader(32, 16, 1, 18, 0, 0) + std::string(32 * 16 * 4, '\0'));
    const std::vector<std::string> failing = {dir + "/Missing", "jar:file://" + package + "!/assets/Deflated",
                                              dir + "/Truncated", dir + "/BadTag", dir + "/Wide"};
    // The package's existence test sees a missing entry as missing; the worker itself must refuse it too.
    std::vector<std::optional<Texture>> answers(failing.size() + 1);
    for (size_t i = 0; i < failing.size(); ++i)
        manager().GetTexture(failing[i], 16, [&, i](Texture t) { answers[i] = std::move(t); });
    // Asked for last, so its answer shows that the five failures before it did not stop the queue.
    const std::string good = Dds("Good", 16, 0, 0, 255);
    manager().GetTexture(good, 16, [&](Texture t) { answers.back() = std::move(t); });
    ASSERT_TRUE(FramesUntil([&] { return answers.back().has_value(); }));
    for (size_t i = 0; i < failing.size(); ++i) {
        // The wait above covers only the last request, so this also checks that the earlier ones
        // were answered before it. An empty optional means no answer, while one holding null means
        // a failed decode.
        ASSERT_TRUE(answers[i].has_value()) << failing[i];
        EXPECT_EQ(*answers[i], nullptr) << failing[i];
    }
    EXPECT_NE(*answers.back(), nullptr);
    EXPECT_TRUE(log.HasError("File not found: " + dir + "/Missing"));
    // Searches for a part of a message, because the logged errors also carry the path of the file.
    const auto mentions = [&](const std::string& text) {
        return std::any_of(log.errors.begin(), log.errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("is compressed; texture files are read in place"));
    EXPECT_TRUE(mentions("Truncated.dds: DDSImage.ReadDataLevel: the file is too short"));
    EXPECT_TRUE(mentions("BadTag.pvr: PVRImage.Parse: not a PVR file"));
    EXPECT_TRUE(mentions("Wide.pvr: texture files must be square"));
}

TEST_F(TextureManagerTest, AMissingPackageEntryFailsTheDecode) {
    // A worker whose existence test says yes (as when the package changed after the test): the
    // decode itself finds no entry and reports a failure instead of reading at offset -1.
    struct Believing : EngineRawLoader::RawLoaderImpl {
        bool FileExists(const std::string&) override { return true; }
    };
    const std::string package = dir + "/base.apk";
    Engine::Testing::WriteTestZip(package, {{"assets/Other.pvr", std::string(100, 'x'), true}});
    // Starts at -1 for no answer yet, since a failed decode reports a width of 0 and the wait must
    // tell the two apart. It is atomic because the worker may set it from another thread.
    std::atomic<int> width{-1};
    {
        // The worker lives in an inner block, so it is gone before the results are checked, and
        // the variable its callback writes to outlives it.
        Believing worker;
        worker.RegisterOnRawDataLoadedCallback([&](bool, int w, int, int) { width = w; });
        worker.LoadTextureData(TextureLoadItem("jar:file://" + package + "!/assets/Gone", 16));
        EXPECT_TRUE(Engine::Testing::WaitFor([&] { return width != -1; }));
    }
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(log.HasError("zEntry not found"));
}

TEST_F(TextureManagerTest, ACallbackMayTakeAReferenceAndAskAgainInsideItself) {
    // Callbacks run outside the manager's locks: a delivered decode whose callback asks for a
    // new decode, and a cache hit whose callback registers the texture, go on instead of
    // waiting for themselves.
    const std::string io = Dds("Io", 16, 230, 210, 90), europa = Dds("Europa", 16, 200, 190, 170);
    Texture inner, other;
    bool answered = false;
    manager().GetTexture(io, 16, [&](Texture t) {
        manager().AddRef(io, 16, t);
        // The texture was registered one line earlier, so this request is answered inside the
        // call. If the manager held a lock while calling back, the nested calls would wait for it
        // for ever.
        manager().GetTexture(io, 16, [&](Texture again) {
            manager().AddRef(io, 16, again);
            inner = std::move(again);
        });
        // This is a new decode whose answer comes after the outer callback has returned, so its
        // callback may touch only the test's own variables and not the outer parameter.
        manager().GetTexture(europa, 16, [&](Texture e) { other = std::move(e); });
        answered = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return answered && other; }));
    ASSERT_TRUE(inner);
    // One registration from the outer callback and one from the nested one, both with the same
    // texture.
    EXPECT_EQ(manager().Links(io, 16), 2);
}

TEST_F(TextureManagerTest, SynchronousLoadsAreRefused) {
    // The file does exist, so the null comes from the refusal and not from a missing file. The
    // short overload passes through the full one, so both are covered.
    EXPECT_EQ(manager().LoadTextureSynch(Dds("Sync", 16, 1, 1, 1)), nullptr);
    EXPECT_TRUE(log.HasError("ATTENTION: QLoader.LoadTextureSync doesn't work due to Multithreaded Rendering"));
}

TEST_F(TextureManagerTest, ThePackagedEarthDrawnByTheRendererShowsItsMap) {
    ASSERT_TRUE(Engine::GraphicsDevice::Available()) << "the offscreen GL context must exist";
    // The packaged texture file of the Earth's main slot, at level 3 (1024 texels), as the
    // packaged-file source finds it.
    LodResourceLoaderHelper helper;
    LodTextureLoadParams params;
    params.Name = "Planets/Main/Earth";
    params.Lod = 3;
    const auto at = helper.GetResourceLocation(ResourceSourceType::StreamingAssetsFile, params, LodResourceType::Texture);
    ASSERT_TRUE(at);
    ASSERT_TRUE(manager().FileExists(at->path)) << at->path << " (generated at build time)";
    // The helper gives a path with its extension, while the manager expects one without it.
    const Texture earth = Get(LodResourceLoaderHelper::RemoveExtension(at->path), *at->desiredSize);
    ASSERT_TRUE(earth);
    EXPECT_EQ(earth->width(), 1024);
    EXPECT_EQ(earth->height(), 1024);
    EXPECT_EQ(earth->format(), Engine::TextureFormat::DXT1);

    // The whole map on a square: an orthographic camera sees exactly the unit quad.
    Engine::RenderTexture target(512, 512, 24, Engine::RenderTextureFormat::ARGB32);
    auto& eye = Engine::GameObject::Create("camera");
    eye.transform().SetPosition(Engine::Vector3(0, 0, -10));
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.targetTexture = &target;
    camera.orthographic = true;
    // The size is half the height of the view, so 0.5 shows one unit; the square target makes the
    // width one unit too, and the quad fills the 512 x 512 pixels exactly.
    camera.orthographicSize = 0.5f;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    // Magenta is far from the colours of the map, so a pixel the quad failed to cover would upset
    // the comparisons.
    camera.backgroundColor = Engine::Color(1, 0, 1, 1);
    Engine::Mesh quad;
    quad.vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    quad.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // The two triangles share the edge from vertex 1 to vertex 2 and wind the same way, so both
    // face the camera.
    quad.triangles = {0, 1, 2, 2, 1, 3};
    quad.RecalculateBounds();
    Engine::Material material(Engine::Shader::Find("Unlit/Texture"));
    // The material receives a plain pointer; the shared pointer in this test keeps the texture
    // alive while it is drawn.
    material.SetMainTexture(earth.get());
    auto& globe = Engine::GameObject::Create("map");
    globe.AddComponent<Engine::MeshFilter>().SetSharedMesh(&quad);
    globe.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&material);
    camera.Render();
    {
        // Saves the drawing to the scratch folder for a person to look at; no check reads it.
        // Alpha is set to 255 so that the picture is opaque.
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const Engine::Color32 c = Engine::Color32::From(target.GetPixel(x, y));
                rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
            }
        const auto png = Engine::ImageConversion::EncodePng(512, 512, 4, rgba);
        std::ofstream(dir + "/earth-drawn.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // The source map (2048 x 1024, rows bottom first) at the same longitudes and latitudes.
    std::ifstream in(std::string(std::getenv("ZANDREL_SOURCE_DIR")) + "/data/textures/earth.jpg", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto map = Engine::ImageConversion::Decode(jpeg);
    // The probes below use these dimensions as fixed numbers, so a map of another size must stop
    // the test here.
    ASSERT_TRUE(map && map->width == 2048 && map->height == 1024);
    // Averages a rectangle of pixels. The pixel source is passed in as a function, so the same
    // code serves the drawing and the source map.
    const auto mean = [](auto pixel, int x0, int y0, int w, int h) {
        float sum[3] = {0, 0, 0};
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const Engine::Color c = pixel(x, y);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            }
        return Engine::Color(sum[0] / (w * h), sum[1] / (w * h), sum[2] / (w * h), 1);
    };
    const auto source = [&](int x, int y) {
        // Rows follow each other without gaps: with 3 channels, pixel (10, 2) begins at (2 * 2048
        // + 10) * 3 = 12318.
        const uint8_t* p = &map->pixels[(static_cast<size_t>(y) * map->width + x) * map->channels];
        return Engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    };
    const auto drawn = [&](int x, int y) { return target.GetPixel(x, y); };
    const struct {
        const char* place;
        double lon, lat;
    } probes[] = {{"Sahara", 12, 24}, {"Pacific", -150, -5}, {"Amazon", -62, -5}, {"Antarctica", 40, -84},
                  {"Australia", 133, -25}, {"Atlantic", -35, 30}};
    for (const auto& p : probes) {
        // Longitude -180 to 180 and latitude -90 to 90 both become 0 to 1, from the left and from
        // the bottom. The Sahara at 12, 24 gives u = 192 / 360 = 0.533 and v = 114 / 180 = 0.633,
        // which is pixel (273, 324) of the drawing and (1092, 648) of the source.
        const double u = (p.lon + 180) / 360, v = (p.lat + 90) / 180;
        // Both windows cover the same part of the map: 4 of 512 pixels each way here, 16 of 2048
        // by 8 of 1024 in the source, each 1/128. A probe must lie at least two drawn pixels from
        // the edge; Antarctica, the lowest, starts at row 15.
        const Engine::Color on = mean(drawn, static_cast<int>(u * 512) - 2, static_cast<int>(v * 512) - 2, 4, 4);
        const Engine::Color off = mean(source, static_cast<int>(u * 2048) - 8, static_cast<int>(v * 1024) - 4, 16, 8);
        // 0.06 is about 15 of 255 steps, which allows for resampling and DXT1 compression.
        EXPECT_NEAR(on.r, off.r, 0.06f) << p.place;
        EXPECT_NEAR(on.g, off.g, 0.06f) << p.place;
        EXPECT_NEAR(on.b, off.b, 0.06f) << p.place;
    }
    // What a person sees: a tan desert, blue oceans, white ice at the bottom.
    const auto seen = [&](double lon, double lat) {
        return mean(drawn, static_cast<int>((lon + 180) / 360 * 512) - 2, static_cast<int>((lat + 90) / 180 * 512) - 2, 4, 4);
    };
    // These checks do not use the source map. A mistake in the longitude or latitude formula would
    // shift both windows above alike and go unnoticed there, but here the expected colours would
    // be missing.
    EXPECT_GT(seen(12, 24).r, seen(12, 24).b + 0.15f);
    EXPECT_GT(seen(-150, -5).b, seen(-150, -5).r + 0.1f);
    EXPECT_GT(seen(40, -84).r, 0.8f);
}

}  // namespace
}  // namespace Tarq
