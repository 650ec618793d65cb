// Sampling, windows, fades and resampling of one orbit line, over circular orbits about the
// scene's origin seen by a viewer at the origin.
#include "render/trails/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/render/Shader.h"
#include "render/trails/OrbitTrajectoryObject.h"
#include "render/trails/SolarTrajectoryObject.h"
#include "render/trails/testdata/TrailsTestSupport.h"

namespace Tarq::Sky::Trails {
namespace {

using MathLib::Vector3D;
using Testing::CircleBodyMath;

// A circle whose centre drifts: it never closes on itself.
class DriftBodyMath : public CircleBodyMath {
public:
    using CircleBodyMath::CircleBodyMath;
    // With a period of 1 the body comes back displaced by 0.5 along x, a gap far too large to pass
    // for a closed orbit.
    Vector3D GetPosition(double jd) override { return CircleBodyMath::GetPosition(jd) + Vector3D(0.5 * jd, 0, 0); }
};

// Tests single lines without the manager: each test updates its line itself after a tick, and
// moves the clock separately when the date matters. Ticks advance the fades, while the date
// decides which samples are needed.
class TrajectoryTest : public Testing::TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        SetClock(J0 + 10.3);
        // From ten Earth radii, a field of 30 degrees: the half-width of the view at a body on the
        // unit circle is 10 tan 15° = 2.68, so the samples' scale is 1/4.
        viewer = std::make_unique<Testing::CameraViewer>();
        // The view runs straight down the y axis, so the default up vector would be parallel to it
        // and leave the roll undefined. The z axis is given instead.
        viewer->Look({0, 10, 0}, {0, 0, 0}, {0, 0, 1});
    }
    // Uses no state of the fixture, which matters because the circle member below is initialised
    // through it before SetUp has run, when there is no viewer yet.
    std::shared_ptr<SolarOrbit> Segment(std::shared_ptr<Astronomy::IBodyMath> body,
                                        SolarOrbit::OrbitType type = SolarOrbit::OrbitType::Orbiting) {
        return std::make_shared<SolarOrbit>("segment", nullptr, type, std::move(body), true, 0);
    }
    std::unique_ptr<Trajectory> Show(ITrajectoryObject& source, bool animated = false, double pastTail = 0.75) {
        auto line = std::make_unique<Trajectory>(shown++ == 0 ? "line" : "line " + std::to_string(shown), pastTail);
        line->ShowTrajectory(&source, viewer.get(), animated);
        return line;
    }
    // The clock moves to JD, as the sky view's clock does at a frame.
    void MoveClock(double JD) {
        // The date is written first and the time manager updated afterwards, so that whatever it
        // derives is derived from the new date. No tick is included: fades do not advance here.
        nowJD = JD;
        TimeManager::Instance().Update();
    }

    // A date inside the clock's range.
    static constexpr double J0 = 2460000;
    // Lines are given the raw pointer. As a member, the viewer outlives the lines, which are
    // locals of the test bodies.
    std::unique_ptr<Testing::CameraViewer> viewer;
    int shown = 0;
    OrbitTrajectoryObject circle{Segment(std::make_shared<CircleBodyMath>(1, 1)), 1e-4};
};

TEST_F(TrajectoryTest, ThePastTailSetsTheVisibleAndKeptPartsAndTheirSampleCounts) {
    Trajectory threeQuarters("a", 0.75), half("b", 0.5);
    // A full period has 400 samples. A tail of 0.75 draws 300 behind and 100 ahead, and a tenth of
    // a period, 40 samples, is kept beyond each end: 340 and 140. Index 0 is the drawn part, index
    // 1 the kept one.
    EXPECT_EQ(threeQuarters.PastCount()[0], 300);
    EXPECT_EQ(threeQuarters.PastCount()[1], 340);
    EXPECT_EQ(threeQuarters.FutureCount()[0], 100);
    EXPECT_EQ(threeQuarters.FutureCount()[1], 140);
    EXPECT_DOUBLE_EQ(threeQuarters.FuturePart()[1], 0.35);
    for (const int* counts : {half.PastCount(), half.FutureCount()}) {
        EXPECT_EQ(counts[0], 200);
        EXPECT_EQ(counts[1], 240);
    }
}

TEST_F(TrajectoryTest, TheScaleIsThePowerOfTwoNearestTheReciprocalOfTheViewsHalfWidth) {
    // The result steps away from 1 on either side: 1 / 0.3 = 3.33 becomes 4, and 1 / 3 becomes
    // 0.25. Extreme widths stop at 2 to the power 28 or at its reciprocal, so the scale stays
    // finite and above zero.
    EXPECT_EQ(Trajectory::ScaleFor(0.3), 4);
    EXPECT_EQ(Trajectory::ScaleFor(3), 0.25);
    EXPECT_EQ(Trajectory::ScaleFor(1e-12), 268435456);
    EXPECT_EQ(Trajectory::ScaleFor(1e12), 1.0 / 268435456);
    EXPECT_EQ(Trajectory::ScaleFor(1), 1);
}

TEST_F(TrajectoryTest, SamplesCoverThePartsBehindAndAheadWithChordsOfTheScale) {
    auto line = Show(circle);
    EXPECT_EQ(line->SampleScale(), 0.25);
    const auto& times = line->Times();
    const auto& positions = line->Positions();
    // Kept: 0.85 of a period behind and 0.35 ahead; drawn: 0.75 and 0.25.
    EXPECT_NEAR(times.First(), nowJD - 0.85, 0.04);
    // The tolerance is a little more than one step: a chord of 0.2 on the unit circle takes about
    // 0.2 / 2π = 0.032 of a period, and an end can miss its exact date by up to a sample.
    EXPECT_NEAR(times.Last(), nowJD + 0.35, 0.04);
    EXPECT_NEAR(times[line->FirstVisible()], nowJD - 0.75, 0.04);
    EXPECT_NEAR(times[line->LastVisibleIndex()], nowJD + 0.25, 0.04);
    // From is the last sample not later than the clock, so the body stands between this sample and
    // the next.
    EXPECT_LE(times[line->From()], nowJD);
    EXPECT_GT(times[line->From() + 1], nowJD);
    // A chord of 0.05 / scale = 0.2, unless a thirtieth of a period is shorter (2π / 30 = 0.209).
    for (int i = positions.FirstIndex(); i < positions.LastIndex(); ++i) {
        EXPECT_LT(Vector3D::Distance(positions[i], positions[i + 1]), 0.2001) << i;
        EXPECT_GT(Vector3D::Distance(positions[i], positions[i + 1]), 0.19) << i;
        EXPECT_LT(times[i], times[i + 1]);
    }
    // The half-width times the scale is 2.68 x 0.25 = 0.67 here, yet the value does not fall below
    // 1.
    EXPECT_GE(line->PriorityValue(), 1);
}

TEST_F(TrajectoryTest, TheLineIsMadeFromThePackagedTemplate) {
    Engine::Resources::ResetForTesting();  // read afresh, so that its complaints come now
    auto line = Show(circle);
    LineMesh* mesh = line->LineObject();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->gameObject().name(), "line");
    EXPECT_EQ(mesh->lineWidth, 3);
    EXPECT_EQ(mesh->dotWidth, 7);
    ASSERT_NE(mesh->material, nullptr);
    EXPECT_EQ(mesh->material->shader(), Engine::Shader::Find("Tarq/OrbitLine"));
    EXPECT_EQ(mesh->GetComponent<Engine::MeshFilter>(), mesh->meshFilter);
    EXPECT_EQ(mesh->GetComponent<Engine::MeshRenderer>(), mesh->meshRenderer);
    for (const auto& e : log.errors) EXPECT_EQ(e.find("Template"), std::string::npos) << e;
    // Every line shares the template's material; each renderer draws its own copy.
    auto other = Show(circle);
    EXPECT_EQ(other->LineObject()->material, mesh->material);
    ASSERT_NE(mesh->DrawnMaterial(), nullptr);
    EXPECT_NE(mesh->DrawnMaterial(), mesh->material);
    EXPECT_NE(other->LineObject()->DrawnMaterial(), mesh->DrawnMaterial());
    EXPECT_EQ(other->LineObject()->DrawnMaterial()->shader(), mesh->material->shader());
}

TEST_F(TrajectoryTest, TheMeshIsRebuiltOnlyWhenSamplesChange) {
    auto line = Show(circle);
    Engine::Mesh& mesh = line->LineObject()->meshFilter->mesh();
    // The version changes with the mesh's content, so comparing it tells a rebuild from an update
    // that moves only the material's parameters.
    const uint64_t built = mesh.contentVersion();
    // A moment later the samples still cover the window: only the parameters move.
    MoveClock(nowJD + 0.001);
    Tick();
    line->Update(false);
    EXPECT_EQ(mesh.contentVersion(), built);
    // A jump outside the sampled time: all samples are taken again about the new date.
    MoveClock(nowJD + 30);
    Tick();
    line->Update(false);
    EXPECT_NE(mesh.contentVersion(), built);
    EXPECT_NEAR(line->Times().First(), nowJD - 0.85, 0.04);
    EXPECT_NEAR(line->Times().Last(), nowJD + 0.35, 0.04);
    // Index 0 belongs to the sample at the date the sampling began from; earlier samples have
    // negative indices. A new start therefore puts the current date at 0 again.
    EXPECT_DOUBLE_EQ(line->Times()[0], nowJD);  // numbered afresh from the new date
}

TEST_F(TrajectoryTest, AsTheClockRunsTheEndsAreTrimmedAndRefilledAndIndicesStay) {
    auto line = Show(circle);
    const int firstIndex = line->Times().FirstIndex();
    const double atFrom = line->Times()[line->From()];
    // Twenty steps of 0.01 move the clock by a fifth of a period, about six samples. That is
    // enough to trim and refill both ends but too little to leave the sampled time, which would
    // start the numbering afresh.
    for (int i = 1; i <= 20; ++i) {
        MoveClock(J0 + 10.3 + 0.01 * i);
        Tick();
        line->Update(false);
        EXPECT_NEAR(line->Times()[line->FirstVisible()], nowJD - 0.75, 0.04) << i;
        EXPECT_NEAR(line->Times()[line->LastVisibleIndex()], nowJD + 0.25, 0.04) << i;
    }
    // The samples were trimmed at the back end of the past and added ahead, never taken again.
    EXPECT_GT(line->Times().FirstIndex(), firstIndex);
    EXPECT_LE(line->Times().FirstIndex(), line->From());
    EXPECT_GT(line->Times().LastIndex(), line->From());
    // From has moved on to a later sample. Comparing times, not positions, shows this without
    // depending on the shape of the orbit.
    EXPECT_NE(line->Times()[line->From()], atFrom);
}

TEST_F(TrajectoryTest, TheLineOpensOverThePastFirstThenAhead) {
    auto line = Show(circle);
    const int from = line->From(), first = line->FirstVisible(), last = line->LastVisibleIndex();
    ASSERT_LT(first, from);
    ASSERT_LT(from, last);
    EXPECT_EQ(line->LastVisible(0), first);
    // The first 0.05 of the opening covers the whole past, so 0.025 is halfway through it. The
    // remaining 0.95 covers the part ahead: at 0.5 the share is 0.45 / 0.95, about 0.47 of the way
    // from the body to the end.
    EXPECT_EQ(line->LastVisible(0.025f), static_cast<int>((from - first) * 0.5 + first));
    EXPECT_EQ(line->LastVisible(0.05f), from);
    EXPECT_EQ(line->LastVisible(0.5f), static_cast<int>(from + 0.45 / 0.95 * (last - from)));
    EXPECT_EQ(line->LastVisible(1), last);

    // The switch is static and is set after the first line was shown, so only the second one opens
    // by its last visible index. Its alpha is 1 from the start, and the material's parameter grows
    // instead.
    Trajectory::AppearingViaAlpha = false;
    auto opening = Show(circle, true);
    Engine::Material* drawn = opening->LineObject()->DrawnMaterial();
    EXPECT_EQ(drawn->GetInt("_LastVisible"), opening->FirstVisible());
    EXPECT_EQ(opening->Alpha(), 1);
    for (int i = 0; i < 12; ++i) {
        const int before = drawn->GetInt("_LastVisible");
        Tick();
        opening->Update(false);
        EXPECT_GE(drawn->GetInt("_LastVisible"), before);
    }
    EXPECT_EQ(drawn->GetInt("_LastVisible"), opening->LastVisibleIndex());
}

TEST_F(TrajectoryTest, AnAnimatedShowFadesInOverASecondAndAHideRunsItsActionAfterTheFade) {
    auto line = Show(circle, true);
    EXPECT_EQ(line->Alpha(), 0);
    std::vector<float> alphas;
    for (int i = 0; i < 11; ++i) {
        Tick();
        line->Update(false);
        alphas.push_back(line->Alpha());
    }
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    EXPECT_GT(alphas[4], 0.2f);
    EXPECT_LT(alphas[4], 0.8f);
    EXPECT_EQ(alphas[9], 1);  // the second's last frame

    int hidden = 0;
    // The action is tied to the update after the fade, not to the alpha reaching 0. Code that
    // destroys a line in it must expect the line to exist for one more frame at alpha 0.
    line->Hide(true, [&] { ++hidden; });
    for (int i = 0; i < 10; ++i) {
        Tick();
        line->Update(false);
    }
    EXPECT_EQ(line->Alpha(), 0);
    EXPECT_EQ(hidden, 0);  // the fade has reached its end; the action comes at the next update
    Tick();
    line->Update(false);
    EXPECT_EQ(hidden, 1);

    // Without animation the action runs inside the call, before any update, even on a line that is
    // already hidden. The next update must not bring the line back.
    line->Hide(false, [&] { ++hidden; });
    EXPECT_EQ(hidden, 2);  // at once
    Tick();
    line->Update(false);
    EXPECT_EQ(line->Alpha(), 0);
    // After this the line no longer gives out a mesh, so callers have to fetch LineObject again
    // and test it for null.
    line->Destroy();
    EXPECT_TRUE(line->IsDistroyed());
    EXPECT_EQ(line->LineObject(), nullptr);
}

TEST_F(TrajectoryTest, ALandedBodysLineFadesOutOverASecondAndBackWhenItLeaves) {
    auto flying = Segment(std::make_shared<CircleBodyMath>(1, 1));
    auto landed = Segment(std::make_shared<CircleBodyMath>(0, 1), SolarOrbit::OrbitType::Stationary);
    auto again = Segment(std::make_shared<CircleBodyMath>(1, 1));
    // Each segment ends on the date the next one starts, so every date belongs to a segment. The
    // clock is later put in the middle of the second and of the third.
    flying->finishJD = landed->startJD = J0 + 20;
    landed->finishJD = again->startJD = J0 + 30;
    SolarObject lander(800, SkyObjectType::Planet, "lander",
                       std::make_unique<BaseSolarObject>("lander", BaseSolarObject::OrbitList{flying, landed, again}, 1),
                       false);
    auto line = Show(*lander.TrajectoryObject());
    ASSERT_EQ(line->Alpha(), 1);
    MoveClock(J0 + 25);
    std::vector<float> alphas;
    for (int i = 0; i < 12; ++i) {
        Tick();
        line->Update(false);
        alphas.push_back(line->Alpha());
    }
    // Five of the fade's ten ticks are done, so the alpha is half. Nobody calls Hide here: the
    // line finds out during its own update that the body has stopped orbiting.
    EXPECT_NEAR(alphas[4], 0.5f, 1e-5);
    EXPECT_EQ(alphas[9], 0);
    // At alpha 0 the object is switched off, yet the line must still be updated, because the
    // update is what notices the departure and switches the object on again.
    EXPECT_FALSE(line->LineObject()->gameObject().activeSelf());
    MoveClock(J0 + 35);
    for (int i = 0; i < 5; ++i) {
        Tick();
        line->Update(false);
    }
    EXPECT_NEAR(line->Alpha(), 0.5f, 1e-5);
    EXPECT_TRUE(line->LineObject()->gameObject().activeSelf());
}

TEST_F(TrajectoryTest, ALineClosesOnItselfOnlyWhenTheOrbitDoes) {
    auto closed = Show(circle);
    EXPECT_TRUE(closed->CanBeCycled());
    // The same radius and period as the closed circle, so the drift alone makes the difference.
    OrbitTrajectoryObject drift(Segment(std::make_shared<DriftBodyMath>(1, 1)), 1e-4);
    auto open = Show(drift);
    EXPECT_FALSE(open->CanBeCycled());
}

TEST_F(TrajectoryTest, ColoursChangeOnlyWhenTheyDiffer) {
    auto line = Show(circle);
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(line->LineObject()->lineColor, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(line->LineObject()->dotColor, Engine::Color(0, 0, 1, 1));
    // Only the dot's colour differs from the call before. One changed colour is enough for the
    // pair to be applied.
    line->SetColors({1, 0, 0, 1}, {0, 1, 0, 1});
    EXPECT_EQ(line->LineObject()->dotColor, Engine::Color(0, 1, 0, 1));
}

TEST_F(TrajectoryTest, ALineFindsItsObjectUnderTheFolderOrMakesItFromTheTemplate) {
    auto line = Show(circle);
    Engine::GameObject& object = line->LineObject()->gameObject();
    EXPECT_EQ(object.name(), "line");
    ASSERT_NE(object.parent(), nullptr);
    EXPECT_EQ(object.parent()->name(), "Trajectories");
    EXPECT_EQ(object.Path(), "Sky/Trajectories/line/");
    // Another trajectory of the same name takes the object that stands there.
    Trajectory twin("line", 0.75);
    // The lookup goes by name under the folder, so the twin finds the existing object and both
    // trajectories end up driving one mesh.
    twin.ShowTrajectory(&circle, viewer.get(), false);
    EXPECT_EQ(twin.LineObject(), line->LineObject());
}

}  // namespace
}  // namespace Tarq::Sky::Trails
