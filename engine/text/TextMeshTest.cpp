#include "engine/text/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/testing/Pictures.h"
#include "engine/text/Font.h"

namespace Engine {
namespace {

class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        font = Font::DejaVuSans(32);
        ASSERT_TRUE(font);
        text = &GameObject::Create("TextMeshObject").AddComponent<TextMesh>();
        text->font = font;
        text->characterSize = 10;  // one font pixel, one unit
    }
    void TearDown() override { FrameLoop::Reset(); }

    int Quads() { return static_cast<int>(text->mesh().vertices.size() / 4); }
    // The k-th quad's corners: top-left vertex and bottom-right vertex.
    Vector3 TopLeft(int k) { return text->mesh().vertices[static_cast<size_t>(4 * k)]; }
    Vector3 BottomRight(int k) { return text->mesh().vertices[static_cast<size_t>(4 * k + 3)]; }
    CharacterInfo Info(char32_t c, int size = 32, FontStyle style = FontStyle::Normal) {
        CharacterInfo info;
        EXPECT_TRUE(font->GetCharacterInfo(c, info, size, style));
        return info;
    }

    std::shared_ptr<Font> font;
    TextMesh* text = nullptr;
};

TEST_F(TextMeshTest, EachVisibleGlyphIsAQuadOfItsBoxWithItsAtlasCorners) {
    text->text = "Hi y";
    ASSERT_EQ(Quads(), 3);  // the space draws nothing
    const TextMeshData& m = text->mesh();
    ASSERT_EQ(m.subMeshes.size(), 1u);
    EXPECT_EQ(m.subMeshes[0], (std::vector<int>{0, 3, 1, 0, 2, 3, 4, 7, 5, 4, 6, 7, 8, 11, 9, 8, 10, 11}));
    const CharacterInfo h = Info(U'H'), i = Info(U'i'), y = Info(U'y');
    const float baseline = -static_cast<float>(font->ascent());  // the block's top is at the origin
    EXPECT_EQ(TopLeft(0), Vector3(static_cast<float>(h.minX), baseline + h.maxY, 0));
    EXPECT_EQ(BottomRight(0), Vector3(static_cast<float>(h.maxX), baseline + h.minY, 0));
    EXPECT_FLOAT_EQ(TopLeft(1).x, static_cast<float>(h.advance + i.minX));
    const float yPen = static_cast<float>(h.advance + i.advance + font->Advance(U' '));
    EXPECT_FLOAT_EQ(TopLeft(2).x, yPen + y.minX);
    EXPECT_LT(BottomRight(2).y, baseline);  // the descender goes below the baseline
    EXPECT_EQ(m.uv[0], h.uvTopLeft);
    EXPECT_EQ(m.uv[1], h.uvBottomLeft);
    EXPECT_EQ(m.uv[2], h.uvTopRight);
    EXPECT_EQ(m.uv[3], h.uvBottomRight);
    EXPECT_EQ(m.colors[0], Color::white());
    EXPECT_EQ(m.ToMesh().triangles.size(), 18u);

    // Character size scales the whole mesh.
    text->characterSize = 1;
    EXPECT_FLOAT_EQ(BottomRight(0).x, h.maxX / 10.0f);
    text->text = "";
    EXPECT_EQ(Quads(), 0);
}

TEST_F(TextMeshTest, RichTagsChangeGlyphsColoursPartsAndSizes) {
    text->color = Color(1, 1, 1, 0.5f);
    text->text = "H<b>H</b><i>H</i><size=64>H</size><color=#ff0000>H</color><material=1>H</material>";
    ASSERT_EQ(Quads(), 6);  // the tags draw nothing
    const TextMeshData& m = text->mesh();
    const CharacterInfo plain = Info(U'H'), bold = Info(U'H', 32, FontStyle::Bold);
    const CharacterInfo italic = Info(U'H', 32, FontStyle::Italic), big = Info(U'H', 64);
    // Bold: the bold face's glyph, wider, elsewhere in the atlas.
    EXPECT_FLOAT_EQ(BottomRight(1).x - TopLeft(1).x, static_cast<float>(bold.glyphWidth()));
    EXPECT_GT(bold.glyphWidth(), plain.glyphWidth());
    EXPECT_EQ(m.uv[4], bold.uvTopLeft);
    // Italic: slanted, so its box is wider than the upright one.
    EXPECT_EQ(m.uv[8], italic.uvTopLeft);
    EXPECT_GT(italic.glyphWidth(), plain.glyphWidth());
    // Size: twice as tall, on the same baseline.
    EXPECT_NEAR((TopLeft(3).y - BottomRight(3).y) / (TopLeft(0).y - BottomRight(0).y), 2.0, 0.1);
    EXPECT_FLOAT_EQ(BottomRight(3).y, BottomRight(0).y + big.minY - plain.minY);
    // Colour: red, at the tag's alpha times the mesh's; the others keep the mesh colour.
    EXPECT_EQ(m.colors[16], Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m.colors[12], Color(1, 1, 1, 0.5f));
    // Material: the last glyph is drawn by the second material.
    ASSERT_EQ(m.subMeshes.size(), 2u);
    EXPECT_EQ(m.subMeshes[0].size(), 30u);
    EXPECT_EQ(m.subMeshes[1], (std::vector<int>{20, 23, 21, 20, 22, 23}));
    // Every glyph moves the pen by its own advance.
    EXPECT_FLOAT_EQ(TopLeft(1).x, static_cast<float>(plain.advance + bold.minX));
    // A tag that never closes is text.
    text->text = "<b>x";
    EXPECT_EQ(Quads(), 4);
    text->richText = false;
    text->text = "<b>x</b>";
    EXPECT_EQ(Quads(), 8);
}

TEST_F(TextMeshTest, AQuadTagDrawsItsSquareOnTheBaselineAndTakesItsRoom) {
    text->text = "a<quad material=2 size=20 x=0.5 y=0.25 width=0.5 height=0.5/>b";
    ASSERT_EQ(Quads(), 3);
    const TextMeshData& m = text->mesh();
    const CharacterInfo a = Info(U'a'), b = Info(U'b');
    const float baseline = -static_cast<float>(font->ascent());
    EXPECT_EQ(TopLeft(1), Vector3(static_cast<float>(a.advance), baseline + 20, 0));
    EXPECT_EQ(BottomRight(1), Vector3(static_cast<float>(a.advance) + 20, baseline, 0));
    EXPECT_EQ(m.uv[4], Vector2(0.5f, 0.75f));  // top left
    EXPECT_EQ(m.uv[7], Vector2(1.0f, 0.25f));  // bottom right
    ASSERT_EQ(m.subMeshes.size(), 3u);
    EXPECT_EQ(m.subMeshes[2], (std::vector<int>{4, 7, 5, 4, 6, 7}));
    EXPECT_TRUE(m.subMeshes[1].empty());
    EXPECT_FLOAT_EQ(TopLeft(2).x, static_cast<float>(a.advance) + 20 + b.minX);
}

TEST_F(TextMeshTest, AnchorPlacesTheBlockAndAlignmentItsLines) {
    text->text = "Wide line\nab";
    const Vector3 upperLeft = TopLeft(0);
    const float width = static_cast<float>(font->Advance(U'W') + font->Advance(U'i') + font->Advance(U'd') +
                                           font->Advance(U'e') + font->Advance(U' ') + font->Advance(U'l') +
                                           font->Advance(U'i') + font->Advance(U'n') + font->Advance(U'e'));
    const float height = 2.0f * font->lineHeight();
    text->anchor = TextAnchor::LowerRight;
    EXPECT_NEAR(TopLeft(0).x - upperLeft.x, -width, 1e-4);
    EXPECT_NEAR(TopLeft(0).y - upperLeft.y, height, 1e-4);
    text->anchor = TextAnchor::MiddleCenter;
    EXPECT_NEAR(TopLeft(0).x - upperLeft.x, -width / 2, 1e-4);
    EXPECT_NEAR(TopLeft(0).y - upperLeft.y, height / 2, 1e-4);

    text->anchor = TextAnchor::UpperLeft;
    const int a = Quads() - 2;  // the second line's "a"
    const Vector3 left = TopLeft(a);
    EXPECT_NEAR(left.y - upperLeft.y, -static_cast<float>(font->lineHeight()) + (Info(U'a').maxY - Info(U'W').maxY), 1e-4);
    const float shortWidth = static_cast<float>(font->Advance(U'a') + font->Advance(U'b'));
    text->alignment = TextAlignment::Right;
    EXPECT_NEAR(TopLeft(a).x - left.x, width - shortWidth, 1e-4);
    text->alignment = TextAlignment::Center;
    EXPECT_NEAR(TopLeft(a).x - left.x, (width - shortWidth) / 2, 1e-4);
    // Line spacing moves the second line only.
    text->lineSpacing = 2;
    EXPECT_NEAR(TopLeft(a).y - left.y, -static_cast<float>(font->lineHeight()), 1e-4);
    EXPECT_FLOAT_EQ(TopLeft(0).y, upperLeft.y);
}

TEST_F(TextMeshTest, AfterTheAtlasIsRebuiltTheMeshTakesTheNewCorners) {
    text->text = "Ab";
    const Vector2 before = text->mesh().uv[0];
    const Vector3 place = TopLeft(0);
    // Another user of the font fills its atlas.
    font->RequestCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 120);
    ASSERT_EQ(font->rebuildCount(), 1);
    const Vector2 after = text->mesh().uv[0];
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Info(U'A').uvTopLeft);
    EXPECT_EQ(TopLeft(0), place);  // only the texture corners move
}

// Drawn white on black through the font's material, a glyph's pixels are its atlas coverage: the
// quads stand on whole pixels and the atlas texels map one to one onto them.
TEST_F(TextMeshTest, ADrawnStringPutsInkWhereItsGlyphBoxesAreAndNoneElsewhere) {
    ASSERT_TRUE(GraphicsDevice::Available());
    constexpr int W = 200, H = 64;
    RenderTexture target(W, H, 24, RenderTextureFormat::ARGB32);
    Camera& camera = Testing::MakePixelCamera(&target, W, H);
    text->transform().SetPosition(Vector3(8, 56, 0));
    text->text = "Hxgj%";
    text->gameObject().AddComponent<MeshRenderer>().SetSharedMaterial(font->material());

    auto check = [&](const char* picture) {
        camera.Render();
        Testing::SavePicture(target, picture);
        const TextMeshData& m = text->mesh();
        struct Box {
            int x0, y0, x1, y1;
            Vector2 uv0, uv1;  // bottom-left and top-right corners in the atlas
        };
        std::vector<Box> boxes;
        for (size_t k = 0; k + 3 < m.vertices.size(); k += 4) {
            const Vector3 tl = m.vertices[k] + Vector3(8, 56, 0), br = m.vertices[k + 3] + Vector3(8, 56, 0);
            boxes.push_back({static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(br.y)),
                             static_cast<int>(std::lround(br.x)), static_cast<int>(std::lround(tl.y)), m.uv[k + 1],
                             m.uv[k + 2]});
        }
        ASSERT_EQ(boxes.size(), 5u);
        const FontAtlas& atlas = font->atlas();
        int stray = 0, wrong = 0;
        std::vector<float> ink(boxes.size(), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float shown = target.GetPixel(x, y).r;
                auto in = std::find_if(boxes.begin(), boxes.end(),
                                       [&](const Box& b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; });
                if (in == boxes.end()) {
                    stray += shown > 0.01f;
                    continue;
                }
                const int tx = static_cast<int>(in->uv0.x * static_cast<float>(atlas.width)) + (x - in->x0);
                const int ty = static_cast<int>(in->uv0.y * static_cast<float>(atlas.height)) + (y - in->y0);
                wrong += std::fabs(shown - static_cast<float>(atlas.At(tx, ty)) / 255) > 0.02f;
                ink[static_cast<size_t>(in - boxes.begin())] += shown;
            }
        EXPECT_EQ(stray, 0) << "pixels inked outside every glyph box";
        EXPECT_EQ(wrong, 0) << "pixels of a glyph box that are not its coverage";
        for (size_t i = 0; i < ink.size(); ++i) EXPECT_GT(ink[i], 20) << "glyph " << i << " shows no ink";
    };
    check("text");
    // Another user fills the atlas: it is rebuilt larger, the texture follows it and the mesh its corners.
    const int width = font->atlas().width;
    font->RequestCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 120);
    ASSERT_EQ(font->rebuildCount(), 1);
    ASSERT_GT(font->atlas().width * font->atlas().height, width * width);
    EXPECT_EQ(font->texture()->width(), font->atlas().width);
    check("text-rebuilt");
}

// One frame draws two texts of one font, neither built before: building the second grows the
// atlas and moves the first one's glyphs. The first is still drawn from the glyphs' new places.
TEST_F(TextMeshTest, ATextBuiltBeforeAnotherGrowsTheAtlasInTheSameFrameIsDrawnFromTheNewAtlas) {
    ASSERT_TRUE(GraphicsDevice::Available());
    constexpr int W = 200, H = 64;
    RenderTexture target(W, H, 24, RenderTextureFormat::ARGB32);
    Camera& camera = Testing::MakePixelCamera(&target, W, H);
    text->transform().SetPosition(Vector3(8, 56, 0));
    text->text = "Hxgj";
    text->gameObject().AddComponent<MeshRenderer>().SetSharedMaterial(font->material());
    // Out of the picture, after the first in drawing order.
    auto& big = GameObject::Create("Big").AddComponent<TextMesh>();
    big.font = font;
    big.characterSize = 10;
    big.text = "<size=120>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789</size>";
    big.transform().SetPosition(Vector3(-5000, -5000, 0));
    big.gameObject().AddComponent<MeshRenderer>().SetSharedMaterial(font->material());
    ASSERT_EQ(font->rebuildCount(), 0);

    camera.Render();
    Testing::SavePicture(target, "text-grown-in-frame");
    ASSERT_EQ(font->rebuildCount(), 1);
    // Each of the first text's glyph boxes shows its coverage.
    const TextMeshData& m = text->mesh();
    ASSERT_EQ(m.vertices.size(), 16u);
    for (size_t k = 0; k < m.vertices.size(); k += 4) {
        const Vector3 tl = m.vertices[k] + Vector3(8, 56, 0), br = m.vertices[k + 3] + Vector3(8, 56, 0);
        float shown = 0, coverage = 0;
        const FontAtlas& atlas = font->atlas();
        const int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(br.y));
        for (int y = y0; y < static_cast<int>(std::lround(tl.y)); ++y)
            for (int x = x0; x < static_cast<int>(std::lround(br.x)); ++x) {
                shown += target.GetPixel(x, y).r;
                coverage += static_cast<float>(atlas.At(static_cast<int>(m.uv[k + 1].x * static_cast<float>(atlas.width)) + (x - x0),
                                                        static_cast<int>(m.uv[k + 1].y * static_cast<float>(atlas.height)) + (y - y0))) /
                            255;
            }
        EXPECT_GT(coverage, 20) << "glyph " << k / 4;
        EXPECT_NEAR(shown, coverage, coverage * 0.05f) << "glyph " << k / 4;
    }
}

}  // namespace
}  // namespace Engine
