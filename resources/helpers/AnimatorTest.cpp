/*
 * Drives each kind of animator by hand with fixed frame times and compares what the callbacks
 * recorded. The steps are mostly quarters of a second, which floats hold exactly, so values and
 * end times can be compared for equality. The cases cover ordinary runs and the edges: equal ends,
 * children that have already ended, empty composites and updates after the end.
 */
#include "resources/helpers/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tarq {
namespace {

// Builds the child list by moving, since unique_ptr cannot be copied out of a braced initializer
// list. Omitted arguments stay null and are left out, so the composites receive real children
// only.
std::vector<std::unique_ptr<Animator>> List(std::unique_ptr<Animator> a, std::unique_ptr<Animator> b = nullptr,
                                            std::unique_ptr<Animator> c = nullptr) {
    std::vector<std::unique_ptr<Animator>> list;
    for (auto* each : {&a, &b, &c})
        if (*each) list.push_back(std::move(*each));
    return list;
}

TEST(AnimatorTest, ARampReportsItsValuesAndEndsExactlyAtItsEnd) {
    std::vector<float> seen;
    auto ramp = Animator::Lerp(0, 1, 1, [&](float x) { seen.push_back(x); });
    // The ramp lasts 1 s, so four updates finish it and the last two must report nothing.
    for (int i = 0; i < 6; ++i) ramp->Update(0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(ramp->HasEnded());
}

TEST(AnimatorTest, ARampBetweenEqualValuesHasEndedFromTheStart) {
    int calls = 0;
    auto ramp = Animator::Lerp(2, 2, 1, [&](float) { ++calls; });
    EXPECT_TRUE(ramp->HasEnded());
    ramp->Update(1);
    EXPECT_EQ(calls, 0);
}

TEST(AnimatorTest, AQueueWorksOneChildPerUpdate) {
    std::vector<std::string> log;
    auto queue = Animator::Queue(List(Animator::Single([&] { log.push_back("first"); }),
                                      Animator::Lerp(0, 1, 2, [&](float x) { log.push_back(std::to_string(x)); }),
                                      Animator::Single([&] { log.push_back("last"); })));
    std::vector<std::vector<std::string>> perUpdate;
    while (!queue->HasEnded()) {
        // Cleared before every update, so each entry of perUpdate holds the work of one update
        // alone.
        log.clear();
        queue->Update(0.25f);
        perUpdate.push_back(log);
    }
    // The ramp needs 0.5 s, hence two updates of 0.25 s. The queue moves on in the update that
    // ends it, but the last action waits for the fourth.
    EXPECT_EQ(perUpdate, (std::vector<std::vector<std::string>>{
                             {"first"}, {"0.500000"}, {"1.000000"}, {"last"}}));
}

TEST(AnimatorTest, AQueueSpendsAnUpdateSteppingPastAnEndedChild) {
    int calls = 0;
    // Equal ends give a duration of 0, so this child has ended before the queue reaches it.
    auto queue = Animator::Queue(List(Animator::Lerp(1, 1, 1, [&](float) { ++calls; }),
                                      Animator::Single([&] { ++calls; })));
    queue->Update(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(queue->HasEnded());
    queue->Update(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(queue->HasEnded());
}

TEST(AnimatorTest, AParallelGroupStepsEveryLiveChildInOrder) {
    std::vector<std::string> log;
    auto group = Animator::Parallel(List(Animator::Lerp(0, 1, 2, [&](float x) { log.push_back("a" + std::to_string(x)); }),
                                         Animator::Single([&] { log.push_back("b"); }),
                                         Animator::Lerp(0, 1, 4, [&](float x) { log.push_back("c" + std::to_string(x)); })));
    group->Update(0.25f);
    // Durations are 0.5 s for the first ramp and 0.25 s for the last, so after one update only the
    // first is still live.
    EXPECT_EQ(log, (std::vector<std::string>{"a0.500000", "b", "c1.000000"}));
    EXPECT_FALSE(group->HasEnded());
    log.clear();
    group->Update(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a1.000000"}));
    EXPECT_TRUE(group->HasEnded());
    group->Update(0.25f);  // ended: nothing runs
    EXPECT_EQ(log.size(), 1u);
}

TEST(AnimatorTest, EmptyCompositesHaveEndedAtOnce) {
    EXPECT_TRUE(Animator::Queue({})->HasEnded());
    EXPECT_TRUE(Animator::Parallel({})->HasEnded());
    // Must return without looking up a current child, as there is none.
    Animator::Queue({})->Update(1);
}

TEST(AnimatorTest, ASingleActionRunsOnce) {
    int calls = 0;
    auto single = Animator::Single([&] { ++calls; });
    // Even a frame time of 0 triggers the action.
    single->Update(0);
    single->Update(0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Tarq
