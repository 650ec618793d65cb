/*
 * Drives the shared trajectory manager through whole frames and checks which lines exist, what
 * they are called, how they are coloured and when they are sampled again. A line is looked up by
 * the pair of source and viewer, so the cases vary one of the two and hold the other. Show hands a
 * source to the manager, and Frame then ticks the engine before the manager's update, which is
 * where fades advance and postponed actions run. The checks therefore count frames: ten complete a
 * fade, and whatever waits for its end happens in the eleventh.
 */
#include "render/trails/TrajectoryManager.h"

#include <gtest/gtest.h>

#include "render/trails/OrbitTrajectoryObject.h"
#include "render/trails/SolarTrajectoryObject.h"
#include "render/trails/testdata/TrailsTestSupport.h"

namespace Tarq::Sky::Trails {
namespace {

using MathLib::Vector3D;
using Testing::CameraViewer;
using Testing::CircleBodyMath;

class TrajectoryManagerTest : public Testing::TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        SetClock(2460000.5);
        // Each viewer starts at the origin, 1 away from any point of a unit circle. A tangent of 1
        // makes the view's half-width there 1, which gives the sample scale of 1 that the
        // resampling test starts from.
        for (auto* v : {&a, &b, &c}) {
            *v = std::make_unique<CameraViewer>();
            (*v)->SetTan(1);  // at the centre of the unit circles: the view's half-width there is 1
        }
    }
    // A body on the unit circle about the scene's origin, once round a day.
    std::unique_ptr<OrbitTrajectoryObject> UnitCircle(double period = 1) {
        // The null parent puts the circle about the scene's origin. A period of 0 is passed
        // through unchanged, which is how a test gets a source that has no usable period.
        auto segment = std::make_shared<SolarOrbit>("circle", nullptr, std::make_shared<CircleBodyMath>(1, period), true, 0);
        return std::make_unique<OrbitTrajectoryObject>(segment, 1e-4);
    }
    TrajectoryManager& manager() { return TrajectoryManager::Instance(); }
    void Show(ITrajectoryObject* source, const IViewer* viewer, const std::string& name = "x", double pastTail = 0.75) {
        manager().ShowTrajectory(source, viewer, name, pastTail, {1, 1, 1, 1}, {1, 0, 0, 1});
    }
    // A frame of the sky view.
    void Frame(bool fast = false) {
        Tick();
        manager().Update(fast);
    }

    std::unique_ptr<CameraViewer> a, b, c;
};

// A period of 0 and a null source are both turned down without an entry being made: the list stays
// empty and the lookup gives null. Asking about a viewer that was never shown anything gives an
// empty list too.
TEST_F(TrajectoryManagerTest, ASourceWithoutAPeriodGetsNoLine) {
    auto still = UnitCircle(0);
    Show(still.get(), a.get());
    Show(nullptr, a.get());
    EXPECT_TRUE(manager().GetTrajectoryObjects(a.get()).empty());
    EXPECT_EQ(manager().GetTrajectory(still.get(), a.get()), nullptr);
    EXPECT_TRUE(TrajectoryManager::BadObject(still.get(), nowJD));
    EXPECT_TRUE(manager().GetTrajectoryObjects(b.get()).empty());  // a viewer it never saw
}

TEST_F(TrajectoryManagerTest, OneSourceInSeveralViewersHasLinesOfDistinctNames) {
    auto iss = UnitCircle();
    Show(iss.get(), a.get(), "ISS");
    Show(iss.get(), b.get(), "ISS");
    Show(iss.get(), c.get(), "ISS");
    // The first line takes the bare name and later ones a counter from 1. The names have to differ
    // because a line adopts an object of its own name that already stands in the folder, so equal
    // names would make the viewers share one mesh.
    EXPECT_EQ(manager().GetTrajectory(iss.get(), a.get())->LineObject()->gameObject().name(), "Trajectory ISS");
    EXPECT_EQ(manager().GetTrajectory(iss.get(), b.get())->LineObject()->gameObject().name(), "Trajectory ISS 1");
    EXPECT_EQ(manager().GetTrajectory(iss.get(), c.get())->LineObject()->gameObject().name(), "Trajectory ISS 2");
    EXPECT_EQ(manager().GetTrajectoryObjects(b.get()), std::vector<ITrajectoryObject*>{iss.get()});
    // The sky engine's seam answers the same line.
    Sky::TrajectoryManager* seam = Sky::TrajectoryManager::Instance();
    EXPECT_EQ(seam->GetTrajectory(*iss, *b), manager().GetTrajectory(iss.get(), b.get()));
}

TEST_F(TrajectoryManagerTest, ShowingAgainRestartsTheLineAndRecoloursItButKeepsItsTail) {
    auto iss = UnitCircle();
    Show(iss.get(), a.get(), "ISS", 0.75);
    for (int i = 0; i < 12; ++i) Frame();
    Trajectory* line = manager().GetTrajectory(iss.get(), a.get());
    ASSERT_EQ(line->Alpha(), 1);
    manager().ShowTrajectory(iss.get(), a.get(), "ISS", 0.5, {0, 1, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(manager().GetTrajectory(iss.get(), a.get()), line);
    EXPECT_EQ(line->Alpha(), 0);  // fading in again
    // 300 is 0.75 of 400 samples. Had the second call's tail of 0.5 been taken, the count would be
    // 200.
    EXPECT_EQ(line->PastCount()[0], 300);
    EXPECT_EQ(line->LineObject()->lineColor, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(line->LineObject()->dotColor, Engine::Color(0, 0, 1, 1));
}

TEST_F(TrajectoryManagerTest, OneLinePerFrameResamplesTheFurthestOffFirstAmongEquals) {
    auto first = UnitCircle(), second = UnitCircle(), third = UnitCircle();
    Show(first.get(), a.get(), "first");
    Show(second.get(), b.get(), "second");
    Show(third.get(), b.get(), "third");
    // Ten frames finish the fade and two are spare. Passing true lets the fades run on while the
    // scales stay at 1, so all three lines enter the comparison below from the same state.
    for (int i = 0; i < 12; ++i) Frame(true);  // faded in; no line may resample
    for (auto* s : {first.get(), second.get(), third.get()})
        ASSERT_EQ(manager().GetTrajectory(s, s == first.get() ? a.get() : b.get())->SampleScale(), 1);
    // Zooming out: viewer a's half-width doubles, viewer b's grows fivefold.
    a->SetTan(2);
    b->SetTan(5);
    Trajectory* lineA = manager().GetTrajectory(first.get(), a.get());
    Trajectory* lineB1 = manager().GetTrajectory(second.get(), b.get());
    Trajectory* lineB2 = manager().GetTrajectory(third.get(), b.get());
    // The value is the half-width times the scale in use: 2 x 1 for viewer a and 5 x 1 for viewer
    // b. The tolerance covers the camera's field of view being kept as a float angle.
    EXPECT_NEAR(lineA->PriorityValue(), 2, 1e-5);
    EXPECT_NEAR(lineB1->PriorityValue(), 5, 1e-5);
    EXPECT_EQ(lineB2->PriorityValue(), lineB1->PriorityValue());  // a tie
    auto scales = [&] {
        return std::vector<double>{lineA->SampleScale(), lineB1->SampleScale(), lineB2->SampleScale()};
    };
    Frame();
    // One line is served in each ordinary frame. The two at 5 go before the one at 2, and the tie
    // goes to the line shown first. The half-width of 5 leads to a scale of 1/8, the half-width of
    // 2 to 1/2.
    EXPECT_EQ(scales(), (std::vector<double>{1, 0.125, 1}));
    Frame();
    EXPECT_EQ(scales(), (std::vector<double>{1, 0.125, 0.125}));
    Frame();
    EXPECT_EQ(scales(), (std::vector<double>{0.5, 0.125, 0.125}));
    // Fast frames give no line the right.
    a->SetTan(1);
    // With the half-width back at 1 and the scale at 0.5, the line is off by a factor of 2 again,
    // enough for an ordinary frame to resample it as above. The fast frame must leave it alone.
    Frame(true);
    EXPECT_EQ(lineA->SampleScale(), 0.5);
}

TEST_F(TrajectoryManagerTest, AHiddenLineLeavesInThePassThatDestroysIt) {
    auto first = UnitCircle(), second = UnitCircle();
    Show(first.get(), a.get(), "first");
    Show(second.get(), a.get(), "second");
    for (int i = 0; i < 12; ++i) Frame();
    manager().HideTrajectory(first.get(), a.get());
    // Taken while the line still exists, since the lookup gives null later. The reference tests
    // false once the engine object is destroyed, which shows that the mesh object goes together
    // with the manager's entry.
    Engine::Ref<LineMesh> object(manager().GetTrajectory(first.get(), a.get())->LineObject());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_NE(manager().GetTrajectory(first.get(), a.get()), nullptr);  // faded, not yet destroyed
    Frame();
    EXPECT_EQ(manager().GetTrajectory(first.get(), a.get()), nullptr);
    EXPECT_FALSE(object);
    EXPECT_EQ(manager().GetTrajectoryObjects(a.get()), std::vector<ITrajectoryObject*>{second.get()});
    manager().HideTrajectories();
    // Ten frames of fading plus the one that destroys. The line hidden earlier is gone already, so
    // this covers hiding what remains.
    for (int i = 0; i < 11; ++i) Frame();
    EXPECT_TRUE(manager().GetTrajectoryObjects(a.get()).empty());
}

TEST_F(TrajectoryManagerTest, TheSelectedLineTakesTheSelectedColours) {
    auto first = UnitCircle(), second = UnitCircle();
    Show(first.get(), a.get(), "first");
    Show(second.get(), a.get(), "second");
    Show(first.get(), b.get(), "first");
    const Engine::Color plain(0.5f, 0.5f, 0.5f, 1), selected(1, 1, 0, 1);
    // The selection is a pair: only the first source in viewer a matches. The same source in
    // viewer b and the other source in viewer a both get the plain colours.
    manager().RefreshColors(plain, plain, selected, selected, first.get(), a.get());
    EXPECT_EQ(manager().GetTrajectory(first.get(), a.get())->LineObject()->lineColor, selected);
    EXPECT_EQ(manager().GetTrajectory(second.get(), a.get())->LineObject()->lineColor, plain);
    EXPECT_EQ(manager().GetTrajectory(first.get(), b.get())->LineObject()->dotColor, plain);
    manager().SetColors(second.get(), a.get(), selected, plain);
    EXPECT_EQ(manager().GetTrajectory(second.get(), a.get())->LineObject()->lineColor, selected);
}

TEST_F(TrajectoryManagerTest, ANewReferenceBodyFadesTheLineOutAndInAgainAboutIt) {
    // A Sun at rest, an Earth circling it, a moon circling the Earth, each with its solar source.
    auto sun = Testing::CircleBody(0, "Sun", nullptr, 0, 1);
    auto earth = Testing::CircleBody(0, "Earth", sun->baseObject(), 100, 365);
    auto moon = Testing::CircleBody(0, "Moon", earth->baseObject(), 1, 27);
    ITrajectoryObject* source = moon->TrajectoryObject();
    ASSERT_NE(dynamic_cast<SolarTrajectoryObject*>(source), nullptr);
    // The path about the Sun has a radius of about 100, which is also the viewer's default far
    // plane, so the plane is moved well beyond it.
    a->camera.farClipPlane = 1000;  // the whole path about the Sun in view
    Show(source, a.get(), "Moon");
    for (int i = 0; i < 12; ++i) Frame();
    Trajectory* line = manager().GetTrajectory(source, a.get());
    // With the animated flag the source keeps its old parent until the line is invisible, so the
    // jump from a circle of radius 1 to one of about 100 is never seen. Ten frames bring the alpha
    // to 0, and the eleventh swaps the parent and starts the fade back in.
    manager().SetParent(source, sun->baseObject(), true);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(source->TrajectoryParent(), earth->baseObject());  // still fading out
    EXPECT_EQ(line->Alpha(), 0);
    Frame();
    EXPECT_EQ(source->TrajectoryParent(), sun->baseObject());
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(line->Alpha(), 1);
    // The samples now lie on the Moon's path about the Sun, about 100 from it.
    EXPECT_GT(line->Positions().Count(), 30);
    // The Moon strays at most 1 from the Earth, which is 100 from the Sun, so its distance lies
    // between 99 and 101.
    EXPECT_NEAR(line->Positions()[line->From()].magnitude(), 100, 1.5);
    // At once: the line resamples at its next update.
    manager().SetParent(source, earth->baseObject(), false);
    // Without the animation the source changes parent inside the call, but the samples are still
    // those about the Sun until the next frame retakes them at the Moon's own radius of 1.
    EXPECT_EQ(source->TrajectoryParent(), earth->baseObject());
    Frame();
    EXPECT_NEAR(line->Positions()[line->From()].magnitude(), 1, 1e-6);
}

}  // namespace
}  // namespace Tarq::Sky::Trails
