/*
 * Runs the texture loader through its public face, TextureLoader, with real files, a local web
 * server and small bundles, and steps frames by hand to see when answers come. The first fixture
 * installs the component and writes images to a cache folder; MipMapTest adds a resources folder
 * for the packaged levels. Answers are collected by callbacks that refer to locals of the test, so
 * a test steps frames until the expected answers are in before it reads them. Failures are checked
 * twice, by the null answer and by the logged error.
 */
#include "resources/textures/TextureLoaderComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Config.h"
#include "engine/net/testing/LoopbackServer.h"
#include "engine/render/ImageConversion.h"
#include "framework/Paths.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

using Engine::Color32;
using Engine::Texture2D;

// A PNG of one colour.
std::vector<uint8_t> Png(int w, int h, Color32 c) {
    std::vector<uint8_t> rgba;
    // Four bytes a pixel, in the order red, green, blue, alpha, to match the channel count of 4
    // given to the encoder.
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Engine::ImageConversion::EncodePng(w, h, 4, rgba);
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete when the function returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class TextureLoaderComponentTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set up before the first request, since requests made on other threads are passed on
        // through the dispatcher.
        Dispatcher::Instance()->Ensure();
        TextureLoaderComponent::Install();
        cache = Engine::Application::temporaryCachePath() + "/textures";
        Paths::TemporaryCachePath.clear();
        Paths::PersistentDataPath.clear();
    }
    void TearDown() override {
        // The implementation is a static that outlives the test; cleared here, it is made anew by
        // the next SetUp.
        TextureLoader::Implementation = nullptr;
        // One test sets a server address in the configuration, which must not reach the next test.
        Engine::Config::Reset();
        EngineTest::TearDown();
    }
    // A PNG file in the cache folder, as a "file://" address.
    std::string PngFile(const std::string& name, int w, int h, Color32 c = {255, 0, 0, 255}) {
        Write(cache + "/" + name, Png(w, h, c));
        return "file://" + cache + "/" + name;
    }
    std::string cache;
};

TEST_F(TextureLoaderComponentTest, AFileAddressBecomesATextureOfTheImagesSizeOnALaterFrame) {
    // Neither side is 4, the size the texture is first made with, so the checks below pass only if
    // the image set the real size.
    const std::string address = PngFile("a.png", 12, 7, {0, 255, 0, 255});
    std::shared_ptr<Texture2D> texture;
    int answers = 0;
    TextureLoader::LoadTextureDirect(address, [&](std::shared_ptr<Texture2D> t) {
        ++answers;
        texture = std::move(t);
    });
    // The request has only been queued so far, and nothing answers before a frame has run.
    EXPECT_EQ(answers, 0);
    // The hidden object is made by the request itself, not by the next frame.
    ASSERT_NE(Engine::GameObject::Find("[TextureLoader]"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return answers > 0; }));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 12);
    EXPECT_EQ(texture->height(), 7);
    EXPECT_EQ(Color32::From(texture->GetPixel(3, 3)), Color32(0, 255, 0, 255));
}

TEST_F(TextureLoaderComponentTest, RequestsQueuedInOneFrameAllStartAtTheNextFrameInTheirOrder) {
    std::vector<int> widths;
    // Each image has its own width, which serves as its mark in the list of answers; a missing
    // texture would show as -1.
    for (int w : {3, 5, 9})
        TextureLoader::LoadTextureDirect(PngFile("q" + std::to_string(w) + ".png", w, 2),
                                         [&](std::shared_ptr<Texture2D> t) { widths.push_back(t ? t->width() : -1); });
    // The next frame starts the three downloads and the pool finishes them; their tasks look again
    // at the frame after, in the order they were started.
    Frames(1);
    // This frame only starts the downloads. Even one that finishes at once is not answered until
    // its task is resumed in the next frame.
    EXPECT_TRUE(widths.empty());
    Frames(1);
    EXPECT_EQ(widths, (std::vector<int>{3, 5, 9}));
}

TEST_F(TextureLoaderComponentTest, TheContentServerIsReadAndItsFailuresAnswerNone) {
    Engine::Testing::LoopbackServer server;
    // One server thread: httplib's function-local static regular expressions, first used by two
    // threads at once, draw a report from ThreadSanitizer that lies wholly inside the uninstrumented
    // library; the three requests are served one after another all the same.
    server.server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    const auto png = Png(4, 6, {0, 0, 255, 255});
    server.server.Get("/img/a.png", [&](auto&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server.server.Get("/img/text.png", [](auto&, httplib::Response& res) { res.set_content("no picture", "image/png"); });
    server.Start();
    Engine::Config::Set("ServerURL", server.Url());
    std::map<std::string, int> widths;
    // The name is captured by value because the loop variable is gone when the answer comes; the
    // map is captured by reference and outlives the wait.
    for (std::string name : {"a.png", "missing.png", "text.png"})
        TextureLoader::LoadTextureDirect(server.Url("/img/" + name),
                                         [&, name](std::shared_ptr<Texture2D> t) { widths[name] = t ? t->width() : 0; });
    // A failed request adds its entry too, with width 0, so three entries mean that the three
    // requests have answered.
    ASSERT_TRUE(FramesUntil([&] { return widths.size() == 3; }));
    EXPECT_EQ(widths["a.png"], 4);
    // The lookup would give 0 for an absent key as well; the wait for three entries is what makes
    // this a real answer.
    EXPECT_EQ(widths["missing.png"], 0);
    EXPECT_EQ(widths["text.png"], 0);
    EXPECT_TRUE(log.HasError("TextureLoader.Load: can't download " + server.Url("/img/missing.png") + ": status 404"));
    // The server sent this one with status 200 and an image type, so it is the decoder that
    // refuses the bytes, not the download.
    EXPECT_TRUE(log.HasError("TextureLoader.Load: not an image: " + server.Url("/img/text.png")));
}

TEST_F(TextureLoaderComponentTest, ABundleHandsOverItsTextureOrNoneAndStaysOpen) {
    Engine::AssetBundleWriter writer;
    const auto star = Png(3, 2, {0, 0, 255, 255});
    writer.Add("star", Engine::AssetType::Texture, std::string(star.begin(), star.end()));
    writer.AddText("moon", "a text, not a texture");
    ASSERT_TRUE(writer.WriteTo(cache + "/b.engine3d"));
    // A single byte is enough for a file that downloads well but cannot be opened as a bundle.
    Write(cache + "/junk.engine3d", {'x'});
    struct Answer {
        int width;
        bool bundle;
    };
    std::map<std::string, Answer> answers;
    // Makes one handler per request. The key is copied into it, since the handler runs long after
    // record has returned.
    auto record = [&](const std::string& key) {
        return [&, key](std::shared_ptr<Texture2D> t, std::shared_ptr<Engine::AssetBundle> b) {
            // The bundle's state is noted at the moment of the answer, because the handler keeps
            // no reference to the bundle.
            answers[key] = {t ? t->width() : 0, b != nullptr && !b->isUnloaded()};
        };
    };
    for (std::string name : {"star", "moon", "sun"})
        TextureLoader::LoadTextureFromBundle(cache + "/b.engine3d", name, record(name));
    TextureLoader::LoadTextureFromBundle(cache + "/junk.engine3d", "star", record("junk"));
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 4; }));
    // The image is 3 x 2, so a width of 3 cannot be mistaken for the 0 that stands for no texture.
    EXPECT_EQ(answers["star"].width, 3);
    EXPECT_TRUE(answers["star"].bundle);
    // No texture of that name (another asset, or none): the open bundle all the same.
    for (std::string name : {"moon", "sun"}) {
        EXPECT_EQ(answers[name].width, 0) << name;
        EXPECT_TRUE(answers[name].bundle) << name;
    }
    EXPECT_EQ(answers["junk"].width, 0);
    EXPECT_FALSE(answers["junk"].bundle);
    EXPECT_TRUE(log.HasError("TextureLoader.LoadFromBundle: no asset bundle in file://" + cache + "/junk.engine3d"));
}

TEST_F(TextureLoaderComponentTest, AHiddenObjectGoneTakesItsWaitingRequestsWithIt) {
    int first = 0, second = 0;
    const std::string address = PngFile("a.png", 2, 2);
    TextureLoader::LoadTextureDirect(address, [&](auto) { ++first; });
    // Destroyed before a frame has run, so the first request is still waiting in the queue and its
    // download has not begun.
    Engine::GameObject::DestroyImmediate(Engine::GameObject::Find("[TextureLoader]"));
    // The queue finds its component gone, makes a new object and empties the list before adding
    // this request.
    TextureLoader::LoadTextureDirect(address, [&](auto) { ++second; });
    ASSERT_NE(Engine::GameObject::Find("[TextureLoader]"), nullptr);  // a new one
    ASSERT_TRUE(FramesUntil([&] { return second > 0; }));
    // Two more frames give a wrongly kept first request time to answer, which the check below
    // would then catch.
    Frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The levels are PNG images of one red each in a packaged resources folder of the test's own.
class MipMapTest : public TextureLoaderComponentTest {
protected:
    void SetUp() override {
        TextureLoaderComponentTest::SetUp();
        // Taken after the base SetUp, so that the path is the one in force for this test.
        folder = Engine::Application::temporaryCachePath() + "/Resources";
    }
    void TearDown() override {
        Engine::Resources::SetFolder("");
        TextureLoaderComponentTest::TearDown();
    }
    // The folder's only images: name → (side, red).
    void Images(const std::map<std::string, std::pair<int, float>>& images) {
        // Removed first, so that images from an earlier call in the same test cannot join the new
        // set as extra levels.
        std::filesystem::remove_all(folder);
        for (const auto& [name, image] : images) {
            // The red share becomes a byte: 0.6 gives 153 and 0.2 gives 51. PNG is lossless, so
            // the same values come back when the pixels are read.
            const auto red = static_cast<uint8_t>(std::lround(image.second * 255));
            Write(folder + "/Textures/" + name + ".png", Png(image.first, image.first, {red, 0, 0, 255}));
        }
        // Set after the files are written, on each call, so the new set is complete when the
        // folder is put to use.
        Engine::Resources::SetFolder(folder);
    }
    std::string folder;
};

TEST_F(MipMapTest, TheHighestIndexIsTheFullSizeLevel) {
    // The sides double from one index to the next, as a mip chain needs, and each image has its
    // own red to show which level it became.
    Images({{"stars0", {64, 0.2f}}, {"stars1", {128, 0.6f}}, {"stars2", {256, 1.0f}}});
    auto t = TextureLoader::LoadMipMapedTexture("Textures/stars");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 256);
    EXPECT_EQ(t->height(), 256);
    EXPECT_EQ(t->format(), Engine::TextureFormat::RGBA32);
    EXPECT_EQ(t->filterMode, Engine::FilterMode::Trilinear);
    EXPECT_TRUE(t->isReadable());
    // Level 0 must show the red of stars2, level 1 that of stars1 and level 2 that of stars0. This
    // also shows that finishing the texture did not replace the copied levels with computed ones.
    EXPECT_NEAR(t->GetPixel(10, 10, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(t->GetPixel(10, 10, 1).r, 0.6f, 0.01f);
    EXPECT_NEAR(t->GetPixel(10, 10, 2).r, 0.2f, 0.01f);
    // The folder keeps none of the images it gave: a changed file is read again.
    EXPECT_FALSE(Engine::Resources::IsLoaded("Textures/stars0"));
}

TEST_F(MipMapTest, WithoutImageZeroOrWithALevelOfTheWrongSizeThereIsNone) {
    // An image with index 1 exists, but the search starts at 0 and ends there.
    Images({{"stars1", {128, 0.6f}}});
    EXPECT_EQ(TextureLoader::LoadMipMapedTexture("Textures/stars"), nullptr);
    EXPECT_TRUE(log.HasError("TextureLoader.LoadMipMapedTexture: no packaged image Textures/stars0"));
    // The texture takes its size from stars1, 128, so level 1 must be 64 wide and stars0 with 100
    // does not fit.
    Images({{"stars0", {100, 0.2f}}, {"stars1", {128, 0.6f}}});
    EXPECT_EQ(TextureLoader::LoadMipMapedTexture("Textures/stars"), nullptr);
    // One image is enough: it becomes level 0 of a 32 x 32 texture, and the chain need not be
    // complete.
    Images({{"stars0", {32, 0.2f}}});
    EXPECT_NE(TextureLoader::LoadMipMapedTexture("Textures/stars"), nullptr);
}

}  // namespace
}  // namespace Tarq
