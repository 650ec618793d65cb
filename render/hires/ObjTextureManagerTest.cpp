/*
 * Drives the tile image queue with real JPEG files written to a scratch folder and fake tiles that
 * record what they are handed. Loads finish over later frames, so each test starts requests, pumps
 * frames until an image arrives or the queue is idle, and then checks who received what. The cases
 * cover pixel layout, duplicate requests, tiles removed while waiting or in flight, unreadable
 * files and destruction during a load.
 */
#include "render/hires/ObjTextureManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/ImageConversion.h"
#include "engine/render/RenderPipeline.h"
#include "framework/TestSupport.h"

namespace Tarq::Sky::HiRes {
namespace {

// A tile as the queue sees it: one path per texture type, taking images while it still shows it.
struct FakeTile : ObjTextureManager::Receiver {
    std::string path;
    bool showing = true;
    TexturePtr texture;
    ObjTextureManager::FreeTextureDelegate freeDelegate;
    int received = 0;
    std::string GetTexturePath(int) const override { return path; }
    bool SetLoadedTextureIfNeeded(const std::string& p, int, TexturePtr t,
                                  ObjTextureManager::FreeTextureDelegate f) override {
        // Declining, as a removed tile does, makes the manager free the image and drop the path's
        // registration.
        if (!showing || p != path) return false;
        texture = std::move(t);
        freeDelegate = std::move(f);
        ++received;
        return true;
    }
};

class ObjTextureManagerTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("ZANDREL_PLUGIN_PATH", ZANDREL_PLUGIN_DIR, 1);
        Engine::RenderPipeline::Install();
        manager = std::make_unique<ObjTextureManager>();
        // The folder carries the test's name, so tests do not pick up each other's files.
        dir = Testing::ScratchFolder("tiles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override {
        // The manager goes first, while the render pipeline is still installed.
        manager.reset();
        Engine::RenderPipeline::Uninstall();
        EngineTest::TearDown();
    }
    // A JPEG whose left half is red and right half blue (rows bottom up), or grey when channels = 1.
    std::string Jpeg(const std::string& name, int width, int height, int channels = 3) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (channels == 1) {
                    // As fractions of 255 these are about 0.16 and 0.86, on either side of the 0.3
                    // and 0.7 limits checked for the grey image.
                    pixels.push_back(y < height / 2 ? 40 : 220);  // dark bottom, light top
                } else if (x < width / 2) {
                    pixels.insert(pixels.end(), {230, 20, 20});
                } else {
                    pixels.insert(pixels.end(), {20, 20, 230});
                }
            }
        return Write(name, Engine::ImageConversion::EncodeJpeg(width, height, channels, pixels, 95));
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir + "/" + name;
        // Names may contain subfolders, such as xp/_MainTex, which have to exist before the stream
        // can create the file.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The count is a lower bound, so this alone does not show that an image came only once.
    bool Delivered(const FakeTile& tile, int count = 1) {
        return FramesUntil([&] { return tile.received >= count; });
    }
    // True once the last callback has run: until then the path in flight is both the current path
    // and the queue's front.
    bool Idle() {
        return FramesUntil([&] { return !manager->currentPath() && manager->queue().empty(); });
    }
    std::string dir;
    std::unique_ptr<ObjTextureManager> manager;
};

TEST_F(ObjTextureManagerTest, ATileGetsItsDecodedImageInTheTexturesLayout) {
    FakeTile colour, grey;
    colour.path = Jpeg("xp/_MainTex/1_0_1.jpeg", 16, 8);
    grey.path = Jpeg("xp/_BumpTex/1_0_1.jpeg", 8, 8, 1);
    manager->Load(colour, 0);
    manager->Load(grey, 1);
    ASSERT_TRUE(Delivered(colour));
    ASSERT_TRUE(Delivered(grey));
    ASSERT_EQ(colour.texture->width(), 16);
    EXPECT_EQ(colour.texture->format(), Engine::TextureFormat::RGB24);
    EXPECT_EQ(colour.texture->mipmapCount(), 1);
    // With 16 columns the colours meet at column 8. Columns 2 and 13 are well clear of it, so JPEG
    // blending at the seam does not disturb the samples: 230 reads as about 0.9 and 20 as about
    // 0.08.
    const Engine::Color left = colour.texture->GetPixel(2, 4), right = colour.texture->GetPixel(13, 4);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_LT(left.b, 0.2f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_LT(right.r, 0.2f);
    EXPECT_EQ(grey.texture->format(), Engine::TextureFormat::Alpha8);
    // Bottom rows first, as the texture holds them.
    EXPECT_LT(grey.texture->GetPixel(4, 1).a, 0.3f);
    EXPECT_GT(grey.texture->GetPixel(4, 6).a, 0.7f);
    EXPECT_TRUE(Idle());
}

TEST_F(ObjTextureManagerTest, TwoRequestsForOnePathDecodeItOnce) {
    FakeTile tile;
    tile.path = Jpeg("a.jpeg", 8, 8);
    manager->Load(tile, 0);
    // The path is already registered, so this call only sets the owner again and the queue keeps
    // its single entry.
    manager->Load(tile, 0);
    EXPECT_EQ(manager->queue().size(), 1u);
    ASSERT_TRUE(Delivered(tile));
    // Delivered returns at the first image; the extra frames give a second one time to show up
    // before the count is checked.
    Frames(5);
    EXPECT_EQ(tile.received, 1);
}

TEST_F(ObjTextureManagerTest, ARemovedTileWaitingInTheQueueLosesItsRequest) {
    FakeTile first, second;
    first.path = Jpeg("first.jpeg", 8, 8);
    second.path = Jpeg("second.jpeg", 8, 8);
    manager->Load(first, 0);
    manager->Load(second, 0);
    // The first tile's load has already begun, so the second is still waiting and loses both its
    // registration and its queue entry. The one entry left is the first tile's, which stays queued
    // while in flight.
    manager->Skip(second, 0);
    EXPECT_FALSE(manager->IsRegistered(second.path));
    EXPECT_EQ(manager->queue().size(), 1u);
    ASSERT_TRUE(Delivered(first));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(second.received, 0);
}

TEST_F(ObjTextureManagerTest, ATileRemovedInFlightFreesTheLateImageAndANewTileThereGetsIt) {
    FakeTile removed;
    removed.path = Jpeg("xp/_MainTex/2_1_3.jpeg", 8, 8);
    manager->Load(removed, 0);
    // Removed while decoding: the request stays in flight.
    removed.showing = false;
    // Load on an empty queue starts at once, so this path is the current one and Skip leaves it
    // alone. The tile's refusal, set just above, is what gets the image freed.
    manager->Skip(removed, 0);
    EXPECT_TRUE(manager->currentPath().has_value());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(removed.received, 0);  // declined, and freed
    EXPECT_FALSE(manager->IsRegistered(removed.path));

    FakeTile later;
    later.path = removed.path;
    // This only works because the declined image unregistered the path. Had the entry remained,
    // Load would merely have changed its owner and no image would come.
    manager->Load(later, 0);
    ASSERT_TRUE(Delivered(later));
    EXPECT_EQ(later.texture->width(), 8);
}

TEST_F(ObjTextureManagerTest, ATileMadeThereWhileTheImageIsInFlightTakesIt) {
    FakeTile removed, replacement;
    removed.path = replacement.path = Jpeg("b.jpeg", 8, 8);
    manager->Load(removed, 0);
    removed.showing = false;
    manager->Skip(removed, 0);
    // The skipped request is still registered, so its owner becomes the replacement without a new
    // queue entry, and the running load delivers to it.
    manager->Load(replacement, 0);
    ASSERT_TRUE(Delivered(replacement));
    EXPECT_EQ(removed.received, 0);
}

TEST_F(ObjTextureManagerTest, ABrokenOrMissingFileGivesThePlaceholderAndTheQueueMovesOn) {
    FakeTile truncated, missing, garbage, good;
    const std::string whole = Jpeg("whole.jpeg", 64, 64);
    std::ifstream in(whole, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Half of a valid JPEG: the header is intact but the image data breaks off.
    bytes.resize(bytes.size() / 2);
    truncated.path = Write("truncated.jpeg", bytes);
    missing.path = dir + "/none.jpeg";
    garbage.path = Write("garbage.jpeg", std::vector<uint8_t>(300, 0x5A));
    good.path = whole;
    for (FakeTile* t : {&truncated, &missing, &garbage, &good}) manager->Load(*t, 0);
    // The queue is serial and the good file was requested last, so its arrival means the three
    // before it have completed.
    ASSERT_TRUE(Delivered(good));
    for (FakeTile* t : {&truncated, &missing, &garbage}) {
        ASSERT_EQ(t->received, 1) << t->path;
        // The placeholder is 4 pixels wide and mid-grey, while the source of the truncated file
        // was 64 wide, so the width tells them apart.
        EXPECT_EQ(t->texture->width(), 4) << t->path;
        EXPECT_NEAR(t->texture->GetPixel(1, 1).g, 0.5f, 0.02f) << t->path;
    }
    EXPECT_EQ(good.texture->width(), 64);
}

TEST_F(ObjTextureManagerTest, BackslashesReachTheDecoderAsSlashes) {
    FakeTile tile;
    const std::string path = Jpeg("zm/_MainTex/0_0_0.jpeg", 16, 8);
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    windows[0] = '/';  // the root stays a root
    // Guards the test itself: without a backslash in the path, the load would succeed without any
    // conversion.
    ASSERT_NE(windows.find('\\'), std::string::npos);
    tile.path = windows;
    manager->Load(tile, 0);
    ASSERT_TRUE(Delivered(tile));
    EXPECT_EQ(tile.texture->width(), 16);  // the file itself, not the placeholder
}

TEST_F(ObjTextureManagerTest, CallbacksOfADestroyedLoaderDoNothing) {
    FakeTile tile;
    tile.path = Jpeg("c.jpeg", 8, 8);
    manager->Load(tile, 0);
    // The load has started but no frame has been pumped since, so the loader goes away with the
    // request outstanding. TearDown destroys the manager again, which is harmless because the
    // loader pointer is already null.
    manager->Destroy();
    // Gives a late callback ten frames in which it could wrongly reach the tile.
    Frames(10);
    EXPECT_EQ(tile.received, 0);
}

}  // namespace
}  // namespace Tarq::Sky::HiRes
