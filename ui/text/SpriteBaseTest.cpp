/*
 * Checks sprite controls through the meshes, UV values and rendered pixels they produce. Tests in
 * the plain fixture place a control, run layout frames and read its fields, while the derived
 * picture fixture also renders the screen and samples colours, so it needs a graphics device.
 * Sizes and borders are given in points and multiplied by the forced scale, whereas centres and
 * sampled positions are in pixels from the middle of the screen. A change made by a test is
 * visible in the mesh or UVs after a following frame, so the order is set up, frame, then check.
 */
#include "ui/text/SpriteBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"
#include "engine/render/testing/Pictures.h"
#include "ui/core/UiTestSupport.h"
#include "ui/text/CroppedSprite.h"

namespace Tarq::Interface {
namespace {

namespace fs = std::filesystem;

class SpriteTest : public Testing::UiTest {
protected:
    // The variants test points resources at its own folder. The reset sits here and not in that
    // test because TearDown also runs after a failed ASSERT has left the test body early.
    void TearDown() override {
        Engine::Resources::SetFolder("");
        UiTest::TearDown();
    }
    // The centre is in pixels from the middle of the screen and the size is in points. With size
    // 100 x 40 at scale 2 the control covers 200 x 80 pixels.
    template <typename T>
    T& MakeSprite(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size, float scale = 1) {
        auto& node = Engine::GameObject::Create(name, &root->gameObject());
        node.SetLayer(Engine::LayerMask::NameToLayer("UI"));
        T& s = node.template AddComponent<T>();
        s.forcedScale = scale;
        // Place in points: the root lays out at pixel scale 1.
        Place(s, centre / scale, size);
        // The lower left corner is worked out in pixels from the screen's corner and then divided
        // back into points. For centre 0, width 100 and scale 2 this gives (0 - 100 + ScreenWidth
        // / 2) / 2.
        s.BorderMin = (centre - size * scale / 2 + Engine::Vector2(ScreenWidth / 2.0f, ScreenHeight / 2.0f)) / scale;
        return s;
    }
    static std::shared_ptr<Engine::Material> Interface(const std::string& name) {
        return Engine::Resources::Load<Engine::Material>(std::string("Materials/Interface/") + name);
    }
};

struct VariantCase {
    std::vector<float> present;
    float pixelScale;
    float expected;  // 0: none
};

// Variants "v<row>@s" are written as small pictures into a resources folder of the test's own.
TEST_F(SpriteTest, TakesTheSmallestVariantAtOrAboveThePixelScaleBelowTwiceIt) {
    // Three outcomes are covered. For {1, 3} at 2, the 3 wins because it is at least 2 and below
    // 4. For {1, 1.5} at 3 nothing lies from 3 up to 6, so the largest smaller one, 1.5, is taken.
    // For {4} at 2 the only variant is not below twice the scale and there is none smaller to fall
    // back on, so nothing is found. The upper bound is exclusive: {2} at 1 also finds nothing.
    const VariantCase cases[] = {
        {{1, 3}, 2, 3},       {{1}, 2, 1},           {{4}, 2, 0},          {{1.5f}, 1.5f, 1.5f},
        {{1, 1.5f, 2, 3, 4}, 1, 1}, {{1, 1.5f, 2, 3, 4}, 1.5f, 1.5f}, {{1, 1.5f, 2, 3, 4}, 2, 2},
        {{1, 1.5f, 2, 3, 4}, 3, 3}, {{1, 2}, 1.5f, 2}, {{1, 4}, 3, 4},      {{1.5f}, 1, 1.5f},
        {{2}, 1, 0},          {{1, 1.5f}, 3, 1.5f}, {{3}, 1.5f, 0},
    };
    const fs::path folder = fs::path(std::getenv("ZANDREL_TEST_TMP")) / "sprite-variants";
    // Pictures left by an earlier run would count as extra variants and change which one is
    // chosen.
    fs::remove_all(folder);
    // The 16 bytes are 2 x 2 pixels of 4 channels. One picture serves for every variant, since
    // only the name and the reported scale are compared.
    const auto png = Engine::ImageConversion::EncodePng(2, 2, 4, std::vector<uint8_t>(16, 255));
    for (size_t row = 0; row < std::size(cases); ++row)
        for (float s : cases[row].present) {
            fs::create_directories(folder / "Textures/Interface");
            std::ofstream(folder / "Textures/Interface" /
                              ("v" + std::to_string(row) + "@" + SpriteBase::ScaleSuffix(s) + ".png"),
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    Engine::Resources::SetFolder(folder.string());
    for (size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE(row);
        // No variant has the scale -1, so the comparison below also proves that the call wrote its
        // output argument.
        float scale = -1;
        auto found = SpriteBase::AppropriateResource<Engine::Texture>("v" + std::to_string(row), "Textures/Interface",
                                                                     cases[row].pixelScale, scale);
        if (cases[row].expected == 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_FLOAT_EQ(scale, cases[row].expected);
            EXPECT_EQ(found->name, "Textures/Interface/v" + std::to_string(row) + "@" + SpriteBase::ScaleSuffix(scale));
        }
    }
}

// Frame@1 at pixel scale 2 leads to Frame@2, while at scale 1 the very same object comes back. A
// texture whose name carries no scale suffix is also returned as it is, even at scale 2.
TEST_F(SpriteTest, AnAssetNamedAtOneIsReplacedByItsVariantForThePixelScale) {
    auto design = Engine::Resources::Load<Engine::Texture>("Textures/Interface/Frame@1");
    ASSERT_NE(design, nullptr);
    float scale = 1;
    auto big = SpriteBase::AppropriateInterfaceTexture(design, 2, scale);
    EXPECT_EQ(big->name, "Textures/Interface/Frame@2");
    EXPECT_FLOAT_EQ(scale, 2);
    EXPECT_EQ(big->width(), 64);
    scale = 1;
    EXPECT_EQ(SpriteBase::AppropriateInterfaceTexture(design, 1, scale), design);
    auto plain = std::make_shared<Engine::Texture2D>(4, 4);
    plain->name = "icon";
    EXPECT_EQ(SpriteBase::AppropriateInterfaceTexture(plain, 2, scale), plain);
}

// The 100 x 40 points become 200 x 80 pixels, cut into a 4 x 4 grid of vertices. That makes 9
// quads of two triangles, hence 54 indices.
TEST_F(SpriteTest, ANineSliceKeepsItsBordersAndStretchesItsCentre) {
    Sprite9& s = MakeSprite<Sprite9>("frame", {0, 0}, {100, 40}, 2);
    s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = 10;
    s.uv_width = s.uv_height = 32;
    ASSERT_TRUE(s.SetMaterial(Interface("Frame@1"), true));
    EXPECT_FLOAT_EQ(s.uvScale, 2);  // the @2 material was taken
    Frame();
    const Engine::Mesh& mesh = s.meshFilter->mesh();
    ASSERT_EQ(mesh.vertexCount(), 16);
    ASSERT_EQ(mesh.triangles.size(), 54u);
    // The borders of 10 points are 20 pixels on screen, so the inner columns lie at -100 + 20 and
    // 100 - 20. In the picture they are 10 of 32 units from each side, which gives 10/32 and 22/32
    // whatever the drawn width. Vertices are stored column by column, so c * 4 is the lowest
    // vertex of column c.
    const float xs[4] = {-100, -80, 80, 100}, us[4] = {0, 10.0f / 32, 22.0f / 32, 1};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(mesh.vertices.get()[c * 4].x, xs[c]);
        EXPECT_NEAR(mesh.uv.get()[c * 4].x, us[c], 1e-6);
    }
    EXPECT_FLOAT_EQ(mesh.vertices.get()[1].y, -20);  // -40 + 10 points at scale 2
    EXPECT_NEAR(mesh.uv.get()[1].y, 10.0f / 32, 1e-6);
}

TEST_F(SpriteTest, ATextureOnAControlThatFollowsItsParentWaitsForTheLayout) {
    Sprite& s = MakeSprite<Sprite>("icon", {0, 0}, {32, 32});
    s.SetMaterial(Interface("Sprite@1"), true);
    // The return value tells whether the texture was applied at once. Here it is only marked dirty
    // and the next frame applies it. The second sprite has a relativeScale of its own and gets its
    // texture straight away.
    EXPECT_FALSE(s.SetTexture("Textures/Interface", "CheckBoxOn"));
    EXPECT_TRUE(s.textureDirty);
    Frame();
    EXPECT_FALSE(s.textureDirty);
    ASSERT_NE(s.RealTex(), nullptr);
    EXPECT_EQ(s.RealTex()->width(), 32);
    Sprite& big = MakeSprite<Sprite>("big", {100, 0}, {32, 32});
    big.relativeScale = Control::big;
    big.SetMaterial(Interface("Sprite@1"), true);
    EXPECT_TRUE(big.SetTexture("Textures/Interface", "CheckBoxOn"));
    // The texture is the renderer's own: the shared material is untouched.
    EXPECT_EQ(Interface("Sprite@1")->mainTexture(), nullptr);
    // Copying from no source is allowed and leaves uv_width at 0.
    s.CopyUV(nullptr);
    EXPECT_FLOAT_EQ(s.uv_width, 0);
}

// A cropped picture with its child sprite "Sprite"; the texture is set before the first layout.
CroppedSprite& MakeCropped(Control& parent, Engine::Vector2 size, int tw, int th) {
    auto& node = Engine::GameObject::Create("crop", &parent.gameObject());
    // The child is created before the CroppedSprite is added, so it is already there whenever that
    // component first looks for it.
    auto& child = Engine::GameObject::Create("Sprite", &node);
    child.AddComponent<Sprite>().forcedScale = 1;
    CroppedSprite& c = node.AddComponent<CroppedSprite>();
    c.forcedScale = 1;
    c.Anchor = {Control::MIN_SIDE, Control::MIN_SIDE};
    c.DesignSize = size;
    c.SetTexture(std::make_shared<Engine::Texture2D>(tw, th));
    return c;
}

// The large texture is shown one texel to a pixel: 200/1000 = 0.2 wide, 200/500 = 0.4 high, and (1
// - 0.2) / 2 = 0.4 in from the left. The small one cannot fill 200 pixels that way, so its shorter
// side of 50 is used whole and enlarged.
TEST_F(SpriteTest, CropAllShowsTheCentreOneTexelAPixelOrTheWholeShorterSide) {
    CroppedSprite& large = MakeCropped(*root, {200, 200}, 1000, 500);
    CroppedSprite& small = MakeCropped(*root, {200, 200}, 100, 50);
    Frame();
    EXPECT_FLOAT_EQ(large._sprite->uv_width, 0.2f);
    EXPECT_FLOAT_EQ(large._sprite->uv_height, 0.4f);
    EXPECT_FLOAT_EQ(large._sprite->uv_left, 0.4f);
    // A centred 50 x 50 square of the 100 x 50 texture.
    EXPECT_FLOAT_EQ(small._sprite->uv_width, 0.5f);
    EXPECT_FLOAT_EQ(small._sprite->uv_height, 1);
    EXPECT_FLOAT_EQ(small._sprite->uv_left, 0.25f);
    EXPECT_FLOAT_EQ(small._sprite->uv_top, 0);
    EXPECT_EQ(small.ImageSize(), Engine::Vector2(200, 200));
}

// A crop for a control of size 0 has no ratio to work with. It has to stay pending and leave the
// UVs free of NaN, then finish by itself in the frame after the control gets a size.
TEST_F(SpriteTest, ACropWaitsUntilTheControlHasASize) {
    CroppedSprite& c = MakeCropped(*root, {0, 0}, 100, 50);
    Frame();
    EXPECT_TRUE(c.cropRequired);
    EXPECT_FALSE(std::isnan(c._sprite->uv_width) || std::isnan(c._sprite->uv_left));
    c.DesignSize = {200, 200};
    Frame();
    EXPECT_FALSE(c.cropRequired);
    EXPECT_FLOAT_EQ(c._sprite->uv_width, 0.5f);
}

TEST_F(SpriteTest, AWaitWheelTurnsInWholeDegreeSteps) {
    // At speed 1 the wheel turns 180 degrees a second. Clockwise angles are negative, so -90 is
    // read back as 270. The further 1.5 seconds add 270 degrees and complete the turn, which reads
    // as 0.
    SimpleWaitWheel& w = MakeSprite<SimpleWaitWheel>("wheel", {0, 0}, {32, 32});
    w.Speed = 1;
    Frame(0.505);  // 90.9 degrees of time: 90 whole degrees, clockwise
    EXPECT_NEAR(w.transform().localEulerAngles().z, 270, 1e-3);
    Frame(1.5);
    EXPECT_NEAR(w.transform().localEulerAngles().z, 0, 1e-3);  // 360 whole degrees
}

class SpritePictureTest : public SpriteTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so without a device the test
    // fails here and does not go on to read a screen.
    void SetUp() override {
        SpriteTest::SetUp();
        ASSERT_TRUE(Engine::GraphicsDevice::Available());
    }
    // Screen pixel of a screen-centred point.
    static int X(float x) { return static_cast<int>(x + ScreenWidth / 2.0f); }
    static int Y(float y) { return static_cast<int>(y + ScreenHeight / 2.0f); }
};

// Drawn at 200 and 400 pixels wide at pixel scale 2, the 20-pixel corners are the same pixels;
// only the centre stretches.
TEST_F(SpritePictureTest, ANineSliceDrawnAtTwoWidthsKeepsItsCornersPixelForPixel) {
    const float widths[2] = {100, 200};
    // These are left edges in pixels. At scale 2 half the drawn width equals the width in points,
    // so left + width is the centre: the first frame covers -400 to -200 and the second 0 to 400.
    const float left[2] = {-400, 0};
    for (int i = 0; i < 2; ++i) {
        Sprite9& s = MakeSprite<Sprite9>("frame" + std::to_string(i), {left[i] + widths[i], 0}, {widths[i], 50}, 2);
        s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = 10;
        s.uv_width = s.uv_height = 32;
        ASSERT_TRUE(s.SetMaterial(Interface("Frame@1"), true));
    }
    Frames(2);
    Engine::RenderPipeline::RenderFrame();
    const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
    Engine::Testing::SavePicture(screen, "sprite9-two-widths");
    for (int i = 0; i < 2; ++i) {
        const int x0 = X(left[i]), y0 = Y(-50);
        // The right edge is exclusive, so the last drawn column is one pixel before it.
        const int x1 = X(left[i] + 2 * widths[i]) - 1;
        EXPECT_GT(screen.GetPixel(x0 + 2, y0 + 2).r, 0.9f) << i;  // a red corner
        EXPECT_GT(screen.GetPixel(x0 + 25, y0 + 2).g, 0.8f) << i;  // a green edge
        EXPECT_GT(screen.GetPixel(x0 + 25, y0 + 50).b, 0.8f) << i;  // the blue centre
        EXPECT_GT(screen.GetPixel(x1 - 2, y0 + 2).r, 0.9f) << i;
        EXPECT_LT(screen.GetPixel(x0 - 2, y0 + 2).r, 0.1f) << i;  // nothing outside
    }
    // Each corner is 10 points at scale 2, so 20 x 20 pixels are compared. The left pair is walked
    // inwards from the lower left corner and the right pair from the upper right one.
    for (int dy = 0; dy < 20; ++dy)
        for (int dx = 0; dx < 20; ++dx) {
            const Engine::Color a = screen.GetPixel(X(left[0]) + dx, Y(-50) + dy);
            const Engine::Color b = screen.GetPixel(X(left[1]) + dx, Y(-50) + dy);
            ASSERT_NEAR(a.r, b.r, 0.02f) << dx << "," << dy;
            ASSERT_NEAR(a.g, b.g, 0.02f) << dx << "," << dy;
            // and the right-hand corners too
            const Engine::Color c = screen.GetPixel(X(left[0] + 200) - 1 - dx, Y(50) - 1 - dy);
            const Engine::Color d = screen.GetPixel(X(left[1] + 400) - 1 - dx, Y(50) - 1 - dy);
            ASSERT_NEAR(c.r, d.r, 0.02f) << dx << "," << dy;
            ASSERT_NEAR(c.g, d.g, 0.02f) << dx << "," << dy;
        }
}

TEST_F(SpritePictureTest, AMaskedSpriteIsClearWhereItsMaskIs) {
    MaskedSprite& s = MakeSprite<MaskedSprite>("masked", {0, 0}, {128, 128});
    s.uv_width = s.uv_height = 32;
    s.mask_uv_width = s.mask_uv_height = 32;
    s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = 10;
    ASSERT_TRUE(s.SetMaterial(Interface("MaskedFrame@1"), true));
    Frames(2);
    // 150 indices are 25 quads.
    ASSERT_EQ(s.meshFilter->mesh().triangles.size(), 150u);
    Engine::RenderPipeline::RenderFrame();
    const Engine::RenderTexture& screen = Engine::RenderPipeline::screen();
    Engine::Testing::SavePicture(screen, "masked-sprite");
    // The mask is a disc: the corners of the square are clear, its middle and edges are drawn.
    for (auto [x, y] : {std::pair{-60, -60}, {60, -60}, {-60, 60}, {60, 60}})
        EXPECT_LT(Engine::Testing::BrightestNear(screen, X(x), Y(y)), 0.05f) << x << "," << y;
    // The square runs from -64 to 64. The clear corners at 60, 60 are about 85 pixels from the
    // centre, outside the disc, while the point 58 below the centre is inside it and within the
    // 10-pixel border.
    EXPECT_GT(screen.GetPixel(X(0), Y(0)).b, 0.9f);
    EXPECT_GT(screen.GetPixel(X(0), Y(-58)).g, 0.9f);  // the bottom edge, inside the disc
}

}  // namespace
}  // namespace Tarq::Interface
