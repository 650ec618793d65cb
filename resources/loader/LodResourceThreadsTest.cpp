// Handles disposed on worker threads, several at once: each disposal posts its release to the
// main thread, where the counts and the assets are given back once. Also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "resources/loader/LodResourceHandles.h"
#include "resources/loader/testing/LoaderTest.h"

namespace Tarq {
namespace {

using MeshHandle = LodResource<Engine::Mesh>;

class LodResourceThreadsTest : public Testing::LoaderTest {};

TEST_F(LodResourceThreadsTest, HandlesDisposedOnManyThreadsAtOnceReleaseTheirAssetsOnceOnTheMainThread) {
    constexpr int names = 3, handlesPerName = 8;
    std::vector<std::shared_ptr<MeshHandle>> handles;
    std::vector<std::weak_ptr<Engine::Mesh>> assets;
    for (int n = 0; n < names; ++n) {
        const std::string name = "Moons/Moon" + std::to_string(n);
        // Level 1 is stored as the name followed by "01", so the first asset is "Moons/Moon001".
        ResourceMesh(name + "01");
        for (int i = 0; i < handlesPerName; ++i) {
            Testing::Heard<MeshHandle> heard;
            auto work = loader().LoadMeshAsync(name, 1, heard.Callback());
            // Later loads of a name can be complete on return, and then no callback comes; waiting
            // for one would fail the test.
            if (!work->IsCompleted()) {
                ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
            }
            auto handle = work->LoadedResource();
            ASSERT_NE(handle, nullptr);
            handles.push_back(handle);
        }
        // Only weak pointers are kept, so the test itself does not hold the assets alive and can
        // see at the end that they are gone.
        assets.push_back(handles.back()->Asset());
    }

    // Every thread disposes its share, all starting together; the main thread keeps reading.
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    constexpr int threadCount = 6;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            ++ready;
            while (!go) std::this_thread::yield();
            // Six threads share 24 handles in strides: thread 0 takes 0, 6, 12 and 18. The eight
            // handles of one name lie next to each other, so several threads dispose handles of
            // the same asset.
            for (size_t i = t; i < handles.size(); i += threadCount) {
                handles[i]->Dispose();
                // The second disposal must release nothing more, or the count of the asset would
                // drop twice for one handle.
                handles[i]->Dispose();
            }
        });
    while (ready < threadCount) std::this_thread::yield();
    // Set only after all six threads have reported ready, so that their disposals overlap as much
    // as possible.
    go = true;
    size_t seen = 0;
    for (auto& h : handles) seen += h->Asset() != nullptr;  // reads race with the disposals, safely
    for (auto& t : threads) t.join();
    (void)seen;

    for (auto& h : handles) EXPECT_EQ(h->Asset(), nullptr);
    // Nothing was given back off the main thread.
    for (int n = 0; n < names; ++n) EXPECT_TRUE(Engine::Resources::IsLoaded("Moons/Moon" + std::to_string(n) + "01"));
    // Lets the main thread run the posted releases. Before this the handles are already empty
    // while the assets are still loaded; afterwards both the cache entry and the asset must be
    // gone.
    Frames(8);
    for (int n = 0; n < names; ++n) {
        const std::string name = "Moons/Moon" + std::to_string(n);
        EXPECT_FALSE(LodResourceCache::HasResource<Engine::Mesh>(name, 1)) << name;
        EXPECT_FALSE(Engine::Resources::IsLoaded(name + "01")) << name;
    }
    handles.clear();
    for (auto& a : assets) EXPECT_TRUE(a.expired());
    // Stays empty only if no release was counted wrongly, which the checks above might not reveal.
    EXPECT_EQ(CountingErrors(), "");
}

TEST_F(LodResourceThreadsTest, HandlesDroppedOnWorkerThreadsReleaseAsIfDisposed) {
    ResourceMesh("Planets/Earth00");
    std::vector<std::shared_ptr<MeshHandle>> handles;
    for (int i = 0; i < 4; ++i) {
        Testing::Heard<MeshHandle> heard;
        auto work = loader().LoadMeshAsync("Planets/Earth", 0, heard.Callback());
        if (!work->IsCompleted()) {
            ASSERT_TRUE(FramesUntil([&] { return heard.called; }));
        }
        handles.push_back(work->LoadedResource());
    }
    std::weak_ptr<Engine::Mesh> asset = handles.front()->Asset();
    std::vector<std::thread> threads;
    // Each thread takes over the vector's reference and lets go of it there, without calling
    // Dispose. The vector is left with null pointers, so clearing it releases nothing on the main
    // thread.
    for (auto& h : handles) threads.emplace_back([h = std::move(h)]() mutable { h.reset(); });
    handles.clear();
    for (auto& t : threads) t.join();
    Frames(8);
    EXPECT_FALSE(Engine::Resources::IsLoaded("Planets/Earth00"));
    EXPECT_TRUE(asset.expired());
}

}  // namespace
}  // namespace Tarq
