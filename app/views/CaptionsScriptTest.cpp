// The Glintor overlays: the captions' priority order (a strict weak order, tested on random mixes,
// where the old rule of stars by magnitude and the rest by id goes round in circles), the roll
// angle that rounding cannot make NaN, the arrow's travel along the border, and, drawn at a pinned
// time, a bright star's caption below it, the letter N on the northern horizon and the arrow
// toward the ISS below the horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "app/views/CaptionsScript.h"
#include "app/views/CardinalLabelsScript.h"
#include "app/views/PointerArrow.h"
#include "app/views/testdata/ViewsFixture.h"
#include "engine/render/testing/Pictures.h"
#include "render/stars/testdata/SkyDirections.h"
#include "satellites/Satellite.h"
#include "sky/PlanetNavigator.h"
#include "sky/SkyCoreBase.h"
#include "sky/catalogue/DeepSpaceObject.h"
#include "sky/catalogue/Star.h"

namespace Tarq::Zandrel {
namespace {

using namespace ViewsTest;
using MathLib::QuaternionD;
using MathLib::Vector3D;

std::vector<std::unique_ptr<Sky::SkyObject>> RandomMix(std::mt19937& rng, int n) {
    std::vector<std::unique_ptr<Sky::SkyObject>> objects;
    std::uniform_int_distribution<int> kind(0, 1), id(1, 20), mag(-2, 4);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Sky::StaticObject> o;
        if (kind(rng) == 0)
            o = std::make_unique<Sky::Star>();
        else
            o = std::make_unique<Sky::DeepSpaceObject>();
        o->SetId(id(rng));
        o->SetMagnitude(static_cast<float>(mag(rng)));
        objects.push_back(std::move(o));
    }
    return objects;
}

TEST(CaptionsOrderTest, TheOldRuleGoesRoundInACircleAndTheNewOneIsAStrictWeakOrder) {
    // Stars by magnitude (the fainter first), anything else by id: a cycle of three.
    auto oldRule = [](const Sky::SkyObject& a, const Sky::SkyObject& b) {
        const auto* sa = dynamic_cast<const Sky::Star*>(&a);
        const auto* sb = dynamic_cast<const Sky::Star*>(&b);
        if (sa && sb) return sa->magnitude() > sb->magnitude();
        return a.id() < b.id();
    };
    Sky::Star bright, faint;
    bright.SetId(5);
    bright.SetMagnitude(1);
    faint.SetId(10);
    faint.SetMagnitude(2);
    Sky::DeepSpaceObject other;
    other.SetId(7);
    ASSERT_TRUE(oldRule(faint, bright) && oldRule(bright, other) && oldRule(other, faint)) << "a cycle";
    // The new order keeps the old answers for two stars and for two others and orders the three.
    EXPECT_TRUE(CaptionsScript::Before(faint, bright));
    EXPECT_FALSE(CaptionsScript::Before(bright, faint));
    const bool a = CaptionsScript::Before(faint, bright), b = CaptionsScript::Before(bright, other),
               c = CaptionsScript::Before(other, faint);
    EXPECT_FALSE(a && b && c);

    std::mt19937 rng(39);
    for (int round = 0; round < 200; ++round) {
        auto objects = RandomMix(rng, 40);
        auto before = [](const std::unique_ptr<Sky::SkyObject>& x, const std::unique_ptr<Sky::SkyObject>& y) {
            return CaptionsScript::Before(*x, *y);
        };
        for (const auto& x : objects) {
            EXPECT_FALSE(before(x, x)) << "irreflexive";
            for (const auto& y : objects) {
                if (before(x, y)) {
                    EXPECT_FALSE(before(y, x)) << "asymmetric";
                }
                const bool bothStars = x->type() == Sky::SkyObjectType::Star && y->type() == Sky::SkyObjectType::Star;
                const bool neither = x->type() != Sky::SkyObjectType::Star && y->type() != Sky::SkyObjectType::Star;
                if (bothStars || neither) {
                    EXPECT_EQ(before(x, y), oldRule(*x, *y)) << "the old answer";
                }
                for (const auto& z : objects)
                    if (before(x, y) && before(y, z)) {
                        ASSERT_TRUE(before(x, z)) << "transitive";
                    }
            }
        }
        // A sort with it is defined (and under the sanitizers reads nothing out of range).
        std::sort(objects.begin(), objects.end(), before);
        EXPECT_TRUE(std::is_sorted(objects.begin(), objects.end(), before));
    }
}

TEST(CardinalLabelsTest, TheRollAngleIsClampedWhereRoundingPassesTheSinesRange) {
    // up along the camera's right, a hair longer than a unit after the turn: asin would give NaN.
    const QuaternionD roll = QuaternionD::AngleAxis(std::numbers::pi / 2, Vector3D(0, 0, 1));
    const Vector3D up = roll * Vector3D(1, 0, 0) * (1 + 1e-15);
    const double angle = CardinalLabelsScript::ZAngleForCaptions(up, roll);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_NEAR(angle, 90, 1e-6);
    EXPECT_NEAR(CardinalLabelsScript::ZAngleForCaptions(Vector3D(0, 1, 0), QuaternionD::identity), 0, 1e-12);
    EXPECT_NEAR(CardinalLabelsScript::ZAngleForCaptions(Vector3D(-1, 0, 0), QuaternionD::identity), -90, 1e-6);
}

class GlintorOverlaysPictureTest : public ViewsPictureTest {
protected:
    // The main camera draws into the same target first.
    void Draw() {
        DrawInto(*camera, *target);
        interface->interfaceCamera->clearFlags = Engine::CameraClearFlags::Depth;
        Frames(1);
        camera->Render();
        interface->interfaceCamera->Render();
        Engine::GraphicsDevice::Finish();
    }
    // A direction's pixel by the engine camera's own projection (from the bottom-left).
    Engine::Vector3 ScreenOf(const Vector3D& direction) const {
        return camera->WorldToScreenPoint(camera->transform().position() + static_cast<Engine::Vector3>(direction * 10.0));
    }
    // Rows of the box whose pixels go from the box's ground (its median brightness) to ink (more
    // than 0.1 from it) and back six times or more: letters, on whatever the ground is; a bare
    // patch or a line across the box has none or two.
    static int TextRows(const Engine::RenderTexture& t, int x0, int y0, int x1, int y1) {
        auto value = [&](int x, int y) {
            const Engine::Color c = t.GetPixel(x, y);
            return (c.r + c.g + c.b) / 3;
        };
        std::vector<float> all;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) all.push_back(value(x, y));
        std::nth_element(all.begin(), all.begin() + static_cast<long>(all.size() / 2), all.end());
        const float ground = all[all.size() / 2];
        int rows = 0;
        for (int y = y0; y <= y1; ++y) {
            int changes = 0;
            bool ink = false;
            for (int x = x0; x <= x1; ++x) {
                const bool now = std::abs(value(x, y) - ground) > 0.1f;
                if (now != ink) ++changes;
                ink = now;
            }
            if (changes >= 6) ++rows;
        }
        return rows;
    }
    static int Bright(const Engine::RenderTexture& t, int x0, int y0, int x1, int y1, float level) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Engine::Color c = t.GetPixel(x, y);
                if (std::min({c.r, c.g, c.b}) > level) ++n;
            }
        return n;
    }
};

TEST_F(GlintorOverlaysPictureTest, ABrightStarsCaptionTheLetterNAndTheArrowTowardTheIss) {
    // 18:00 UTC, 55 N 83 E: night, the ISS below the horizon.
    Start(Noon + 0.25, SkyCore::Mode::Glintor);
    for (int i = 0; i < 40; ++i) Draw();
    Engine::Testing::SavePicture(*target, "Glintor");

    CaptionsScript& captions = *views->captions;
    ASSERT_FALSE(captions.sorted.empty());
    // The brightest star on screen with its caption shown: 12 pixels (pixel scale 1) below it.
    const Sky::IViewer& viewer = *Sky::SkyCoreBase::Viewer();
    Caption* star = nullptr;
    for (Caption* c : captions.sorted)
        if (c->captionedObject->type() == Sky::SkyObjectType::Star && c->alpha > 0.99f) star = c;
    ASSERT_NE(star, nullptr) << "a star's caption is shown";
    // Where ERFA puts the star: its catalogue place (the packaged database's right ascension and
    // declination) turned into the scene's frame, not the program's own direction of it.
    const auto* named = dynamic_cast<const Sky::Star*>(star->captionedObject);
    ASSERT_NE(named, nullptr);
    const auto catalogue = Sky::Stars::Testing::ReadCatalogue(std::string(ZANDREL_GENERATED_DATA_DIR) + "/catalogs/objects.sqlite");
    ASSERT_EQ(catalogue.count(named->HIP), 1u) << star->Text();
    const auto& entry = catalogue.at(named->HIP);
    const Engine::Vector3 s = ScreenOf(Sky::Stars::Testing::SceneDirection(entry.raHours, entry.decDeg));
    EXPECT_NEAR(star->center.x, s.x, 1.5) << star->Text();
    EXPECT_NEAR(star->center.y, s.y - 12 * captions.PixelScale(), 1.5) << star->Text();
    // Its text drawn there: rows that change between bright and dark many times (letters), not a
    // bright patch (a disc or a line covering the place reads as one change or two).
    const int ty = static_cast<int>(std::lround(s.y - 12 * captions.PixelScale()));
    EXPECT_GE(TextRows(*target, static_cast<int>(s.x) - 40, ty - 8, static_cast<int>(s.x) + 40, ty + 8), 2)
        << "its text drawn at " << s.x << ", " << ty;

    // N where the northern horizon enters the view (the view looks along the navigator's forward).
    const auto& nav = *SkyCore::navigator;
    const Vector3D northDir = (nav.Position() + nav.Forward() - viewer.Position()).normalized();
    const Engine::Vector3 n = ScreenOf(northDir);
    auto* north = views->cardinals->labels[0];
    if (n.z > 0 && n.x > 0 && n.x < W && n.y > 0 && n.y < H) {
        ASSERT_TRUE(north->gameObject().activeSelf());
        EXPECT_NEAR(north->position().x + W / 2.0, n.x, 1.5);
        EXPECT_NEAR(north->position().y + H / 2.0, n.y, 1.5);
        EXPECT_GT(Bright(*target, static_cast<int>(n.x) - 12, static_cast<int>(n.y) - 12, static_cast<int>(n.x) + 12,
                         static_cast<int>(n.y) + 12, 0.5f),
                  5)
            << "the letter drawn at " << n.x << ", " << n.y;
    } else {
        ADD_FAILURE() << "the view must face the northern horizon: N at " << n.x << ", " << n.y;
    }

    // The arrow on the border toward the ISS, which is below the horizon and off screen.
    PointerArrow& arrow = *views->arrow;
    Sky::Satellite& iss = *core->Object();
    ASSERT_TRUE(arrow.IsArrowVisible(&iss));
    EXPECT_NEAR(arrow.selfVisibility, 1, 1e-6);
    // Where the ISS is: python-sgp4 and ERFA's direction from the observer (testdata/IssSeenAtSix.py),
    // turned into the scene's frame and then the view's, not the program's own direction of it.
    std::ifstream fixture(std::string(ZANDREL_SOURCE_DIR_DEFAULT) + "/app/views/testdata/IssSeenAtSix.txt");
    std::string comment;
    std::getline(fixture, comment);
    double raHours = 0, decDeg = 0;
    fixture >> raHours >> decDeg;
    ASSERT_TRUE(fixture) << "testdata/IssSeenAtSix.txt";
    const Vector3D toIss = Sky::Stars::Testing::SceneDirection(raHours, decDeg);
    const Engine::Vector3 issOnScreen = ScreenOf(toIss);
    EXPECT_TRUE(issOnScreen.z <= 0 || issOnScreen.x < 0 || issOnScreen.x > W || issOnScreen.y < 0 || issOnScreen.y > H)
        << "the ISS off the screen, at " << issOnScreen.x << ", " << issOnScreen.y;
    const Vector3D d = viewer.Rotation().Inverse() * toIss;
    const Engine::Vector2 at = arrow.position() + Engine::Vector2(W / 2.0f, H / 2.0f);
    const float margin = (arrow.border + arrow.DesignSize.x / 2) * arrow.PixelScale() + 1;
    const bool onBorder = at.x <= margin || at.x >= W - margin || at.y <= margin || at.y >= H - margin;
    EXPECT_TRUE(onBorder) << at.x << ", " << at.y;
    // On the ray from the centre toward the ISS.
    const double ray = std::atan2(d.y, d.x), seen = std::atan2(at.y - H / 2.0, at.x - W / 2.0);
    EXPECT_NEAR(std::remainder(ray - seen, 2 * std::numbers::pi), 0, 0.02);
    // Drawn there.
    EXPECT_GT(Engine::Testing::BrightestNear(*target, static_cast<int>(at.x), static_cast<int>(at.y), 4), 0.6f);
    // It fades in over 0.5 s (25 frames at 50 a second) and, with nothing selected, out over 0.1 s.
    arrow.selfVisibility = 0;
    for (int i = 0; i < 24; ++i) arrow.Step(0.02f);
    EXPECT_LT(arrow.selfVisibility, 1);
    arrow.Step(0.02f);
    EXPECT_NEAR(arrow.selfVisibility, 1, 1e-5);
    auto& facade = Sky::SkyCoreBase::Instance();
    const auto selected = facade.GetSelectedObject;
    facade.GetSelectedObject = [] { return static_cast<Sky::SkyObject*>(nullptr); };
    for (int i = 0; i < 4; ++i) arrow.Step(0.02f);
    EXPECT_GT(arrow.selfVisibility, 0);
    arrow.Step(0.02f);
    EXPECT_NEAR(arrow.selfVisibility, 0, 1e-5);
    facade.GetSelectedObject = selected;
}

}  // namespace
}  // namespace Tarq::Zandrel
