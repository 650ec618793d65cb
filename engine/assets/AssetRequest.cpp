/*
 * Holds asset loads until a frame starts, then runs them in one batch. Queue stores the load in a
 * request and hands the caller a shared pointer to it; Run fills in the asset and marks the
 * request done.
 */
#include "engine/assets/AssetRequest.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace Engine {

struct AssetRequestQueue {
    std::vector<std::shared_ptr<AssetRequest>> pending;
    long next = 0;

    static AssetRequestQueue& Get() {
        static AssetRequestQueue queue;
        // Set before subscribing, so the frame hook is added once, on the first use of the queue.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            FrameLoop::FrameStarted().Subscribe([](long) { Get().Run(); }).release();
        }
        return queue;
    }

    void Run() {
        // Loads asked for while these run wait for the next frame.
        std::vector<std::shared_ptr<AssetRequest>> now;
        // Emptying pending first also keeps a load that queues another from changing the vector
        // being walked.
        now.swap(pending);
        // Priorities 0, 5, 0 asked for in that order run as second, first, third.
        std::stable_sort(now.begin(), now.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority > b->priority : a->_order < b->_order;
        });
        for (auto& r : now) {
            try {
                r->_asset = r->_load();
            } catch (const std::exception& e) {
                // A failed load still ends as done, with a null asset, so waiters are not left
                // hanging.
                Log::Error(std::string("AssetRequest: the load failed: ") + e.what());
            }
            // Frees whatever the load captured, even while the caller keeps the request.
            r->_load = nullptr;
            r->_done = true;
        }
    }
};

std::shared_ptr<AssetRequest> AssetRequest::Queue(std::function<std::shared_ptr<Object>()> load, int priority) {
    auto request = std::make_shared<AssetRequest>();
    request->priority = priority;
    request->_load = std::move(load);
    auto& queue = AssetRequestQueue::Get();
    request->_order = queue.next++;
    queue.pending.push_back(request);
    return request;
}

// Dropped requests never become done.
void AssetRequest::DropPending() { AssetRequestQueue::Get().pending.clear(); }

}  // namespace Engine
