/*
 * Checks the facade's matrices, callbacks and busy test, along with the fades of InfoState, the
 * PathManager switch and the VisualState event. The fixture starts each of its tests from a fresh
 * facade whose callbacks read the fixture's own viewer and selection, so a test changes those
 * members to change what the facade sees. Matrix tests read the static scratch matrices right
 * after UpdateMatrix, before another call overwrites them. The plain tests at the end do without
 * the fixture.
 */
#include "sky/SkyCoreBase.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/platform/Screen.h"
#include "ephemeris/testdata/TestBodies.h"
#include "sky/InfoState.h"
#include "sky/PathManager.h"
#include "sky/TimeManager.h"
#include "sky/VisualState.h"
#include "sky/testdata/TestSky.h"

using namespace Tarq::Sky;
using Tarq::Astronomy::Testing::PointBody;
using Tarq::MathLib::QuaternionD;
using Tarq::MathLib::Vector3D;
using Tarq::Sky::Testing::TestObject;
using Tarq::Sky::Testing::TestViewer;

namespace {
class SkyCoreBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkyCoreBase::ResetForTesting();
        // A square screen as tall as the test viewer: the projection takes the viewer's height.
        Engine::Screen::SetSize(1000, 1000);
        SkyCoreBase::Instance().GetViewer = [this] { return &viewer; };
        SkyCoreBase::Instance().GetSelectedObject = [this] { return selected; };
        // InfoState is static and outlives a test, so each value is put back here; otherwise the
        // fade tests would depend on the order in which they run.
        InfoState::infoFade = 1;
        InfoState::isInfoMode = false;
        InfoState::skyObject = nullptr;
        InfoState::prevSkyObject = nullptr;
        InfoState::FlyProgress = 0;
    }
    // The installed callbacks capture this fixture, so they must be dropped before it is
    // destroyed.
    void TearDown() override { SkyCoreBase::ResetForTesting(); }

    TestViewer viewer;
    SkyObject* selected = nullptr;
};

// Compares one row with float tolerance; the row number in the message tells which of several
// calls failed.
void ExpectRow(const Engine::Matrix4x4& m, int row, float a, float b, float c, float d) {
    EXPECT_FLOAT_EQ(m(row, 0), a) << "row " << row;
    EXPECT_FLOAT_EQ(m(row, 1), b) << "row " << row;
    EXPECT_FLOAT_EQ(m(row, 2), c) << "row " << row;
    EXPECT_FLOAT_EQ(m(row, 3), d) << "row " << row;
}
}  // namespace

TEST_F(SkyCoreBaseTest, Mvp1OfTheIdentityViewerIsScaledByItsLargestElement) {
    Engine::Matrix4x4 mvp1;
    // The depth row comes from -(0.5 / 1 + 1) = -1.5 and -0.5 * 1.5 = -0.75; the flipped z axis of
    // the view then makes the first of them +1.5. Only mvp is scaled, so cam still holds these
    // values afterwards.
    SkyCoreBase::UpdateMatrix(mvp1, Vector3D::zero, Engine::Matrix4x4::identity(), 0.5, 1);
    // Before the scaling: rows (1 0 0 0), (0 1 0 0), (0 0 1.5 -0.75), (0 0 1 0).
    EXPECT_DOUBLE_EQ(SkyCoreBase::cam[10], 1.5);
    EXPECT_DOUBLE_EQ(SkyCoreBase::cam[11], -0.75);
    // The largest element is 1.5, so 1 becomes 2/3, 1.5 becomes 1 and -0.75 becomes -0.5.
    ExpectRow(mvp1, 0, 2.0f / 3, 0, 0, 0);
    ExpectRow(mvp1, 1, 0, 2.0f / 3, 0, 0);
    ExpectRow(mvp1, 2, 0, 0, 1, -0.5f);
    ExpectRow(mvp1, 3, 0, 0, 2.0f / 3, 0);
}

TEST_F(SkyCoreBaseTest, Mvp1IsNotRescaledWhenItsLargestElementIsOne) {
    // A wide depth range and an object matrix that halves z keep every element at most 1; the x
    // and y scales are exactly 1.
    Engine::Matrix4x4 object = Engine::Matrix4x4::identity();
    // With z left alone the depth element would be 0.5 / 1000 + 1 = 1.0005, enough to set off the
    // division; halved, it is 0.50025.
    object(2, 2) = 0.5f;
    Engine::Matrix4x4 mvp1;
    SkyCoreBase::UpdateMatrix(mvp1, Vector3D::zero, object, 0.5, 1000);
    ExpectRow(mvp1, 0, 1, 0, 0, 0);
    ExpectRow(mvp1, 1, 0, 1, 0, 0);
    ExpectRow(mvp1, 2, 0, 0, static_cast<float>((0.5 / 1000 + 1) * 0.5), static_cast<float>(-0.5 * (0.5 / 1000 + 1)));
    ExpectRow(mvp1, 3, 0, 0, 0.5f, 0);
}

TEST_F(SkyCoreBaseTest, Mvp1TranslatesByTheObserverAndRotatesIntoTheCamera) {
    // The screen's height differs from the viewer's on purpose, so the aspect check below shows
    // which of the two is used.
    Engine::Screen::SetSize(1600, 800);
    viewer.rotation = QuaternionD::YRotation(std::numbers::pi / 2);
    viewer.tan = 0.5;
    Engine::Matrix4x4 mvp1;
    SkyCoreBase::UpdateMatrix(mvp1, Vector3D(0, 0, 0), Engine::Matrix4x4::identity(), 0.5, 1);
    // The camera looks along world +x: a point ahead projects to the screen centre.
    const auto& m = SkyCoreBase::mvp;
    // The scaling divides all of clip by the same number, so the ratios to clip[3] don't change.
    // Here the largest element is the y scale 1 / 0.5 = 2, which takes clip[3] from 10 to 5; a
    // positive value means the point lies in front of the camera.
    double p[4] = {10, 0, 0, 1}, clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3] * p[3];
    EXPECT_NEAR(clip[0] / clip[3], 0, 1e-12);
    EXPECT_NEAR(clip[1] / clip[3], 0, 1e-12);
    EXPECT_GT(clip[3], 0);
    // The x scale follows the view's aspect ratio: (1/t) * the viewer's height (1000, a view
    // taller than this screen's 800) / W.
    EXPECT_NEAR(SkyCoreBase::perspective[0], 2 * 1000.0 / 1600, 1e-15);
    SkyCoreBase::UpdateMatrix(mvp1, Vector3D(3, 0, 0), Engine::Matrix4x4::identity(), 0.5, 1);
    // The observer is subtracted from the world, hence the minus sign.
    EXPECT_EQ(SkyCoreBase::trans[3], -3);
}

TEST_F(SkyCoreBaseTest, IsBusyComparesReferences) {
    // Nothing selected and nothing tracked: null equals null.
    EXPECT_TRUE(SkyCoreBase::IsBusy(nullptr));
    // Both objects have the same id and type, so a comparison by value would take one for the
    // other.
    TestObject a(1, SkyObjectType::Star), b(1, SkyObjectType::Star);
    EXPECT_FALSE(SkyCoreBase::IsBusy(&a));
    selected = &a;
    EXPECT_TRUE(SkyCoreBase::IsBusy(&a));
    EXPECT_FALSE(SkyCoreBase::IsBusy(&b));  // equal, but another object
    // The selection is still a, so b can only be busy through the viewer's tracking.
    viewer.tracked = &b;
    EXPECT_TRUE(SkyCoreBase::IsBusy(&b));
    TestObject c(2, SkyObjectType::Planet);
    InfoState::prevSkyObject = &c;
    EXPECT_TRUE(SkyCoreBase::IsBusy(&c));
}

TEST_F(SkyCoreBaseTest, ViewerIsNullBeforeTheFacadeExists) {
    // SetUp has already created an instance, which has to go before the empty state can be
    // checked.
    SkyCoreBase::ResetForTesting();
    EXPECT_EQ(SkyCoreBase::Viewer(), nullptr);
    // Instance() creates the object here, so this covers the second way to get null: an instance
    // whose callback is empty.
    SkyCoreBase::Instance().GetViewer = nullptr;  // a facade without its viewer yet
    EXPECT_EQ(SkyCoreBase::Viewer(), nullptr);
    SkyCoreBase::Instance().GetViewer = [this] { return &viewer; };
    EXPECT_EQ(SkyCoreBase::Viewer(), &viewer);
}

TEST_F(SkyCoreBaseTest, SurfaceNotificationsReachTheInstalledCallbacks) {
    int enabled = 0, disabled = 0;
    SkyCoreBase::Instance().OnSurfaceEnabled = [&](BaseSurface*) { ++enabled; };
    SkyCoreBase::Instance().OnSurfaceDisabled = [&](BaseSurface*) { ++disabled; };
    // The null surface is merely handed on to the callbacks. One call against two gives different
    // counts, so swapped notifications would be noticed.
    SkyCoreBase::SurfaceEnabled(nullptr);
    SkyCoreBase::SurfaceDisabled(nullptr);
    SkyCoreBase::SurfaceDisabled(nullptr);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 2);
}

TEST(SkyCoreBaseMatrices, MultMatrixIsTheRowMajorProduct) {
    SkyCoreBase::Matrix a{}, b{}, m{};
    for (int i = 0; i < 16; ++i) {
        a[i] = i + 1;
        // Whole numbers from -2 to 2 are exact in float, so the double and float overloads can be
        // compared for strict equality below.
        b[i] = (i % 5) - 2;
    }
    SkyCoreBase::MultMatrix(a, b, m);
    // Row 1, column 2: 5 * 0 + 6 * -1 + 7 * -2 + 8 * 2 = -4.
    EXPECT_EQ(m[4 * 1 + 2], a[4] * b[2] + a[5] * b[6] + a[6] * b[10] + a[7] * b[14]);
    Engine::Matrix4x4 e;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) e(r, c) = static_cast<float>(b[4 * r + c]);
    SkyCoreBase::Matrix m2{};
    SkyCoreBase::MultMatrix(a, e, m2);
    EXPECT_EQ(m, m2);
    EXPECT_EQ(SkyCoreBase::Identity()[5], 1);
    EXPECT_EQ(SkyCoreBase::Identity()[4], 0);
}

TEST_F(SkyCoreBaseTest, AnimationAlphaOfASatelliteRaisesTheSharedFade) {
    Tarq::Sky::BaseSolarObject body("sat", PointBody(Vector3D(1, 0, 0)), nullptr, 1, false, 0);
    TestObject satellite(25544, SkyObjectType::Satellite, "ISS", &body);
    // The first call returns the fade as it stood, 0, and leaves it at 1. The second satellite
    // then gets 1, which shows that the fade is shared and not kept per object.
    InfoState::infoFade = 0;  // as the application sets it at start-up
    EXPECT_EQ(InfoState::AnimationAlpha(satellite), 0);
    EXPECT_EQ(InfoState::infoFade, 1);
    TestObject other(5, SkyObjectType::Satellite, "other", &body);
    EXPECT_EQ(InfoState::AnimationAlpha(other), 1);
}

TEST_F(SkyCoreBaseTest, CommonAnimationAlphaFollowsTheFlight) {
    TestObject a(1, SkyObjectType::Star), b(2, SkyObjectType::Star), c(3, SkyObjectType::Star);
    // An object that is neither the current nor the previous one gets the passed alpha back.
    EXPECT_FLOAT_EQ(InfoState::CommonAnimationAlpha(&c, 0.3f), 0.3f);
    InfoState::skyObject = &a;
    InfoState::prevSkyObject = &b;
    EXPECT_EQ(InfoState::CommonAnimationAlpha(&a, 0.3f), 1);
    EXPECT_FLOAT_EQ(InfoState::CommonAnimationAlpha(&b, 0.3f), 0.3f);
    InfoState::isInfoMode = true;
    // In information mode the passed 0.3 no longer counts: the current object fades in with the
    // flight at 0.25 while the previous one fades out at 1 - 0.25 = 0.75.
    InfoState::FlyProgress = 0.25f;
    EXPECT_FLOAT_EQ(InfoState::CommonAnimationAlpha(&a, 0.3f), 0.25f);
    EXPECT_FLOAT_EQ(InfoState::CommonAnimationAlpha(&b, 0.3f), 0.75f);
}

TEST_F(SkyCoreBaseTest, MissionAlphaFollowsTheBodyItOrbits) {
    // A constant clock keeps the result independent of the time of the run.
    TimeManager::SetInstance(std::make_unique<TimeManager>([] { return 2451545.0; }, [] { return 0.0; }));
    Tarq::Sky::BaseSolarObject mars("Mars", PointBody(Vector3D(100, 0, 0)), nullptr, 3389, false, 0);
    Tarq::Sky::BaseSolarObject probe("probe", PointBody(Vector3D(1, 0, 0)), &mars, 0.001, false, 0);
    TestObject marsObject(4, SkyObjectType::Planet, "Mars", &mars);
    TestObject mission(77, SkyObjectType::Mission, "probe", &probe);
    InfoState::skyObject = &marsObject;
    InfoState::isInfoMode = true;
    InfoState::FlyProgress = 0.6f;
    // Differs from FlyProgress so that the expected 0.6 can't have come from the shared fade.
    InfoState::infoFade = 0.2f;
    // The mission is as visible as the body it orbits while the view flies there.
    EXPECT_FLOAT_EQ(InfoState::AnimationAlpha(mission), 0.6f);
}

TEST(PathManager, UseStreamingAssetsKeepsAnExplicitChoice) {
    // Reads the value before any choice is made, so no earlier test in the same process may have
    // switched it on.
    EXPECT_FALSE(PathManager::UseStreamingAssets());
    PathManager::SetUseStreamingAssets(true);
    EXPECT_TRUE(PathManager::UseStreamingAssets());
    PathManager::SetUseStreamingAssets(false);
    EXPECT_FALSE(PathManager::UseStreamingAssets());
}

TEST(VisualState, StyleChangedReachesTheSubscribersOnly) {
    VisualState::StyleChanged();  // nobody listens: nothing happens
    int calls = 0;
    {
        // The subscription lasts as long as the connection object. Leaving the block ends it, so
        // of the three StyleChanged calls only the middle one is counted.
        Engine::Connection c = VisualState::OnStyleChanged().Subscribe([&] { ++calls; });
        VisualState::StyleChanged();
    }
    VisualState::StyleChanged();
    EXPECT_EQ(calls, 1);
}

TEST(InfoState, ScreenGapFromTheScreenSides) {
    Engine::Screen::SetSize(1080, 1920);
    // Height times 1.5 over width, about 2.667 for this portrait screen.
    EXPECT_DOUBLE_EQ(InfoState::InfoScreenGap(), 1920 * 1.5 / 1080);
}
