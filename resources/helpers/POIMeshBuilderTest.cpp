/*
 * Builds real text meshes with a DejaVu Sans font and checks their vertices, indices and texture
 * corners against the glyph data the font reports. The layout tests look at quad sizes, order and
 * centring, and at what an empty text or a missing glyph leaves behind. The other two alter a
 * finished mesh, by bending it or by refreshing its corners after an atlas rebuild. The builder is
 * a single shared instance, so its style and text carry over from one test to the next.
 */
#include "resources/helpers/POIMeshBuilder.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"

using namespace Engine;
using Tarq::POIMeshBuilder;

namespace {

class POIMeshBuilderTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test and calls SetUp after that, so the font
    // member already exists when the frame loop is reset.
    void SetUp() override { FrameLoop::Reset(); }
    std::shared_ptr<Font> font = Font::DejaVuSans(16);
    POIMeshBuilder& builder = POIMeshBuilder::Instance();
};

}  // namespace

TEST_F(POIMeshBuilderTest, EachCharacterGetsItsGlyphQuadCentredOnTheText) {
    const std::string text = "Mons";
    auto mesh = builder.BuildPlainTextMesh(text, *font, 20);
    ASSERT_EQ(mesh->vertexCount(), 16);
    ASSERT_EQ(mesh->triangles.size(), 24u);
    // The extremes start far outside the text, so the first quad replaces all three.
    float left = 1e9f, right = -1e9f, previousX = -1e9f;
    for (int k = 0; k < 4; ++k) {
        CharacterInfo info;
        // The size must be the 20 used for the build; glyph boxes and texture corners differ from
        // size to size.
        ASSERT_TRUE(font->GetCharacterInfo(static_cast<char32_t>(text[k]), info, 20));
        const Vector3 a = mesh->vertices[4 * k], b = mesh->vertices[4 * k + 1], c = mesh->vertices[4 * k + 2],
                      d = mesh->vertices[4 * k + 3];
        // The glyph's box: top-left, bottom-left, top-right, bottom-right.
        EXPECT_FLOAT_EQ(c.x - a.x, static_cast<float>(info.glyphWidth()));
        EXPECT_FLOAT_EQ(a.y - b.y, static_cast<float>(info.glyphHeight()));
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(c.x, d.x);
        EXPECT_EQ(a.y, c.y);
        EXPECT_EQ(a.z, 0.0f);
        EXPECT_EQ(mesh->uv[4 * k], info.uvTopLeft);
        EXPECT_EQ(mesh->uv[4 * k + 3], info.uvBottomRight);
        const int v = 4 * k;
        const std::vector<int> tri(mesh->triangles.begin() + 6 * k, mesh->triangles.begin() + 6 * k + 6);
        EXPECT_EQ(tri, (std::vector<int>{v, v + 3, v + 1, v, v + 2, v + 3}));
        EXPECT_GT(a.x, previousX);  // left to right
        previousX = a.x;
        left = std::min(left, a.x);
        right = std::max(right, c.x);
    }
    // Centred: the text's ends stand about equally far from x = 0.
    EXPECT_NEAR(left + right, 0.0f, 4.0f);
    // Centring alone would also hold if every quad had collapsed at x = 0; this makes sure that
    // the text has a real width.
    EXPECT_LT(left, -10.0f);
}

TEST_F(POIMeshBuilderTest, AnEmptyTextGivesAnEmptyMeshAndAMissingGlyphCollapsesOnlyItsQuad) {
    EXPECT_EQ(builder.BuildPlainTextMesh("", *font, 16)->vertexCount(), 0);

    // The literal is split because a hex escape takes in every hex digit that follows, and B is
    // one. The three bytes form a single UTF-16 unit, so the text has 3 units and 12 vertices.
    const std::string withMissing = "A\xE4\xB8\xAD" "B";  // U+4E2D: not in DejaVu Sans
    ASSERT_FALSE(font->HasCharacter(U'\u4E2D'));
    auto mesh = builder.BuildPlainTextMesh(withMissing, *font, 16);
    auto plain = builder.BuildPlainTextMesh("AB", *font, 16);
    ASSERT_EQ(mesh->vertexCount(), 12);
    // The missing character is k = 1, which owns vertices 4 to 7 and indices 6 to 11.
    for (int i = 4; i < 8; ++i) EXPECT_EQ(mesh->vertices[i], Vector3(0, 0, 0));
    for (int i = 6; i < 12; ++i) EXPECT_EQ(mesh->triangles[i], 0);
    // The missing character takes no room: A and B stand where they stand in "AB".
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh->vertices[i], plain->vertices[i]);
        EXPECT_EQ(mesh->vertices[8 + i], plain->vertices[4 + i]);
    }
}

TEST_F(POIMeshBuilderTest, TheCylinderPutsTheMiddleRowAtTheAngle) {
    struct Case {
        float angle;
        float y, z;
    } cases[] = {{0, 0, -50}, {90, 50, 0}, {180, 0, 50}};
    for (const Case& c : cases) {
        auto mesh = builder.BuildPlainTextMesh("Hxy", *font, 16);
        const float middle = mesh->bounds().center.y;
        // A point on the middle row, as a vertex of its own (inside the box: the bounds stay).
        std::vector<Vector3> v = mesh->vertices.get();
        // At the middle height the offset from the centre is 0, so this point's angle is exactly
        // c.angle. It belongs to no triangle and serves only as a probe; being last, it is easy to
        // find again after the bend.
        v.push_back({3, middle, 0});
        mesh->vertices = v;
        builder.MakeCylindricalMesh(c.angle, 50, *mesh);
        const Vector3 p = mesh->vertices[mesh->vertices.size() - 1];
        EXPECT_FLOAT_EQ(p.x, 3) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.angle;
        EXPECT_NEAR(p.z, c.z, 1e-3) << c.angle;
        // Every vertex lies on the cylinder.
        for (const Vector3& q : mesh->vertices) EXPECT_NEAR(q.y * q.y + q.z * q.z, 2500.0f, 0.05f);
    }
}

TEST_F(POIMeshBuilderTest, NewTextureCornersAfterTheAtlasIsRebuiltMoveNoVertex) {
    auto mesh = builder.BuildPlainTextMesh("Alpha", *font, 16);
    const std::vector<Vector3> positions = mesh->vertices.get();
    const std::vector<Vector2> before = mesh->uv.get();
    const int rebuilds = font->rebuildCount();
    // 62 glyphs at size 120 need far more room than the atlas had, which forces the rebuild that
    // the next line confirms. Without one, the old corners could still be valid and the test would
    // show nothing.
    font->RequestCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 120);
    ASSERT_GT(font->rebuildCount(), rebuilds);
    builder.UpdateTextMeshUV(*mesh, "Alpha", *font, 16);
    EXPECT_EQ(mesh->vertices.get(), positions);
    EXPECT_NE(mesh->uv.get(), before);
    CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(U'l', info, 16));
    // k = 1 is the l of Alpha, whose quad starts at vertex 4. Its corners must be those the font
    // reports now, after the rebuild.
    EXPECT_EQ(mesh->uv[4 * 1], info.uvTopLeft);
    EXPECT_EQ(mesh->uv[4 * 1 + 1], info.uvBottomLeft);
}
