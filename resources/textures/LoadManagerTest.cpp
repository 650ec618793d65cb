/*
 * These tests run bundle requests through real files and engine frames, and record what each
 * callback receives. They check the answers for good, broken and missing files, then the count,
 * order and thread of answers under concurrent requests, and last a first request that comes from
 * a worker thread.
 */
#include "resources/textures/LoadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Application.h"
#include "framework/TestSupport.h"

namespace Tarq {
namespace {

class LoadManagerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Dispatcher::Instance()->Ensure();
        folder = Engine::Application::temporaryCachePath() + "/bundles";
        std::filesystem::create_directories(folder);
        Engine::AssetBundleWriter writer;
        writer.AddText("note", "in the bundle");
        ASSERT_TRUE(writer.WriteTo(folder + "/a.engine3d"));
        // This file exists, so it passes the path test and fails only when its bytes are opened as
        // a bundle.
        std::ofstream(folder + "/junk.engine3d") << "junk";
    }
    std::string folder;
};

TEST_F(LoadManagerTest, ABundleOrNoneArrivesOnALaterFrame) {
    std::vector<std::pair<std::string, bool>> answers;
    std::string note;
    for (std::string name : {"a.engine3d", "junk.engine3d", "missing.engine3d"})
        LoadManager::LoadAsset(folder + "/" + name, [&, name](auto bundle) {
            answers.push_back({name, bundle != nullptr});
            if (auto text = bundle ? bundle->template LoadAsset<Engine::TextAsset>("note") : nullptr) note = text->text();
        });
    // The missing file is answered inside its call; the others once downloaded.
    ASSERT_EQ(answers.size(), 1u);
    // The missing file is requested last but answered first, because it never enters the queue.
    EXPECT_EQ(answers[0], (std::pair<std::string, bool>{"missing.engine3d", false}));
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[1], (std::pair<std::string, bool>{"a.engine3d", true}));
    EXPECT_EQ(answers[2], (std::pair<std::string, bool>{"junk.engine3d", false}));
    EXPECT_EQ(note, "in the bundle");  // the bundle is open and reads its assets
    EXPECT_TRUE(log.HasError("LoadManager.Load: no asset bundle in file://" + folder + "/junk.engine3d"));
}

TEST_F(LoadManagerTest, RequestsFromSeveralThreadsAreEachAnsweredOnceOnTheMainThreadInTheirOrder) {
    constexpr int threads = 6, perThread = 40;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;  // the answers are read by the test thread only after the workers joined
    // One slot for each worker, plus slot 6 for the request the main thread makes itself.
    std::vector<std::vector<int>> seen(threads + 1);
    int offMain = 0, missing = 0;
    auto request = [&](int thread, int seq) {
        // The thread and seq values are copied because the callback runs after this call has
        // returned; the shared counters are captured by reference and outlive it.
        LoadManager::LoadAsset(folder + "/a.engine3d", [&, thread, seq](auto bundle) {
            std::lock_guard lock(mutex);
            seen[static_cast<size_t>(thread)].push_back(seq);
            offMain += std::this_thread::get_id() != mainThread;
            missing += bundle == nullptr;
        });
    };
    request(threads, 0);  // the first request, on the main thread, makes the hidden object
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) request(t, i);
        });
    // Frames run meanwhile: requests land in the queue while it is being emptied.
    bool joined = false;
    // Joining happens on a thread of its own so that the test thread is free to run frames while
    // the workers are still queueing.
    std::thread joiner([&] {
        for (auto& w : workers) w.join();
        std::lock_guard lock(mutex);
        joined = true;
    });
    auto total = [&] {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (auto& s : seen) n += s.size();
        // 6 x 40 requests from the workers and the first one make 241 answers.
        return joined && n == static_cast<size_t>(threads * perThread + 1);
    };
    ASSERT_TRUE(FramesUntil(total));
    joiner.join();
    // Extra frames give a duplicate answer time to arrive before the exact counts are checked.
    Frames(3);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(missing, 0);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(perThread)) << t;  // none twice
        // Order is promised only within one thread: each worker's numbers must rise from 0 to 39,
        // while the interleaving of workers is left open.
        EXPECT_TRUE(std::is_sorted(seen[static_cast<size_t>(t)].begin(), seen[static_cast<size_t>(t)].end())) << t;
    }
}

TEST_F(LoadManagerTest, AFirstRequestFromAnotherThreadMakesTheHiddenObjectOnTheMainThread) {
    bool answered = false;
    std::thread([&] {
        LoadManager::LoadAsset(folder + "/a.engine3d", [&](auto bundle) { answered = bundle != nullptr; });
    }).join();
    // No frame has run since the worker queued its request, so the object must not exist yet; the
    // frames below create it.
    EXPECT_EQ(Engine::GameObject::Find("[LoadManager]"), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    EXPECT_NE(Engine::GameObject::Find("[LoadManager]"), nullptr);
}

}  // namespace
}  // namespace Tarq
