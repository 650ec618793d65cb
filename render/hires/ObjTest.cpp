#include "render/hires/Obj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "framework/TestSupport.h"
#include "render/hires/Obj6.h"
#include "render/trails/testdata/CameraViewer.h"
#include "sky/SkyCoreBase.h"

namespace Tarq::Sky::HiRes {
namespace {

using Engine::Vector3;
using MathLib::Vector3D;
using Viewer = Trails::Testing::CameraViewer;

constexpr int Side = 256;

class ObjTest : public Tarq::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("ZANDREL_PLUGIN_PATH", ZANDREL_PLUGIN_DIR, 1);
        Engine::RenderPipeline::Install();
        Engine::Screen::SetSize(Side, Side);
        // The tile pyramids made at build time from the packaged maps.
        Obj6::SetContentDirectory(std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage");
        viewer = std::make_unique<Viewer>(&target);
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(viewer.get()); };
    }
    void TearDown() override {
        SkyCoreBase::Instance().GetViewer = nullptr;
        Engine::FrameLoop::Reset();
        viewer.reset();
        Obj6::SetContentDirectory("");
        Engine::RenderPipeline::Uninstall();
        EngineTest::TearDown();
    }
    // A sphere of the planet's tiles at the origin, of radius 1, with one layer of main images.
    Obj6& Sphere(const std::string& planet, bool withCamera = false) {
        Engine::GameObject& o = Engine::GameObject::Create("Obj6");
        Obj6& sphere = o.AddComponent<Obj6>();
        sphere.Init(planet, 4, 5);
        sphere.AddLayer({"_MainTex"}, "Surface/PlanetBump", "MainSurface");
        sphere.hasCamera = withCamera;
        return sphere;
    }
    static Obj& Face(Obj6& s, int i) { return *s.layers[0]->objArray[static_cast<size_t>(i)]; }
    static std::vector<int> Range(int from, int count) {
        return std::vector<int>(Obj::stat_triangles.begin() + from, Obj::stat_triangles.begin() + from + count);
    }
    // A childless tile's range: its quarters in slot order (Z quarters 0, 2, 1, 3).
    static std::vector<int> SlotOrder(int from, int count) {
        std::vector<int> all;
        for (int quarter : {0, 2, 1, 3}) {
            const std::vector<int> q = Range(from + quarter * count / 4, count / 4);
            all.insert(all.end(), q.begin(), q.end());
        }
        return all;
    }
    // Frames until a whole pass has run from its start (the one running may have read older values).
    void Pass(Obj6& sphere) {
        ASSERT_TRUE(FramesUntil([&] { return !sphere.objectsUpdating; }, true, 0.02));
        Frames(1, 0.02);  // the next pass starts
        ASSERT_TRUE(sphere.objectsUpdating);
        const long start = Engine::FrameLoop::frameCount();
        ASSERT_TRUE(FramesUntil([&] { return !sphere.objectsUpdating; }, true, 0.02));
        EXPECT_EQ(Engine::FrameLoop::frameCount() - start, 21);  // one layer: 21 frames a pass
    }
    Engine::RenderTexture target{Side, Side, 24, Engine::RenderTextureFormat::ARGB32};
    std::unique_ptr<Viewer> viewer;
};

TEST_F(ObjTest, TheSubmeshesOfAFaceAreTheZQuartersThatNoChildCovers) {
    Obj6& sphere = Sphere("Moon");
    Obj& face = Face(sphere, 0);
    ASSERT_EQ(Obj::stat_triangles.size(), 6144u);
    ObjTile* root = face.GetTile(0, 0, 0);
    face.FixUpdate();
    EXPECT_EQ(face.mesh().subMeshCount(), 1);
    // All 6144 indices: the four quarters, in child slot order.
    EXPECT_EQ(face.mesh().GetIndices(0), SlotOrder(0, 6144));
    EXPECT_EQ(face.meshRenderer()->sharedMaterials(), std::vector<Engine::Material*>{root->mat.get()});

    face.GetTile(0, 0, 1);  // slot 0
    face.GetTile(1, 1, 1);  // slot 3
    face.FixUpdate();
    ASSERT_EQ(face.mesh().subMeshCount(), 3);
    // Slot 1 is the Z quarter 2, slot 2 the Z quarter 1: in slot order.
    std::vector<int> expected = Range(3072, 1536);
    const std::vector<int> quarter1 = Range(1536, 1536);
    expected.insert(expected.end(), quarter1.begin(), quarter1.end());
    EXPECT_EQ(face.mesh().GetIndices(0), expected);
    EXPECT_EQ(face.mesh().GetIndices(1), SlotOrder(0, 1536));
    EXPECT_EQ(face.mesh().GetIndices(2), SlotOrder(4608, 1536));
    // The Moon's level-2 tile (1, 3) of the main texture on face "xp".
    EXPECT_EQ(Face(sphere, 1).GetTile(1, 3, 2)->GetTexturePath(0),
              std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage/Moon/xp/_MainTex/2_1_3.jpeg");
    // The shared grid: every face passes through the cube's edges at the same points.
    EXPECT_NEAR((Face(sphere, 0).vertex[32] - Face(sphere, 1).vertex[0]).magnitude(), 0, 1e-6);
}

TEST_F(ObjTest, ChildrenShowTheirParentsImageUntilTheirOwnAndTheLastHolderFreesIt) {
    Obj6& sphere = Sphere("Moon");
    Obj& face = Face(sphere, 1);
    ObjTile* root = face.GetTile(0, 0, 0);
    ObjTile* child = face.GetTile(1, 0, 1);
    ObjTile* grandchild = face.GetTile(2, 1, 2);
    // The records outlive this body (the tiles go at tear-down): the count is shared with them.
    auto freedCount = std::make_shared<int>(0);
    const int& freed = *freedCount;
    auto counting = [freedCount](TexturePtr) { ++*freedCount; };
    auto parentImage = std::make_shared<Engine::Texture2D>(8, 8, Engine::TextureFormat::RGB24);
    root->SetOwnTexture(parentImage, 0, counting);
    for (ObjTile* t : {child, grandchild}) {
        EXPECT_EQ(t->mat->GetTexture("_MainTex"), parentImage.get());
        EXPECT_EQ(t->mat->GetTextureScale("_MainTex"), Engine::Vector2(1, 1));
        EXPECT_EQ(t->mat->GetTextureOffset("_MainTex"), Engine::Vector2(0, 0));
    }
    EXPECT_EQ(root->texList[0]->counter, 3);
    auto childImage = std::make_shared<Engine::Texture2D>(8, 8, Engine::TextureFormat::RGB24);
    child->SetOwnTexture(childImage, 0, counting);
    EXPECT_EQ(grandchild->mat->GetTexture("_MainTex"), childImage.get());
    EXPECT_EQ(grandchild->mat->GetTextureScale("_MainTex"), Engine::Vector2(2, 2));
    EXPECT_EQ(grandchild->mat->GetTextureOffset("_MainTex"), Engine::Vector2(-1, 0));
    EXPECT_EQ(root->texList[0]->counter, 1);
    // A later image at the root does not replace the child's finer one.
    root->SetOwnTexture(std::make_shared<Engine::Texture2D>(8, 8, Engine::TextureFormat::RGB24), 0, counting);
    EXPECT_EQ(freed, 1);  // the root's first image, held by nobody now
    EXPECT_EQ(child->mat->GetTexture("_MainTex"), childImage.get());
    // Removing the child leaves its image with the grandchild... which goes with it: freed once.
    face.RemoveTileImmediately(child);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(face.tileList, std::vector<ObjTile*>{root});
    EXPECT_EQ(root->childTileList[2], nullptr);
    // Pooled tiles come back for new addresses.
    EXPECT_EQ(sphere.layers[0]->data->tileManager.inactive.size(), 2u);
    face.GetTile(0, 1, 1);
    EXPECT_EQ(sphere.layers[0]->data->tileManager.inactive.size(), 1u);
}

// A tile past the pyramid's depth (or with a broken file) gets the decoder's grey stand-in: it keeps
// showing its part of the ancestor's picture, and the stand-in gives way when that picture comes
// after it.
TEST_F(ObjTest, TheDecodersStandInNeverCoversAnAncestorsPicture) {
    Obj6& sphere = Sphere("Moon");
    Obj& face = Face(sphere, 1);
    ObjTile* root = face.GetTile(0, 0, 0);
    ObjTile* child = face.GetTile(1, 0, 1);
    ObjTile* grandchild = face.GetTile(2, 1, 2);
    auto freedCount = std::make_shared<int>(0);
    auto counting = [freedCount](TexturePtr) { ++*freedCount; };
    auto standIn = [] {
        return std::make_shared<Engine::Texture2D>(ImageLoader::PlaceholderSide, ImageLoader::PlaceholderSide,
                                                   Engine::TextureFormat::RGB24);
    };
    auto picture = std::make_shared<Engine::Texture2D>(64, 64, Engine::TextureFormat::RGB24);
    // The stand-in first, the ancestor's picture after it.
    grandchild->SetOwnTexture(standIn(), 0, counting);
    EXPECT_TRUE(grandchild->texList[0]->placeholder);
    root->SetOwnTexture(picture, 0, counting);
    EXPECT_EQ(*freedCount, 1) << "the stand-in, held by nobody now";
    for (ObjTile* t : {child, grandchild}) {
        EXPECT_EQ(t->mat->GetTexture("_MainTex"), picture.get());
        EXPECT_EQ(t->mat->GetTextureScale("_MainTex"), Engine::Vector2(1, 1));
    }
    // The picture first, the stand-in after it: the picture stays, and the tile counts as served.
    const int served = child->ownTexturesCounter;
    child->SetOwnTexture(standIn(), 0, counting);
    EXPECT_EQ(*freedCount, 2);
    EXPECT_EQ(child->mat->GetTexture("_MainTex"), picture.get());
    EXPECT_EQ(child->ownTexturesCounter, served + 1);
    // Nor does a later stand-in replace a tile's own picture.
    root->SetOwnTexture(standIn(), 0, counting);
    EXPECT_EQ(root->mat->GetTexture("_MainTex"), picture.get());
    EXPECT_EQ(grandchild->mat->GetTexture("_MainTex"), picture.get());
    // A tile with nothing to show but the stand-in shows it (grey, flat).
    ObjTile* other = face.GetTile(1, 1, 1);
    Obj& empty = Face(sphere, 2);
    ObjTile* bare = empty.GetTile(0, 0, 0);
    bare->SetOwnTexture(standIn(), 0, counting);
    EXPECT_TRUE(bare->texList[0]->placeholder);
    EXPECT_EQ(other->mat->GetTexture("_MainTex"), picture.get());
}

TEST_F(ObjTest, ThePolygonOverlapsAndMeasuresTheScreenSquare) {
    struct Case {
        Vector3 p0, p1, p2, p3;
        bool overlaps;
        float area;
    } cases[] = {
        {{0.2f, 0.2f, 0}, {0.6f, 0.2f, 0}, {0.2f, 0.6f, 0}, {0.6f, 0.6f, 0}, true, 0.16f},
        {{1.1f, 0.2f, 0}, {1.5f, 0.2f, 0}, {1.1f, 0.6f, 0}, {1.5f, 0.6f, 0}, false, 0.16f},
        // A diamond beside the corner (1, 1): apart on an edge normal only.
        {{1.3f, 0.9f, 0}, {1.6f, 1.2f, 0}, {1.0f, 1.2f, 0}, {1.3f, 1.5f, 0}, false, 0.18f},
        {{-1, -1, 0}, {2, -1, 0}, {-1, 2, 0}, {2, 2, 0}, true, 9},
    };
    for (const Case& c : cases) {
        Polygon p(c.p0, c.p1, c.p2, c.p3);
        p.RecalcEdges();
        EXPECT_EQ(p.EQuadCollision(), c.overlaps) << c.p0.x;
        EXPECT_NEAR(p.Square(), c.area, 1e-5) << c.p0.x;
    }
}

TEST_F(ObjTest, APassKeepsOnlyTheRootsAtDrawLevelZeroAndRefinesTheFaceInView) {
    Obj6& sphere = Sphere("Moon", true);
    viewer->Look(Vector3D(2, 0, 0), Vector3D(0, 0, 0));
    sphere.SetCommonDrawLayer(0);
    Pass(sphere);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Face(sphere, i).tileList.size(), 1u) << i;

    sphere.SetCommonDrawLayer(2);
    Pass(sphere);
    // Face "xp" fills the view: refined to level 2 where it crosses the screen's edge.
    const Obj& xp = Face(sphere, 1);
    EXPECT_GT(xp.tileList.size(), 5u);
    EXPECT_EQ(xp.tileList.back()->level, 2);
    // The far face "xm" is turned away: only its root.
    EXPECT_EQ(Face(sphere, 3).tileList.size(), 1u);
    EXPECT_EQ(Face(sphere, 1).mesh().subMeshCount(), static_cast<int>(xp.tileList.size()));
}

TEST_F(ObjTest, AFaceTurnedAwayIsInvisibleAndAWhollyVisibleTileListsOneLevelFiner) {
    Obj6& sphere = Sphere("Moon", true);
    viewer->Look(Vector3D(6, 0, 0), Vector3D(0, 0, 0));
    viewer->camera.fieldOfView = 60;
    sphere.camPos = viewer->Position();
    sphere.camForward = viewer->Forward();
    for (int i = 0; i < 6; ++i) Face(sphere, i).PrepareVertex();
    Obj& xm = Face(sphere, 3);
    xm.curDrawLevel = 3;
    EXPECT_EQ(xm.CheckTileVisibility(SimpleTile(3, 0, 0, 0)), Obj::TileVisibility::Invisible);

    Obj& xp = Face(sphere, 1);
    xp.curDrawLevel = 3;
    sphere.totalVisibleTiles.clear();
    // The whole face is on screen: listed with its four children, nothing deeper.
    EXPECT_EQ(xp.CheckTileVisibility(SimpleTile(1, 0, 0, 0)), Obj::TileVisibility::TotalVisible);
    ASSERT_EQ(sphere.totalVisibleTiles.size(), 5u);
    EXPECT_EQ(sphere.totalVisibleTiles[0], SimpleTile(1, 0, 0, 0));
    EXPECT_EQ(sphere.totalVisibleTiles[4], SimpleTile(1, 1, 1, 1));
    // Far away the face is too small to list or refine.
    viewer->Look(Vector3D(60, 0, 0), Vector3D(0, 0, 0));
    sphere.camPos = viewer->Position();
    xp.PrepareVertex();
    sphere.totalVisibleTiles.clear();
    sphere.partlyVisibleTiles.clear();
    EXPECT_EQ(xp.CheckTileVisibility(SimpleTile(1, 0, 0, 0)), Obj::TileVisibility::SmallSquare);
    EXPECT_TRUE(sphere.totalVisibleTiles.empty());
    EXPECT_TRUE(sphere.partlyVisibleTiles.empty());
}

// The colour of the packaged map where a camera ray through the pixel meets the unit sphere.
Engine::Color MapColour(const Engine::DecodedImage& map, const Engine::Camera& camera, int px, int py, bool& hit) {
    const Vector3 origin = camera.transform().position();
    const Vector3 through = camera.ViewportToWorldPoint(Vector3((px + 0.5f) / Side, (py + 0.5f) / Side, 1));
    const Vector3 d = (through - origin).normalized();
    const float b = Vector3::Dot(origin, d), c = Vector3::Dot(origin, origin) - 1;
    const float disc = b * b - c;
    hit = disc > 0;
    if (!hit) return {};
    const Vector3 p = origin + d * (-b - std::sqrt(disc));
    // Longitude 0 on +x, +90 on +z, as the tiles lay the map.
    const double lon = std::atan2(p.z, p.x), lat = std::atan2(p.y, std::hypot(p.x, p.z));
    // The map around that point, averaged over about a tile pixel's extent (tiles are coarser).
    const int cx = static_cast<int>((lon / M_PI + 1) / 2 * map.width);
    const int cy = static_cast<int>((lat / M_PI + 0.5) * map.height);
    float sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x) {
            const size_t at = (static_cast<size_t>(std::clamp(y, 0, map.height - 1)) * map.width +
                               static_cast<size_t>((x + map.width) % map.width)) * map.channels;
            for (int k = 0; k < 3; ++k) sum[k] += map.pixels[at + static_cast<size_t>(k)] / 255.0f;
            ++n;
        }
    return Engine::Color(sum[0] / n, sum[1] / n, sum[2] / n, 1);
}

TEST_F(ObjTest, ACloseViewDrawsTheGeneratedLevelOneTilesOfTheMap) {
    Obj6& sphere = Sphere("earth", true);
    ASSERT_TRUE(std::filesystem::exists(sphere.dirName + "/xp/_MainTex/1_1_1.jpeg")) << sphere.dirName;
    // Above the Gulf of Guinea (10 degrees east), the whole globe in view.
    viewer->Look(Vector3D(2.2, 0.3, 0.4).normalized() * 4.5, Vector3D(0, 0, 0));
    sphere.SetCommonDrawLayer(1);
    sphere.SetShouldRender(true);
    Obj& xp = Face(sphere, 1);
    auto levelOneDrawn = [&] {
        if (!sphere.IsReady() || xp.tileList.size() < 5) return false;
        for (const ObjTile* t : xp.tileList)
            if (t->level == 1 && (!t->MaterialReady() || t->texList[0]->level != 1)) return false;
        return true;
    };
    ASSERT_TRUE(FramesUntil(levelOneDrawn, true, 0.02));
    EXPECT_EQ(xp.tileList.back()->level, 1);
    viewer->camera.Render();
    Engine::Testing::SavePicture(target, "hires-earth-level-1");

    std::ifstream in(std::string(ZANDREL_SOURCE_DIR_DEFAULT) + "/data/textures/earth.jpg", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto map = Engine::ImageConversion::Decode(bytes);
    ASSERT_TRUE(map.has_value());
    int probes = 0;
    for (int py = 60; py < Side; py += 24)
        for (int px = 60; px < Side; px += 24) {
            bool hit = false;
            const Engine::Color expected = MapColour(*map, viewer->camera, px, py, hit);
            if (!hit) continue;
            // Away from the limb, where a pixel spans many map pixels.
            bool inner = true;
            for (int dx : {-12, 12})
                for (int dy : {-12, 12}) {
                    bool h = false;
                    MapColour(*map, viewer->camera, px + dx, py + dy, h);
                    inner = inner && h;
                }
            hit = inner;
            if (!hit) continue;
            const Engine::Color drawn = target.GetPixel(px, py);
            ++probes;
            EXPECT_NEAR(drawn.r, expected.r, 0.16) << px << "," << py;
            EXPECT_NEAR(drawn.g, expected.g, 0.16) << px << "," << py;
            EXPECT_NEAR(drawn.b, expected.b, 0.16) << px << "," << py;
        }
    EXPECT_GE(probes, 9);
    // Beside the sphere: the black sky.
    EXPECT_LT(target.GetPixel(2, 2).r + target.GetPixel(2, 2).g, 0.05f);
}

TEST_F(ObjTest, DisablingTheSphereKeepsOnlyTheReadyRoots) {
    Obj6& sphere = Sphere("moon", true);
    viewer->Look(Vector3D(2.5, 0, 0), Vector3D(0, 0, 0));
    sphere.SetCommonDrawLayer(1);
    ASSERT_TRUE(FramesUntil([&] { return sphere.IsReady() && Face(sphere, 1).tileList.size() > 1; }, true, 0.02));
    sphere.SetEnabled(false);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Face(sphere, i).tileList.size(), 1u);
    EXPECT_TRUE(sphere.IsReady());
    EXPECT_FALSE(sphere.objectsUpdating);
}

}  // namespace
}  // namespace Tarq::Sky::HiRes

namespace Tarq::Sky::HiRes {
namespace {

// The packaged tile pyramid: two neighbouring tiles hold the same colours along their common edge
// (a tile is drawn clamped to its own image, so any difference there is a step on the screen),
// while neighbouring columns inside a tile differ as the map does; and the clouds' tiles go as deep
// as the day map's, so that the clouds are not drawn from a coarser level's blocks.
TEST(TilePyramidTest, NeighbouringTilesMeetAlongTheirEdgesAndTheCloudsGoAsDeepAsTheDayMap) {
    const std::string earth = std::string(ZANDREL_GENERATED_DATA_DIR) + "/Storage/Earth/";
    auto load = [&](const std::string& type, int level, int x, int y) {
        const std::string file = earth + FaceNames[1] + "/" + type + "/" + std::to_string(level) + "_" + std::to_string(x) + "_" +
                                 std::to_string(y) + ".jpeg";
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto image = Engine::ImageConversion::Decode(bytes);
        EXPECT_TRUE(image.has_value()) << file;
        return image;
    };
    int deepest = 0;
    while (std::filesystem::exists(earth + FaceNames[1] + "/_MainTex/" + std::to_string(deepest + 1) + "_0_0.jpeg")) ++deepest;
    ASSERT_GE(deepest, 2);
    EXPECT_TRUE(std::filesystem::exists(earth + FaceNames[1] + "/_CloudsTex/" + std::to_string(deepest) + "_0_0.jpeg"))
        << "the clouds reach level " << deepest;
    // Luminance of pixel (x, y) of a decoded RGB image.
    auto luma = [](const Engine::DecodedImage& im, int x, int y) {
        const uint8_t* p = &im.pixels[(static_cast<size_t>(y) * im.width + x) * im.channels];
        return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    };
    const int count = 1 << deepest;
    double border = 0, inside = 0;
    for (int y = 0; y < count; ++y)
        for (int x = 0; x + 1 < count; ++x) {
            const auto left = load("_MainTex", deepest, x, y), right = load("_MainTex", deepest, x + 1, y);
            ASSERT_TRUE(left && right);
            const int n = left->width;
            for (int row = 0; row < left->height; ++row) {
                border += std::abs(luma(*left, n - 1, row) - luma(*right, 0, row));
                inside += std::abs(luma(*left, n - 1, row) - luma(*left, n - 2, row));
            }
        }
    EXPECT_LT(border, 0.5 * inside) << "the edges of neighbouring tiles differ as much as neighbouring pixels";
}

}  // namespace
}  // namespace Tarq::Sky::HiRes
