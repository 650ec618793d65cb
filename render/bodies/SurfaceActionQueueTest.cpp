/*
 * Plays mode changes on a body with test surfaces and compares the queue's description, the active
 * scene objects and the names raised by OnSurfaceChanged. A mode change queues its actions, and a
 * later frame launches them once the body is ready. Plain test surfaces finish at once, so one
 * frame can empty the queue; an AnimatedTestSurface holds it until the test calls FinishShow or
 * FinishHide. Some tests skip the modes and call the queue or the action class directly.
 */
#include "render/bodies/SurfaceActionQueue.h"

#include <gtest/gtest.h>

#include "render/bodies/testdata/BodiesTestSupport.h"

namespace Tarq::Sky::Bodies {
namespace {

using Testing::AnimatedTestSurface;
using Testing::BodiesTest;
using Testing::RegisterTestSurface;
using Testing::TestSurface;

class SurfaceActionQueueTest : public BodiesTest {
protected:
    void SetUp() override {
        BodiesTest::SetUp();
        for (const char* name : {"Solid", "BumpCloud", "Atlas", "HD", "EarthAtmosphere", "Ring", "Interior", "Missions"})
            RegisterTestSurface(name);
        // Collects the names in the order in which the actions end, which is how the tests see the
        // order of play.
        changed = BaseBody::OnSurfaceChanged().Subscribe(
            [this](BaseBody*, const std::string& name) { finished.push_back(name); });
    }
    // The surface names the body has and whose scene objects are active.
    static std::vector<std::string> Shown(const BaseBody& body) {
        std::vector<std::string> names;
        for (const auto& [name, surface] : body.surfaces)
            if (surface && surface->gameObject().activeSelf()) names.push_back(name);
        // Sorted so that expectations do not depend on the order in which the body holds its
        // surfaces.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> finished;
    Engine::Connection changed;
};

TEST_F(SurfaceActionQueueTest, AtlasModeOpensTheMainSurfacesThenTheNewOnes) {
    BaseBody& body = MakeBody({"Solid", "BumpCloud"}, {"Atlas", "HD"});
    ASSERT_EQ(Shown(body), (std::vector<std::string>{"BumpCloud", "Solid"}));

    body.SetSurfaceMode("AtlasMode");
    EXPECT_TRUE(body.queueWaitsToLaunch);
    EXPECT_FALSE(body.SurfaceEnabled("Atlas"));  // made inactive, waiting for its turn
    EXPECT_FALSE(body.SurfaceEnabled("HD"));
    // "Main" stands for Solid and BumpCloud, which are queued to open although they are already
    // shown. Atlas and HD are not main surfaces and rank after them.
    EXPECT_EQ(body.actionQueue->Description(),
              "/ Solid True // BumpCloud True // Atlas True // HD True /");
    EXPECT_TRUE(Logged("Turn Mode AtlasMode for Mars"));

    Frames(1);
    EXPECT_FALSE(body.queueWaitsToLaunch);
    EXPECT_EQ(finished, (std::vector<std::string>{"Solid", "BumpCloud", "Atlas", "HD"}));
    EXPECT_EQ(Shown(body), (std::vector<std::string>{"Atlas", "BumpCloud", "HD", "Solid"}));
    // Opening Solid and BumpCloud again added no second entry.
    EXPECT_EQ(body.surfacesList.size(), 4u);
}

TEST_F(SurfaceActionQueueTest, InteriorModeKeepsTheGlobeAtmosphereAndRingsAndClosesTheRest) {
    BaseBody& body = MakeBody({"Solid", "BumpCloud", "EarthAtmosphere", "Ring"}, {"Interior"});
    body.SetSurfaceMode("InteriorMode");
    // Closes first (BumpCloud is a main surface), then the main opens, then Interior, which
    // counts as a main surface too.
    EXPECT_EQ(body.actionQueue->Description(),
              "/ BumpCloud False // Solid True // EarthAtmosphere True // Ring True // Interior True /");
    Frames(1);
    EXPECT_EQ(Shown(body), (std::vector<std::string>{"EarthAtmosphere", "Interior", "Ring", "Solid"}));
    EXPECT_TRUE(body.HasSurface("BumpCloud"));  // hidden, not destroyed

    // Back to the base mode by the empty name: what closes is destroyed.
    body.SetSurfaceMode("");
    Frames(2);
    EXPECT_FALSE(body.HasSurface("Interior"));
    EXPECT_EQ(Shown(body), (std::vector<std::string>{"BumpCloud", "EarthAtmosphere", "Ring", "Solid"}));
}

// An unknown name shows the main surfaces alone, as the base mode does, but Atlas is merely
// hidden. A change to the base mode itself would destroy it.
TEST_F(SurfaceActionQueueTest, AnUnknownModeActsAsTheBaseModeButKeepsWhatItCloses) {
    BaseBody& body = MakeBody({"Solid"}, {"Atlas"});
    body.EnableSurface("Atlas", true);
    ASSERT_TRUE(body.SurfaceEnabled("Atlas"));
    body.SetSurfaceMode("NoSuchMode");
    Frames(1);
    EXPECT_EQ(Shown(body), std::vector<std::string>{"Solid"});
    EXPECT_TRUE(body.HasSurface("Atlas"));
}

TEST_F(SurfaceActionQueueTest, OptimizeDropsAnOpenAndCloseThatUndoEachOther) {
    BaseBody& body = MakeBody({"Solid"}, {"Atlas"});
    body.AddSurface("Atlas", false);
    SurfaceActionQueue& queue = *body.actionQueue;
    struct Case {
        bool shown;
        std::string left;
    };
    // Hidden: the closing action would leave Atlas as it is, so both actions go. Shown: the open
    // is dropped as undone, and the close stays because it still has work to do.
    for (const Case& c : {Case{false, ""}, Case{true, "/ Atlas False /"}}) {
        body.GetSurface("Atlas")->gameObject().SetActive(c.shown);
        // In one batch a close goes before an open: the open comes from an earlier batch.
        queue.Enqueue(std::make_shared<SurfaceAction>("Atlas", true));
        queue.UpdatePriority();
        queue.Enqueue(std::make_shared<SurfaceAction>("Atlas", false));
        queue.Optimize(0);
        EXPECT_EQ(queue.Description(), c.left) << "shown " << c.shown;
        // Empties what the case left behind, so the next one starts from an empty queue.
        queue.q.clear();
    }
}

TEST_F(SurfaceActionQueueTest, EveryActionOfABatchRunsBeforeAnyOfTheNext) {
    RegisterTestSurface<AnimatedTestSurface>("Atlas");
    BaseBody& body = MakeBody({"Solid", "BumpCloud"}, {"Missions", "Atlas"});
    // "Everything" repeats the surfaces of "MissionsMode", so the same opens appear in both
    // batches and the order between batches becomes visible.
    SurfaceLoader::Instance().SetSurfaceModes(
        {{"BaseMode", {"Main"}}, {"MissionsMode", {"Main", "Missions"}}, {"Everything", {"Main", "Missions", "Atlas"}}});
    // No frame runs between the two changes, so both batches wait in the queue together. Optimize
    // drops opposite pairs only, and the repeated opens stay.
    body.SetSurfaceMode("MissionsMode");
    body.SetSurfaceMode("Everything");
    // The second batch's main opens wait behind the first batch's other surfaces.
    EXPECT_EQ(body.actionQueue->Description(),
              "/ Solid True // BumpCloud True // Missions True /"
              "/ Solid True // BumpCloud True // Missions True // Atlas True /");
    Frames(1);
    auto* atlas = dynamic_cast<AnimatedTestSurface*>(body.GetSurface("Atlas"));
    ASSERT_TRUE(atlas->showing);  // the queue waits for its animation
    // Three actions of the first batch and three of the second have ended; the seventh, Atlas, is
    // playing. It left the queue when it became current, hence the count of 0 below.
    EXPECT_EQ(finished.size(), 6u);
    EXPECT_EQ(body.actionQueue->Count(), 0);
    // The end of the animation calls back into the queue directly, so no frame is needed before
    // the checks.
    atlas->FinishShow();
    EXPECT_EQ(finished.size(), 7u);
    EXPECT_EQ(finished.back(), "Atlas");
    EXPECT_EQ(body.actionQueue->currentAction, nullptr);
}

TEST_F(SurfaceActionQueueTest, AnActionUndoneWhilePlayingGivesWayToTheQueue) {
    RegisterTestSurface<AnimatedTestSurface>("Atlas");
    BaseBody& body = MakeBody({"Solid"}, {"Atlas"});
    SurfaceLoader::Instance().SetSurfaceModes({{"BaseMode", {"Main"}}, {"AtlasMode", {"Main", "Atlas"}}});
    body.SetSurfaceMode("AtlasMode");
    Frames(1);
    auto* atlas = dynamic_cast<AnimatedTestSurface*>(body.GetSurface("Atlas"));
    ASSERT_TRUE(atlas != nullptr && atlas->showing);

    body.SetSurfaceMode("BaseMode");  // closes Atlas while its opening plays
    // The open of Atlas is already playing and no longer in the queue, so there is no pair to
    // drop. The queued close undoes it and, as a close of a surface that is not main, stands at
    // the front, so it starts at once without a frame.
    EXPECT_TRUE(atlas->hiding);
    ASSERT_NE(body.actionQueue->currentAction, nullptr);
    EXPECT_FALSE(body.actionQueue->currentAction->Open);
    atlas->FinishHide();
    // The atlas pointer is not used after FinishHide, because what closes on the way to the base
    // mode is destroyed.
    EXPECT_FALSE(body.SurfaceEnabled("Atlas"));
    EXPECT_EQ(body.actionQueue->currentAction, nullptr);
}

TEST_F(SurfaceActionQueueTest, TheQueueWaitsUntilEverySurfaceIsReady) {
    BaseBody& body = MakeBody({"Solid"}, {"Atlas"});
    // One surface that is not ready makes the whole body not ready, and Process then leaves the
    // queue alone.
    body.GetSurface("Solid")->SetIsReady(false);
    body.SetSurfaceMode("AtlasMode");
    Frames(2);
    EXPECT_FALSE(body.SurfaceEnabled("Atlas"));
    // Still set after two frames, which is why a later frame tries again once Solid is ready.
    EXPECT_TRUE(body.queueWaitsToLaunch);
    body.GetSurface("Solid")->SetIsReady(true);
    Frames(1);
    EXPECT_TRUE(body.SurfaceEnabled("Atlas"));
}

TEST_F(SurfaceActionQueueTest, AnActionWhoseSurfaceWasRemovedIsSkipped) {
    BaseBody& body = MakeBody({"Solid"}, {"Atlas", "HD"});
    body.SetSurfaceMode("AtlasMode");
    // Removed after its open was queued but before its turn. The queue drops that action and goes
    // on to HD.
    body.RemoveSurface("Atlas");
    Frames(1);
    EXPECT_TRUE(body.SurfaceEnabled("HD"));
    // A skipped action never reaches SurfaceActionFinished, so no change is raised for it.
    EXPECT_EQ(std::count(finished.begin(), finished.end(), "Atlas"), 0);
}

TEST_F(SurfaceActionQueueTest, ActionsCompareByClassNameAndDirection) {
    SurfaceAction a("Ring", true), b("Ring", true), c("Ring", false);
    // The batch number differs on purpose: it must not affect equality.
    b.priority = 7;
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_EQ(a.GetHashCode(), c.GetHashCode() + 1);
    EXPECT_EQ(c.Description(), "/ Ring False /");
}

TEST_F(SurfaceActionQueueTest, AFinishWithoutAnActionIsLoggedAndIgnored) {
    BaseBody& body = MakeBody({"Solid"});
    int raised = 0;
    auto c = BaseBody::OnSurfaceChanged().Subscribe([&](BaseBody*, const std::string&) { ++raised; });
    // OnActionFinish passes on whatever is current, which is null if a surface reports its end
    // when no action is.
    body.SurfaceActionFinished(nullptr);
    EXPECT_TRUE(Logged("SurfaceActionFinished ERROR: surface action is NULL"));
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace Tarq::Sky::Bodies
