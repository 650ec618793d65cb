// The atlas labels on a body host: the names of the current atlas bent onto the planet, chosen by
// their size on screen and by how they face the viewer, and drawn.
#include "render/surfaces/AtlasSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/testing/Pictures.h"
#include "math/MathEx.h"
#include "render/atlas/AtlasProvider.h"
#include "render/atlas/LocationConverter.h"
#include "render/bodies/testdata/BodiesTestSupport.h"
#include "render/surfaces/testdata/SurfaceHost.h"
#include "render/trails/testdata/CameraViewer.h"

namespace Tarq::Sky {
namespace {

using Atlas::FeatureData;
using MathLib::Vector3D;
using Viewer = Trails::Testing::CameraViewer;

constexpr int Side = 256;
constexpr double EarthRadiusKm = 6371;

// The body's matrix as the sky view makes it: the camera's view-projection times the object's.
struct CameraProvider : SurfacesTest::FakeProvider {
    Engine::Camera* camera = nullptr;
    void CalculateMatrix(Engine::Matrix4x4& mvp1, const Engine::Transform& transform) const override {
        mvp1 = camera->projectionMatrix() * camera->worldToCameraMatrix() * transform.localToWorldMatrix();
    }
};

FeatureData Feature(const std::string& name, int kind, float drawSize, float lat, float lon) {
    FeatureData f;
    f.name = name;
    f.kind = kind;
    f.realSize = static_cast<float>(drawSize * EarthRadiusKm);  // on a planet of one Earth radius
    f.lat = lat;
    f.lon = lon;
    f.loc = static_cast<Engine::Vector3>(MathLib::MathEx::LonLatDegToDecart(lon, lat));
    return f;
}

class AtlasSurfaceTest : public Bodies::Testing::BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        Engine::Resources::ResetForTesting();  // the packaged templates
        Engine::RenderPipeline::Install();
        RegisterSurfaceComponents();
        Bodies::Testing::RegisterTestSurface<>("Plain");
        Engine::Screen::SetSize(Side, Side);
        Atlas::AtlasProvider::Instance().ResetForTesting();
        viewer = std::make_unique<Viewer>(&target);
        SkyCoreBase::Instance().GetViewer = [this] { return static_cast<IViewer*>(viewer.get()); };
    }
    void TearDown() override {
        SkyCoreBase::Instance().GetViewer = nullptr;
        Atlas::AtlasProvider::Instance().ResetForTesting();
        Engine::Application::SetStreamingAssetsPath("");
        viewer.reset();
        Engine::RenderPipeline::Uninstall();
        BodiesTest::TearDown();
    }
    // An atlas of these features for "Vesta", of one Earth radius, made current.
    void LoadAtlas(const std::vector<FeatureData>& features) {
        const std::string dir = Tarq::Testing::ScratchFolder(
            "atlas-surface-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir + "/Atlas");
        Engine::Application::SetStreamingAssetsPath(dir);
        Atlas::Category craters;
        craters.name = "Craters";
        craters.code = "AA";
        Atlas::LocationConverter::WriteCategoriesBinary(dir + "/Atlas/vesta_categories.bin", {craters, craters});
        Atlas::LocationConverter::WriteFeaturesBinary(dir + "/Atlas/vesta_features.bin", features);
        Atlas::AtlasProvider::Instance().LoadAtlasForPlanet("Vesta", 1);
        Engine::Application::SetStreamingAssetsPath("");  // the packaged templates again
    }
    // A host at the origin with the packaged label surface, made (hidden) after the atlas was loaded.
    AtlasSurface& Host(float pixelSize) {
        planet = Trails::Testing::CircleBody(4, "Vesta", nullptr, 100, 687);
        auto& o = Engine::GameObject::Create("body");
        o.SetActive(false);
        body = &o.AddComponent<Bodies::BaseBody>();
        body->mainSurfaceNames = {"Plain"};
        body->surfaceNames = {"Plain", "Atlas"};
        auto p = std::make_unique<CameraProvider>();
        provider = p.get();
        provider->camera = &viewer->camera;
        provider->pixelSize = pixelSize;
        body->Init(planet.get(), std::move(p), nullptr);
        o.SetActive(true);
        auto* labels = dynamic_cast<AtlasSurface*>(body->AddSurface("Atlas", false));
        EXPECT_NE(labels, nullptr) << "the packaged template: " << ::testing::PrintToString(log);
        if (labels == nullptr) throw std::runtime_error("no surface");
        return *labels;
    }
    static size_t IndexOf(const AtlasSurface& s, const std::string& name) {
        for (size_t i = 0; i < s.fdata.size(); ++i)
            if (s.fdata[i].name == name) return i;
        ADD_FAILURE() << name;
        return 0;
    }
    static bool Shown(const AtlasSurface& s, const std::string& name) {
        const size_t i = IndexOf(s, name);
        return s.combineMeshes[i].mesh != nullptr && s.combineMeshes[i].mesh == s.poiMeshes[i].get();
    }

    Engine::RenderTexture target{Side, Side, 24, Engine::RenderTextureFormat::ARGB32};
    std::unique_ptr<Viewer> viewer;
    Bodies::BaseBody* body = nullptr;
    CameraProvider* provider = nullptr;
};

// PSS = PixelSize / (2 × the larger screen side): 1 with 512 pixels on a 256-pixel screen.
TEST_F(AtlasSurfaceTest, LabelsAreChosenBySizeOnScreenAndFacingWhenThePlanetIsHuge) {
    LoadAtlas({Feature("Scene Start", 0, 0.5f, 0, 0), Feature("Tiny", 1, 0.05f, 10, 5), Feature("Near", 1, 0.5f, 0, 0),
               Feature("Far", 1, 0.5f, 0, 180), Feature("Polar", 1, 0.5f, 88, 0), Feature("Pole", 1, 0.5f, 89.99f, 0),
               Feature("North", 1, 0.5f, 30, 0), Feature("Twin", 1, 0.5f, 30.5f, 0)});
    const Engine::Vector3 near = static_cast<Engine::Vector3>(MathLib::MathEx::LonLatDegToDecart(0, 0));
    viewer->Look(Vector3D(near) * 5, Vector3D(0, 0, 0));
    AtlasSurface& labels = Host(2 * Side);
    ASSERT_EQ(labels.fdata.size(), 8u);
    ASSERT_EQ(labels.poiMeshes.size(), 8u);
    labels.Show();
    Frames(1, 0.02);
    EXPECT_FALSE(Shown(labels, "Tiny"));  // 0.05 on screen
    EXPECT_TRUE(Shown(labels, "Near"));
    EXPECT_TRUE(Shown(labels, "Far"));  // below PSS 2 the side does not matter
    // The "Scene" entry of kind 0 never gets a mesh.
    EXPECT_EQ(labels.combineMeshes[IndexOf(labels, "Scene Start")].mesh, nullptr);
    // Seen from the equator, the labels by the pole stand nearly edge on: their letters would show
    // a fraction of their height, so they go.
    EXPECT_FALSE(Shown(labels, "Polar"));
    EXPECT_FALSE(Shown(labels, "Pole"));
    // "Twin" lies on "North" (as large, listed after it): it goes, so that they do not run together.
    EXPECT_TRUE(Shown(labels, "North"));
    EXPECT_FALSE(Shown(labels, "Twin"));
    const size_t shownVertices =
        labels.poiMeshes[IndexOf(labels, "Near")]->vertices.size() + labels.poiMeshes[IndexOf(labels, "Far")]->vertices.size() +
        labels.poiMeshes[IndexOf(labels, "North")]->vertices.size();
    EXPECT_EQ(labels.mesh().vertices.size(), shownVertices);

    provider->pixelSize = 6 * Side;  // PSS 3
    Frames(1, 0.02);
    EXPECT_TRUE(Shown(labels, "Near"));  // 1.5 on screen, facing the viewer
    EXPECT_FALSE(Shown(labels, "Far"));
    EXPECT_FALSE(Shown(labels, "Polar"));
    provider->pixelSize = 8 * Side;  // PSS 4: 2 on screen, too large
    Frames(1, 0.02);
    EXPECT_FALSE(Shown(labels, "Near"));

    // Near the pole the label spans half a turn of longitude, no more; it lies above the surface,
    // also where |cos lat| is below 0.001.
    const Engine::Mesh& polar = *labels.poiMeshes[IndexOf(labels, "Polar")];
    ASSERT_GT(polar.vertices.size(), 0u);
    double lo = 10, hi = -10;
    for (const Engine::Vector3& v : polar.vertices) {
        const double lambda = std::atan2(v.z, v.x);
        lo = std::min(lo, lambda);
        hi = std::max(hi, lambda);
        EXPECT_NEAR(v.magnitude(), 1.015 + 0.01 * 0.5, 1e-4);
    }
    EXPECT_LE(hi - lo, std::numbers::pi + 1e-4);
    EXPECT_GE(hi - lo, std::numbers::pi * 0.9);
    for (const Engine::Vector3& v : labels.poiMeshes[IndexOf(labels, "Pole")]->vertices)
        EXPECT_NEAR(v.magnitude(), 1.015 + 0.01 * 0.5, 1e-4);
}

TEST_F(AtlasSurfaceTest, ShowingFadesTheLabelsInAndHidingAHiddenSurfaceReportsAtOnce) {
    LoadAtlas({Feature("Near", 1, 0.5f, 0, 0)});
    AtlasSurface& labels = Host(2 * Side);
    int finished = 0;
    labels.VisibilityChangeFinished = [&] { ++finished; };
    labels.Show();
    EXPECT_EQ(finished, 0);
    Frames(5, 0.1);
    EXPECT_GT(labels.alpha, 0);
    EXPECT_LT(labels.alpha, 1);
    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(labels.alpha, 1);
    EXPECT_EQ(finished, 1);
    labels.Show();  // shown, no fade: reported at once
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(labels.showAlpha.Processing());

    labels.Hide();
    ASSERT_TRUE(FramesUntil([&] { return finished == 3; }, true, 0.1));
    EXPECT_FALSE(labels.gameObject().activeSelf());
    labels.Hide();  // hidden, no fade: reported at once
    EXPECT_EQ(finished, 4);
}

// The Moon's and Mars's packaged atlases (from the gazetteer): every name gets its label; seen
// from in front, the names nearest the viewer are drawn in the body's colour over the dark sky.
TEST_F(AtlasSurfaceTest, TheMoonAndMarsAreLabelledFromTheirPackagedAtlases) {
    for (const auto& [planetName, radiusKm] : {std::pair{"Mars", 3389.5}, std::pair{"Moon", 1737.4}}) {
        Atlas::AtlasProvider::Instance().LoadAtlasForPlanet(planetName, static_cast<float>(radiusKm / EarthRadiusKm));
        const Atlas::PlanetAtlas* atlas = Atlas::AtlasProvider::Instance().CurrentAtlas();
        ASSERT_NE(atlas, nullptr);
        ASSERT_GT(atlas->FeatureDataCount(), 500) << planetName;
        viewer->Look(Vector3D(0, 0, -3.2), Vector3D(0, 0, 0));
        AtlasSurface& labels = Host(4 * Side);  // PSS 2: large labels facing the viewer
        ASSERT_EQ(labels.poiMeshes.size(), static_cast<size_t>(atlas->FeatureDataCount()));
        for (const auto& m : labels.poiMeshes) ASSERT_NE(m, nullptr);
        labels.mainColor = Engine::Color(1, 1, 0, 1);
        labels.Show();
        Frames(25, 0.1);
        ASSERT_FLOAT_EQ(labels.alpha, 1);
        ASSERT_GT(labels.mesh().vertices.size(), 0u) << planetName;
        viewer->camera.Render();
        Engine::Testing::SavePicture(target, std::string("atlas-labels-") + planetName);
        int yellow = 0;
        for (int y = 0; y < Side; y += 2)
            for (int x = 0; x < Side; x += 2) {
                const Engine::Color c = target.GetPixel(x, y);
                if (c.r > 0.5f && c.g > 0.5f && c.b < 0.2f) ++yellow;
            }
        EXPECT_GT(yellow, 40) << planetName;
        const Engine::Color corner = target.GetPixel(1, 1);
        EXPECT_LT(corner.r + corner.g + corner.b, 0.05f) << planetName;
        body->gameObject().SetActive(false);
        Engine::GameObject::Destroy(&body->gameObject());
    }
}

// The Moon's (and Mars's) whole disc on screen, its labels laid out at the size it is drawn: every
// label shown on the near side stands clear of the others, and its text is tall enough to read. On a
// phone-sized screen several are; on a small one, names that would be a few pixels tall are not
// shown at all.
TEST_F(AtlasSurfaceTest, TheMoonsAndMarssLabelsAreLegibleAndDoNotOverlap) {
    struct Case {
        const char* planet;
        double radiusKm;
        int side;
        double distance;  // Moon radii from its centre
        int fewest, most;  // labels wholly on screen
    };
    // The Moon half the frame across, then filling most of it (labels foreshortened toward the
    // limb); on a small screen the same Moon's labels are all under 8 pixels: none is drawn, not
    // even as a smear. Mars the same way, except that on the small screen its largest regions'
    // names (Arabia Terra's is some 14 pixels tall there) are still legible and shown.
    const Case cases[] = {{"Moon", 1737.4, 768, 4, 3, 1000}, {"Moon", 1737.4, 768, 2.6, 3, 1000}, {"Moon", 1737.4, 256, 4, 0, 0},
                          {"Mars", 3389.5, 768, 4, 3, 1000}, {"Mars", 3389.5, 768, 2.6, 3, 1000}, {"Mars", 3389.5, 256, 4, 1, 1000}};
    for (const auto& [planet, radiusKm, side, distance, fewest, most] : cases) {
        SCOPED_TRACE(std::string(planet) + ", " + std::to_string(side) + " pixels at " + std::to_string(distance));
        Atlas::AtlasProvider::Instance().LoadAtlasForPlanet(planet, static_cast<float>(radiusKm / EarthRadiusKm));
        ASSERT_NE(Atlas::AtlasProvider::Instance().CurrentAtlas(), nullptr);
        Engine::RenderTexture picture(side, side, 24, Engine::RenderTextureFormat::ARGB32);
        Engine::Screen::SetSize(side, side);
        viewer->camera.targetTexture = &picture;
        // Facing longitude 0, latitude 0.
        viewer->Look(Vector3D(MathLib::MathEx::LonLatDegToDecart(0, 0)) * distance, Vector3D(0, 0, 0));
        // The radius in pixels of the unit globe at that distance.
        const float radius = static_cast<float>(1 / std::sqrt(distance * distance - 1) * side / 2 / viewer->Tan());
        AtlasSurface& labels = Host(radius);
        labels.mainColor = Engine::Color(1, 1, 0, 1);
        labels.Show();
        Frames(25, 0.1);
        viewer->camera.Render();
        Engine::Testing::SavePicture(picture, std::string("atlas-labels-") + planet + "-" + std::to_string(side) + "-" +
                                                  std::to_string(int(distance * 10)));
        struct Box {
            float x0, y0, x1, y1;
        };
        std::vector<std::pair<size_t, Box>> boxes;
        const Vector3D eye = viewer->Position();
        for (size_t i = 0; i < labels.fdata.size(); ++i) {
            if (labels.combineMeshes[i].mesh == nullptr || labels.combineMeshes[i].mesh != labels.poiMeshes[i].get()) continue;
            const Engine::Vector3 w = labels.transform().TransformPoint(labels.fdata[i].loc);
            if (Engine::Vector3::Dot(w, static_cast<Engine::Vector3>(eye) - w) <= 0) continue;  // behind the globe
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (const Engine::Vector3& v : labels.poiMeshes[i]->vertices) {
                const Engine::Vector3 s = viewer->camera.WorldToScreenPoint(labels.transform().TransformPoint(v));
                b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
            }
            boxes.push_back({i, b});
        }
        int measured = 0;
        for (size_t a = 0; a < boxes.size(); ++a) {
            const Box& p = boxes[a].second;
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const Box& q = boxes[b].second;
                EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1)
                    << labels.fdata[boxes[a].first].name << " overlaps " << labels.fdata[boxes[b].first].name;
            }
            // The text's height: the rows of the picture inside the box that hold its yellow, for the
            // labels wholly on screen.
            if (p.x0 < 0 || p.y0 < 0 || p.x1 >= side || p.y1 >= side) continue;
            int rows = 0;
            for (int y = static_cast<int>(p.y0); y <= static_cast<int>(p.y1); ++y) {
                bool text = false;
                for (int x = static_cast<int>(p.x0); x <= static_cast<int>(p.x1) && !text; ++x) {
                    const Engine::Color c = picture.GetPixel(x, y);
                    text = c.r > 0.3f && c.g > 0.3f && c.b < 0.2f;
                }
                rows += text ? 1 : 0;
            }
            ++measured;
            EXPECT_GE(rows, 6) << labels.fdata[boxes[a].first].name << " is too small to read";
            // Its letters' height as drawn: the text mesh's extent on screen along the direction
            // its local north takes there (a label near the limb is squashed along it).
            const size_t i = boxes[a].first;
            const auto& f = labels.fdata[i];
            const double lat = f.lat * std::numbers::pi / 180, lon = f.lon * std::numbers::pi / 180;
            auto onScreen = [&](double la) {
                const Engine::Vector3 local(static_cast<float>(std::cos(lon) * std::cos(la)), static_cast<float>(std::sin(la)),
                                            static_cast<float>(std::sin(lon) * std::cos(la)));
                return viewer->camera.WorldToScreenPoint(labels.transform().TransformPoint(local));
            };
            const Engine::Vector3 s0 = onScreen(lat - 1e-3), s1 = onScreen(lat + 1e-3);
            const float ux = s1.x - s0.x, uy = s1.y - s0.y, ul = std::hypot(ux, uy);
            ASSERT_GT(ul, 0);
            float lo = 1e9f, hi = -1e9f;
            for (const Engine::Vector3& v : labels.poiMeshes[i]->vertices) {
                const Engine::Vector3 sv = viewer->camera.WorldToScreenPoint(labels.transform().TransformPoint(v));
                const float along = (sv.x * ux + sv.y * uy) / ul;
                lo = std::min(lo, along), hi = std::max(hi, along);
            }
            EXPECT_GE(hi - lo, AtlasSurface::MinTextPixels - 0.5f) << f.name << " is drawn squashed";
        }
        EXPECT_GE(measured, fewest);
        EXPECT_LE(measured, most);
        if (most == 0) {
            int yellow = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const Engine::Color c = picture.GetPixel(x, y);
                    yellow += c.r > 0.2f && c.g > 0.2f && c.b < 0.1f ? 1 : 0;
                }
            EXPECT_EQ(yellow, 0) << "labels drawn too small to read";
        }
        viewer->camera.targetTexture = &target;
        body->gameObject().SetActive(false);
        Engine::GameObject::Destroy(&body->gameObject());
        Frames(1, 0.1);
    }
}

}  // namespace
}  // namespace Tarq::Sky
