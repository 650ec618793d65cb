// The constellation star graph: the breadth-first steps of its figures and their renumbering,
// the one-star figure, the placed distances, and the step sounds of a selection.
#include "render/stars/StarGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/FrameLoop.h"
#include "framework/ServiceInitializer.h"
#include "render/stars/IAudio.h"
#include "render/stars/testdata/StarFieldFixture.h"

namespace Tarq::Sky::Stars {
namespace {

using Lines = std::vector<std::pair<int, int>>;

TEST(StarGraphStepsTest, FiguresAnimateInTheirSteps) {
    struct Case {
        const char* what;
        int n;
        Lines lines;
        int start;
        std::vector<int> level, step;
        int depth;
    };
    const std::vector<Case> cases = {
        {"a chain of five from one end", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 0, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 4},
        {"two stars and one line", 2, {{1, 0}}, 0, {0, 1}, {0, 1}, 1},
        {"a star of nine rays from its centre",
         10,
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}},
         0,
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 1, 1, 2, 3, 4, 5, 6, 7, 8},
         8},
        // Stars 0-1 and 2-3 unconnected: once the first piece is done, star 2 (the first
        // unreached in vertex order) starts the next level.
        {"two pieces", 4, {{0, 1}, {2, 3}}, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, 3},
        // A line spreads one level per pass only.
        {"a chain given backwards", 3, {{2, 1}, {1, 0}}, 0, {0, 1, 2}, {0, 1, 2}, 2},
        {"a one-star figure", 1, {{0, 0}}, 0, {0}, {0}, 0},
    };
    for (const Case& c : cases) {
        const auto steps = StarGraph::ComputeSteps(c.n, c.lines, c.start);
        EXPECT_EQ(steps.level, c.level) << c.what;
        EXPECT_EQ(steps.step, c.step) << c.what;
        EXPECT_EQ(steps.depth, c.depth) << c.what;
    }
}

TEST(StarGraphStepsTest, SoundsCountTheStepsDoneAndStopAfterTheLast) {
    // stepTime 0.15 and Depth 4: a sound at 0.15, 0.30, 0.45, 0.60 and 0.75 s, none after.
    EXPECT_EQ(StarGraph::SoundSteps(0.1f, 0.15f, 4), 0);
    EXPECT_EQ(StarGraph::SoundSteps(0.16f, 0.15f, 4), 1);
    EXPECT_EQ(StarGraph::SoundSteps(0.61f, 0.15f, 4), 4);
    EXPECT_EQ(StarGraph::SoundSteps(0.76f, 0.15f, 4), 5);
    EXPECT_EQ(StarGraph::SoundSteps(100, 0.15f, 4), 5);
    // An unbounded quotient is every step done, not an undefined cast.
    EXPECT_EQ(StarGraph::SoundSteps(1e30f, std::numeric_limits<float>::denorm_min(), 4), 5);
    EXPECT_EQ(StarGraph::SoundSteps(std::numeric_limits<float>::infinity(), 0.15f, 4), 5);
}

class Sounds : public IAudio {
public:
    void PlayOneOfCategory(const std::string& category) override { played.push_back(category); }
    void PlayClick() override { played.push_back("Buttons"); }
    std::vector<std::string> played;
};

class StarGraphTest : public Testing::StarFieldTest {
protected:
    std::shared_ptr<Star> MakeStar(int id, float raHours, float decDeg, float magnitude, float parsecs = 1) {
        auto s = std::make_shared<Star>();
        s->SetId(id);
        s->SetRa(raHours);
        s->SetDec(decDeg);
        s->SetMagnitude(magnitude);
        s->SetDistance(parsecs);
        return s;
    }
    Constellation& MakeConstellation(float raHours, float decDeg, float scale) {
        constellation.SetRa(raHours);
        constellation.SetDec(decDeg);
        constellation.scale = scale;
        return constellation;
    }
    Constellation constellation;
};

TEST_F(StarGraphTest, AChainStartsAtTheStarNearestTheCentreAndPlacesItsStarsInDepth) {
    // Five stars along a line of declination; the constellation's centre is at the third.
    std::vector<std::shared_ptr<Star>> stars;
    for (int i = 0; i < 5; ++i) stars.push_back(MakeStar(i, 5.0f + 0.1f * i, 0, 1.0f + i, 10.0f + 10 * i));
    auto figure = std::make_unique<Sky::StarGraph>(
        std::vector<Sky::StarGraph::Arc>{{stars[0], stars[1]}, {stars[1], stars[2]}, {stars[2], stars[3]}, {stars[3], stars[4]}});
    auto& graph = Engine::GameObject::Create("Figure").AddComponent<StarGraph>();
    graph.Set(MakeConstellation(5.2f, 0, 1), std::move(figure));
    // Levels 0, 1, 1, 2, 2 from the middle star; renumbered over h = 4 steps.
    const auto order = graph.GetStars();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], stars[2]);
    EXPECT_EQ(graph.starOrder.at(stars[2].get()), 0);
    EXPECT_EQ(graph.Depth, 4);
    EXPECT_FLOAT_EQ(graph.stepTime, 0.15f);
    // The median (30 pc) stands 2R behind the nearest, the farthest another 2R: R = scale x 10.
    const double R = constellation.RadiusInScene(), base = (0.25 + 1) * 40;
    EXPECT_NEAR(graph.GetStarPos(*stars[0]).magnitude(), base, 1e-3);
    EXPECT_NEAR(graph.GetStarPos(*stars[2]).magnitude(), base + 2 * R, 1e-3);
    EXPECT_NEAR(graph.GetStarPos(*stars[4]).magnitude(), base + 4 * R, 1e-3);
    EXPECT_NEAR(graph.constellationRadius, 2 * R, 1e-9);
    // Meshes: a quad per star and per line, and a hundred fake stars.
    const auto* vertices = graph.Vertices->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(vertices->vertexCount(), 20);
    // The brightest star (magnitude 1) is the largest: 1.5; the faintest 0.5.
    const auto normalOf = [&](const Star* s) {
        const auto stars = graph.GetStars();
        const auto at = std::find_if(stars.begin(), stars.end(), [&](const auto& p) { return p.get() == s; }) - stars.begin();
        return vertices->normals.get()[4 * at + 3];
    };
    EXPECT_FLOAT_EQ(normalOf(stars[0].get()).x, 1.5f);
    EXPECT_FLOAT_EQ(normalOf(stars[4].get()).x, 0.5f);
    EXPECT_FLOAT_EQ(normalOf(stars[2].get()).z, 0.15f);
    EXPECT_EQ(graph.Lines->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh()->vertexCount(), 16);
    EXPECT_EQ(graph.FakeStars->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh()->vertexCount(), 400);
}

TEST_F(StarGraphTest, AOneStarFigureIsBuiltAtTheFirstStep) {
    auto star = MakeStar(7, 3, 20, 2);
    auto figure = std::make_unique<Sky::StarGraph>(std::vector<Sky::StarGraph::Arc>{{star, star}});
    auto& graph = Engine::GameObject::Create("Figure").AddComponent<StarGraph>();
    graph.Set(MakeConstellation(3, 20, 0.5f), std::move(figure));
    EXPECT_EQ(graph.Depth, 0);
    EXPECT_EQ(graph.starOrder.at(star.get()), 0);
    const auto* vertices = graph.Vertices->gameObject().GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(vertices->vertexCount(), 4);
    EXPECT_FLOAT_EQ(vertices->normals.get()[0].z, graph.stepTime);
    // Equal distances: the star stands at (1 + scale / 4) x 40.
    EXPECT_NEAR(graph.GetStarPos(*star).magnitude(), (1 + 0.5 / 4) * 40, 1e-3);
}

TEST_F(StarGraphTest, ASelectionPlaysOneSoundPerStep) {
    Sounds sounds;
    ServiceInitializer::RegisterInstance<IAudio>(&sounds);
    std::vector<std::shared_ptr<Star>> stars;
    for (int i = 0; i < 5; ++i) stars.push_back(MakeStar(i, 5.0f + 0.1f * i, 0, 2));
    auto figure = std::make_unique<Sky::StarGraph>(
        std::vector<Sky::StarGraph::Arc>{{stars[0], stars[1]}, {stars[1], stars[2]}, {stars[2], stars[3]}, {stars[3], stars[4]}});
    auto& graph = Engine::GameObject::Create("Figure").AddComponent<StarGraph>();
    graph.Set(MakeConstellation(5.0f, 0, 1), std::move(figure));
    ASSERT_EQ(graph.Depth, 4);
    SkyCoreBase::Instance().GetSelectedObject = [this] { return &constellation; };
    for (int i = 0; i < 40; ++i) {
        graph.UpdateParameters(true, false, 0);
        Engine::FrameLoop::Step(0.05);
    }
    EXPECT_EQ(graph.alpha(), 1);
    EXPECT_GT(graph.selectionAnimationTime, 0);
    EXPECT_EQ(sounds.played.size(), 5u);
    EXPECT_EQ(sounds.played.front(), "Stars");
    // Deselected: the clock stops; selected again, the steps sound again.
    SkyCoreBase::Instance().GetSelectedObject = [] { return nullptr; };
    Engine::FrameLoop::Step(0.05);
    EXPECT_EQ(graph.selectionAnimationTime, 0);
    ServiceInitializer::UnregisterInstance<IAudio>(&sounds);
}

}  // namespace
}  // namespace Tarq::Sky::Stars
