/*
 * Checks the display helpers against a simulated screen and small scenes: pixel scales, size
 * texts, letter names, texture formats, object lookups, recursive layer and material changes, and
 * components made from templates. The scale tests set size and DPI through one fixture helper,
 * which also drops the cached values that would otherwise carry over from the last screen. The
 * scene tests build object trees and compare addresses, so they prove which object was found and
 * not just its name. TearDown puts back the device and scale state; localization, registry and
 * folder changes are undone by the tests that make them.
 */
#include "framework/UtilsDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Screen.h"
#include "framework/Device.h"
#include "framework/Localization.h"
#include "framework/TestSupport.h"
#include "framework/Utils.h"

using Tarq::UtilsDisplay;

namespace {

class UtilsDisplayTest : public Tarq::Testing::EngineTest {
protected:
    // The resets belong to the change of size and DPI: the rounded scale is cached, so without
    // them a second call in the same test would still be answered for the earlier screen.
    void Screen(int w, int h, float dpi) {
        Engine::Screen::SetSize(w, h);
        Engine::DeviceInfo::SetDpi(dpi);
        Tarq::Device::ResetDPI();
        UtilsDisplay::ResetPixelScale();
    }
    // The scale is reset here as well as in the helper, because its cache outlives the fixture and
    // the next test may not set a screen first.
    void TearDown() override {
        Engine::DeviceInfo::Reset();
        Tarq::Device::ResetForTesting();
        UtilsDisplay::ResetPixelScale();
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(UtilsDisplayTest, PixelScalesOfKnownScreens) {
    struct Case {
        int w, h;
        float dpi, small, big, rounded0, rounded1;
    };
    // small and big are the unrounded scales. Index 0 rounds the lesser of them, and in these rows
    // index 1 fits the greater. Row three shows them part: 2.339 is nearer to 2 (ratio 1.17) than
    // to 3 (ratio 1.28), while 2.961 gives 3. A DPI of 0 is accepted and gives 1 and 1.5.
    const Case cases[] = {
        {1080, 1920, 420, 2.738f, 2.845f, 3, 3},
        {1920, 1080, 420, 2.738f, 2.845f, 3, 3},  // the shorter side counts
        {1600, 2560, 320, 2.339f, 2.961f, 2, 3},
        {1080, 1920, 0, 1.0f, 1.5f, 1, 1.5f},
        {480, 800, 120, 0.838f, 0.988f, 1, 1},  // below 1 gives 1
    };
    for (const auto& c : cases) {
        Screen(c.w, c.h, c.dpi);
        EXPECT_NEAR(UtilsDisplay::DeviceSmallScale(), c.small, 1e-3) << c.w << "x" << c.h << "@" << c.dpi;
        EXPECT_NEAR(UtilsDisplay::DeviceBigScale(), c.big, 1e-3);
        EXPECT_NEAR(UtilsDisplay::NotRoundedPixelScale(0), std::min(c.small, c.big), 1e-3);
        EXPECT_EQ(UtilsDisplay::PixelScale(0), c.rounded0);
        EXPECT_EQ(UtilsDisplay::PixelScale(1), c.rounded1);
    }
    // The last row rounds both scales to 1, and those are the values looked for in the log.
    EXPECT_TRUE(log.HasInfo("roundedPixelScale(0):1"));
    EXPECT_TRUE(log.HasInfo("roundedPixelScale(1):1"));
}

TEST_F(UtilsDisplayTest, RoundingPicksTheNearestRatioAndTiesKeepTheSmaller) {
    // Between 2 and 3 the ratios meet at sqrt(6) = 2.449...: 2.43 and 2.47 fall either side.
    for (auto [dpi, expected] : {std::pair{370.0f, 2.0f}, std::pair{377.0f, 3.0f}}) {
        // Nearness is a ratio, not a difference. For 2.43, 2.43 / 2 = 1.215 is less than 3 / 2.43
        // = 1.235, so 2 wins; for 2.47, 2.47 / 2 = 1.235 is more than 3 / 2.47 = 1.215, so 3 wins.
        // Ordinary rounding would send both to 2.
        Screen(1000, 1000, dpi);
        float s = UtilsDisplay::NotRoundedPixelScale(0);
        EXPECT_EQ(UtilsDisplay::RoundPixelScale(0), expected) << s;
    }
    // The caches hold until reset.
    Screen(1080, 1920, 420);
    EXPECT_EQ(UtilsDisplay::PixelScale(0), 3);
    // Resetting the device's DPI alone leaves the old 3 in place; the new DPI counts once the
    // scale's own cache is dropped too.
    Engine::DeviceInfo::SetDpi(0);
    Tarq::Device::ResetDPI();
    EXPECT_EQ(UtilsDisplay::PixelScale(0), 3);
    UtilsDisplay::ResetPixelScale();
    EXPECT_EQ(UtilsDisplay::PixelScale(0), 1);
}

TEST_F(UtilsDisplayTest, SizeStrings) {
    struct Case {
        int64_t size;
        const char* text;
    };
    // A unit is left only when the value is above 1024, so 1024 stays in b and 1025 moves to kb.
    // Negative sizes read as zero. tb is the last unit, so 5 << 50 becomes 5 * 1024 = 5120 tb
    // instead of moving on. One decimal is kept: 1126 / 1024 = 1.0996 gives 1.1.
    const Case cases[] = {{-5, "0.0 b"},          {0, "0.0 b"},          {1024, "1024.0 b"},
                          {1025, "1.0 kb"},       {1536, "1.5 kb"},      {1048576, "1024.0 kb"},
                          {2097152, "2.0 mb"},    {1610612736, "1.5 gb"}, {3298534883328, "3.0 tb"},
                          {int64_t(5) << 50, "5120.0 tb"}, {1126, "1.1 kb"}};
    for (const auto& c : cases) EXPECT_EQ(UtilsDisplay::GetSizeString(c.size), c.text) << c.size;
}

TEST_F(UtilsDisplayTest, GreekLettersAndSuperscripts) {
    // With no table the English names come back as they are.
    Tarq::Localization::SetSupportedLanguagesHolder([] { return std::optional<std::vector<std::string>>({"en"}); });
    // The letter and the superscript digit are two bytes each in UTF-8, and both are replaced in
    // one pass while the rest of the text stays.
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript("\xCE\xB1\xC2\xB9 Centauri"), "Alpha1 Centauri");
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript("\xCF\x89 Cen"), "Omega Cen");
    // The final sigma has no entry.
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript("\xCF\x82x"), "\xCF\x82x");
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript("A\xC2\xB2 B"), "A2 B");
    // This superscript takes three bytes where the one above takes two, so the replacement cannot
    // assume one fixed length.
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript("x\xE2\x81\xB9"), "x9");
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript(""), "");
    EXPECT_EQ(UtilsDisplay::LocalizeGreekAndSuperscript("Vega"), "Vega");
    // The fixture's TearDown does not touch Localization, so the test drops the holder it set.
    Tarq::Localization::ResetForTesting();
}

TEST_F(UtilsDisplayTest, RenderTextureFormatsByTheirChannels) {
    // The count and the active texture are compared afterwards because a query must leave no
    // trace: a probe texture that was not released, or was left active, would show up here.
    int before = Engine::RenderTexture::TemporaryCount();
    EXPECT_TRUE(UtilsDisplay::SupportsRenderTextureFormat(Engine::RenderTextureFormat::ARGB32));
    EXPECT_TRUE(UtilsDisplay::SupportsRenderTextureFormat(Engine::RenderTextureFormat::RGHalf));
    EXPECT_TRUE(UtilsDisplay::SupportsRenderTextureFormat(Engine::RenderTextureFormat::RGB565));
    EXPECT_FALSE(UtilsDisplay::SupportsRenderTextureFormat(Engine::RenderTextureFormat::Depth));
    EXPECT_EQ(Engine::RenderTexture::TemporaryCount(), before);
    EXPECT_EQ(Engine::RenderTexture::active(), nullptr);
}

TEST_F(UtilsDisplayTest, SceneTreeLookups) {
    auto& root = Engine::GameObject::Create("Root");
    auto& panel = Engine::GameObject::Create("Panel", &root);
    auto& deep = Engine::GameObject::Create("Button", &panel);
    Engine::GameObject::Create("Label", &root);
    // The button sits two levels down, so looking at direct children alone would miss it. The
    // lookup is case-sensitive, and a null root gives null.
    EXPECT_EQ(UtilsDisplay::FindChildRecursively(&root, "Button"), &deep);
    EXPECT_EQ(UtilsDisplay::FindChildRecursively(&root, "button"), nullptr);
    EXPECT_EQ(UtilsDisplay::FindChildRecursively(nullptr, "Button"), nullptr);
    EXPECT_EQ(UtilsDisplay::GetSceneObjectPath(deep), "/Root/Panel/Button");
    EXPECT_EQ(UtilsDisplay::GetSceneObjectPath(root), "/Root");
}

TEST_F(UtilsDisplayTest, LayersAndMaterialsOfAWholeHierarchy) {
    auto& root = Engine::GameObject::Create("Body");
    auto& globe = Engine::GameObject::Create("Globe", &root);
    auto& clouds = Engine::GameObject::Create("Clouds", &globe);
    clouds.SetActive(false);  // inactive objects count too
    UtilsDisplay::SetLayerRecursively(&root, 9);
    EXPECT_EQ(root.layer(), 9);
    EXPECT_EQ(clouds.layer(), 9);
    UtilsDisplay::SetLayerRecursively(nullptr, 3);  // nothing happens

    Engine::Material shared(Engine::Shader::Find("Unlit/Color")), second(Engine::Shader::Find("Unlit/Color"));
    auto& globeRenderer = globe.AddComponent<Engine::MeshRenderer>();
    // The empty slot in the middle has to be passed over, since the action takes a Material
    // reference and cannot be handed a null.
    globeRenderer.SetSharedMaterials({&shared, nullptr, &second});
    auto& cloudRenderer = clouds.AddComponent<Engine::MeshRenderer>();
    cloudRenderer.SetSharedMaterial(&shared);
    int calls = 0;
    // This variant edits the shared materials in place, and the action runs once per slot, not
    // once per material. An action passed here must therefore bear being repeated on the same
    // material.
    UtilsDisplay::UpdateSharedMaterialRecursively(&root, [&](Engine::Material& m) {
        m.SetFloat("_StencilInteriorComp", 3);
        ++calls;
    });
    EXPECT_EQ(calls, 3);  // the shared material twice (two renderers), the second once
    EXPECT_EQ(shared.GetFloat("_StencilInteriorComp"), 3);
    EXPECT_EQ(second.GetFloat("_StencilInteriorComp"), 3);
    // Own copies: the shared materials stay as they were.
    UtilsDisplay::UpdateMaterialRecursively(&root, [](Engine::Material& m) { m.SetColor("_Color", Engine::Color(1, 0, 0, 1)); });
    EXPECT_EQ(shared.color(), Engine::Color::white());
    // Asserted rather than expected: if the renderer still held the shared material, the checks
    // below would examine the wrong object.
    ASSERT_NE(globeRenderer.sharedMaterial(), &shared);
    EXPECT_TRUE(globeRenderer.OwnsMaterial(globeRenderer.sharedMaterial()));
    EXPECT_EQ(globeRenderer.sharedMaterial()->color(), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(globeRenderer.sharedMaterial()->GetFloat("_StencilInteriorComp"), 3);  // the copy keeps the values
    EXPECT_EQ(cloudRenderer.sharedMaterial()->color(), Engine::Color(1, 0, 0, 1));
    UtilsDisplay::UpdateSharedMaterialRecursively(&root, nullptr);  // no action: nothing
}

namespace {

// Carries no data; it gives the template test a component type of its own to ask for.
struct Marker : Engine::Component {};

}  // namespace

TEST_F(UtilsDisplayTest, ComponentsFromObjectTemplates) {
    // The path serves to name the template in error texts. The builder hangs its object under the
    // parent it is given and returns it.
    Tarq::ObjectTemplate panel{"Prefabs/Panel", [](Engine::GameObject& parent) {
                                   auto& o = Engine::GameObject::Create("Panel", &parent);
                                   o.AddComponent<Marker>();
                                   return &o;
                               }};
    // The builder gives its object a parent, yet the result must have none: without a host, the
    // object is detached after it is built, and the parent used for building must not stay in the
    // scene.
    Marker* made = UtilsDisplay::CreateComponent<Marker>(&panel);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().parent(), nullptr);  // a root of its own
    EXPECT_EQ(Engine::GameObject::Find("[template]"), nullptr);
    auto& host = Engine::GameObject::Create("Host");
    Marker* under = UtilsDisplay::CreateComponent<Marker>(&panel, &host);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->gameObject().parent(), &host);
    // A type the template lacks gives null and a logged error, so callers have to test the result
    // before they use it.
    EXPECT_EQ(UtilsDisplay::CreateComponent<Engine::Camera>(&panel), nullptr);
    EXPECT_TRUE(log.HasError("CreateComponent: template Prefabs/Panel has no component of the type asked for"));
    // By the path of a template in the packaged resources folder.
    const std::string resources = Tarq::Testing::ScratchFolder("packaged-templates");
    Engine::Resources::SetFolder(resources);
    // The same name is asked for before and after the file exists, so a remembered miss would make
    // the later lookup fail.
    EXPECT_EQ(UtilsDisplay::CreateComponent<Marker>("Prefabs/Panel"), nullptr);
    EXPECT_TRUE(log.HasError("CreateComponent: no template named Prefabs/Panel"));
    // The packaged JSON names its components by text, so the type must be registered under that
    // name before the template is loaded.
    Engine::ComponentRegistry::Register<Marker>("Marker");
    std::filesystem::create_directories(resources + "/Prefabs");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read.
    std::ofstream(resources + "/Prefabs/Panel.template") << R"({"components": [{"component": "Marker"}]})";
    Marker* packaged = UtilsDisplay::CreateComponent<Marker>("Prefabs/Panel", &host);
    ASSERT_NE(packaged, nullptr);
    // The JSON gives no object name; it comes from the last part of the template's path.
    EXPECT_EQ(packaged->gameObject().name(), "Panel");
    EXPECT_EQ(packaged->gameObject().parent(), &host);
    // The registry and the resources folder outlive the test, so both changes are undone here.
    Engine::ComponentRegistry::Unregister("Marker");
    Engine::Resources::SetFolder("");
}
