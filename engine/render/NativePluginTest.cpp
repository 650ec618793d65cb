/*
 * Drives the plugin interface end to end with a real test library: loading it, queueing its render
 * event, drawing a frame and comparing the texture's bytes. Each copy goes through prepare,
 * IssuePluginEvent and a drawn frame in that order, after which lastResult gives the code for that
 * event id. The last test covers library lookup by name and the reports for missing libraries and
 * symbols.
 */
#include "engine/render/NativePlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/testing/AssetFixtures.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/GL.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"

using namespace Engine;

namespace {

// The test plugin's own functions (render/testdata/PixelCopyPlugin.cpp).
struct PixelPlugin {
    // Members are initialised in the order declared, so library must stay first: the others look
    // up their functions through it.
    std::shared_ptr<NativeLibrary> library = NativePlugin::Load(ZANDREL_TEST_PLUGIN);
    uint32_t (*version)() = library->Function<uint32_t()>("EngineInterfaceVersion");
    void (*prepare)(int32_t, void*, int32_t, int32_t, int32_t, const uint8_t*, uint64_t) =
        library->Function<void(int32_t, void*, int32_t, int32_t, int32_t, const uint8_t*, uint64_t)>("PreparePixels");
    void* renderEvent = library->Function<void*()>("GetRenderEventFunc")();
    int32_t (*lastResult)(int32_t) = library->Function<int32_t(int32_t)>("LastResult");
    int32_t (*copyNow)(void*, int32_t, int32_t, int32_t, const uint8_t*, uint64_t) =
        library->Function<int32_t(void*, int32_t, int32_t, int32_t, const uint8_t*, uint64_t)>("CopyNow");
};

// Decoded pixels as a decoder would hand them: RGB, each pixel a colour of its own.
std::vector<uint8_t> Rgb(int width, int height) {
    // Pixel i is (10 * i, 200 - i, 0 or 255), so pixel 1 is (10, 199, 255). The red value fits a
    // byte up to 26 pixels; beyond that it wraps.
    std::vector<uint8_t> p;
    for (int i = 0; i < width * height; ++i)
        p.insert(p.end(), {static_cast<uint8_t>(10 * i), static_cast<uint8_t>(200 - i), static_cast<uint8_t>(i % 2 * 255)});
    return p;
}

class NativePluginTest : public ::testing::Test {
protected:
    // The frame loop is shared by the whole process, so it is reset on both sides of each test.
    // The fixture itself is built anew for each test, and errors with it.
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }
    Testing::ErrorLines errors;
};

}  // namespace

// One texture goes through a good copy, five refused ones, a copy outside an event and a stale
// handle. The order matters, as the refused cases check that the pixels of the good copy are still
// there.
TEST_F(NativePluginTest, ARenderEventCopiesPixelsOfTheRightSizeAndRefusesAWrongOne) {
    PixelPlugin plugin;
    ASSERT_NE(plugin.library, nullptr);
    ASSERT_NE(plugin.renderEvent, nullptr);
    EXPECT_EQ(plugin.version(), uint32_t(ZANDREL_PLUGIN_INTERFACE_VERSION));  // handed the interface on load
    EXPECT_EQ(NativePlugin::Load(ZANDREL_TEST_PLUGIN), plugin.library);       // loaded once

    Texture2D texture(4, 3, TextureFormat::RGB24);
    const int id = texture.GetInstanceID();
    EXPECT_EQ(NativePlugin::TextureOf(texture.GetNativeTexturePtr()), &texture);
    const std::vector<uint8_t> right = Rgb(4, 3);
    plugin.prepare(id, texture.GetNativeTexturePtr(), 4, 3, static_cast<int32_t>(TextureFormat::RGB24), right.data(),
                   right.size());
    GL::IssuePluginEvent(plugin.renderEvent, id);
    // Nothing happens until the render thread runs the event: at the frame's drawing.
    EXPECT_EQ(plugin.lastResult(id), 1);
    // The texture starts as 36 zero bytes, so the later match with right can only come from the
    // event.
    EXPECT_EQ(texture.GetRawTextureData(), std::vector<uint8_t>(right.size(), 0));
    RenderPipeline::RenderFrame();
    EXPECT_EQ(plugin.lastResult(id), ZANDREL_COPY_OK);
    EXPECT_EQ(texture.GetRawTextureData(), right);
    // Pixel (1, 0) is the second one in the data, whose red is 10 * 1.
    EXPECT_EQ(Color32::From(texture.GetPixel(1, 0)).r, 10);

    // Wrong sizes, format and length: refused before any byte is copied.
    struct Case {
        // In the first three cases the length fits the stated shape (3 * 3 * 3 = 27, 4 * 4 * 3 =
        // 48, 4 * 3 = 12), so only size or format is wrong. The last two keep the right shape and
        // miss its 36 bytes by one on either side.
        int width, height;
        TextureFormat format;
        size_t length;
        int32_t code;
    } cases[] = {
        {3, 3, TextureFormat::RGB24, 27, ZANDREL_COPY_WRONG_SIZE},
        {4, 4, TextureFormat::RGB24, 48, ZANDREL_COPY_WRONG_SIZE},
        {4, 3, TextureFormat::R8, 12, ZANDREL_COPY_WRONG_SIZE},
        {4, 3, TextureFormat::RGB24, 35, ZANDREL_COPY_WRONG_LENGTH},
        {4, 3, TextureFormat::RGB24, 37, ZANDREL_COPY_WRONG_LENGTH},
    };
    // 64 bytes cover the longest case, 48, and 0xEE occurs nowhere in right, so even one copied
    // byte would show.
    const std::vector<uint8_t> big(64, 0xEE);
    for (const auto& c : cases) {
        plugin.prepare(id, texture.GetNativeTexturePtr(), c.width, c.height, static_cast<int32_t>(c.format), big.data(),
                       c.length);
        GL::IssuePluginEvent(plugin.renderEvent, id);
        RenderPipeline::RenderFrame();
        EXPECT_EQ(plugin.lastResult(id), c.code) << c.width << " x " << c.height << ", " << c.length << " bytes";
        EXPECT_EQ(texture.GetRawTextureData(), right);
    }
    // One line for each case, counted before the refusals below add their own.
    EXPECT_EQ(errors.Count("Plugin texture copy refused"), 5);

    // Outside a render event, and for a texture that is gone, nothing is copied.
    EXPECT_EQ(plugin.copyNow(texture.GetNativeTexturePtr(), 4, 3, 2, right.data(), right.size()),
              ZANDREL_COPY_NOT_IN_RENDER_EVENT);
    // The inner scope destroys the texture, leaving a handle whose table entry is gone.
    void* stale = nullptr;
    {
        Texture2D gone(4, 3, TextureFormat::RGB24);
        stale = gone.GetNativeTexturePtr();
    }
    EXPECT_EQ(NativePlugin::TextureOf(stale), nullptr);
    // The event id is still that of the live texture; only the handle is stale, so the refusal
    // must come from the handle lookup.
    plugin.prepare(id, stale, 4, 3, static_cast<int32_t>(TextureFormat::RGB24), right.data(), right.size());
    GL::IssuePluginEvent(plugin.renderEvent, id);
    RenderPipeline::RenderFrame();
    EXPECT_EQ(plugin.lastResult(id), ZANDREL_COPY_NO_TEXTURE);
}

// Here the installed pipeline draws as part of FrameLoop::Step, where the test above calls
// RenderFrame itself.
TEST_F(NativePluginTest, TheFrameLoopsDrawingRunsTheEvents) {
    PixelPlugin plugin;
    ASSERT_NE(plugin.library, nullptr);
    Texture2D texture(2, 1, TextureFormat::RGB24);
    const int id = texture.GetInstanceID();
    // Two RGB24 pixels, the 6 bytes that a 2 x 1 level holds.
    const std::vector<uint8_t> first = {1, 2, 3, 4, 5, 6};
    plugin.prepare(id, texture.GetNativeTexturePtr(), 2, 1, static_cast<int32_t>(TextureFormat::RGB24), first.data(),
                   first.size());
    GL::IssuePluginEvent(plugin.renderEvent, id);
    RenderPipeline::Install();
    FrameLoop::Step(0.02);  // the frame loop's drawing runs them
    RenderPipeline::Uninstall();
    EXPECT_EQ(texture.GetRawTextureData(), first);
    // The cast picks the void* overload; a bare nullptr would fit both overloads and not compile.
    GL::IssuePluginEvent(static_cast<void*>(nullptr), id);
    EXPECT_EQ(errors.Count("GL.IssuePluginEvent: no event function"), 1);
}

TEST_F(NativePluginTest, LibrariesAreFoundByNameOnThePluginPathAndMissingOnesAreSaid) {
    const std::filesystem::path plugin(ZANDREL_TEST_PLUGIN);
    const std::string folder = Testing::Scratch("plugin-path");
    // The copy has a file name of its own, so finding it shows that the bare name gained the lib
    // prefix and .so ending.
    std::filesystem::copy_file(plugin, folder + "/libPixelsByName.so");
    // The first folder does not exist, so the search must go on to the second.
    setenv("ZANDREL_PLUGIN_PATH", ("/nonexistent:" + folder).c_str(), 1);
    auto byName = NativePlugin::Load("PixelsByName");
    // Unset before the assertion, which would leave the test on failure with the variable still
    // set.
    unsetenv("ZANDREL_PLUGIN_PATH");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->path(), folder + "/libPixelsByName.so");
    EXPECT_NE(byName->Function<uint32_t()>("EngineInterfaceVersion"), nullptr);

    std::string error;
    EXPECT_EQ(NativePlugin::Load("ZARezoredEvorivMissing", &error), nullptr);
    // rfind with position 0 can match only at the start, so this tests how the message begins.
    EXPECT_EQ(error.rfind("no native library ZARezoredEvorivMissing", 0), 0u) << error;
    EXPECT_EQ(byName->Symbol("__createImageLoader"), nullptr);
    EXPECT_EQ(byName->Symbol("__createImageLoader"), nullptr);
    EXPECT_EQ(errors.Count("has no entry point __createImageLoader"), 1);  // looked up and said once
}
